#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/Framework.h"

namespace framework {

// A pooled object wrapping a target (usually a scene object). The subclass knows how
// to get rid of the target in Release; the pool calls it when the object leaves.
class ObjectBase {
public:
    virtual ~ObjectBase() = default;
    void Initialize(std::string name, void* target) {
        m_Name = std::move(name);
        m_Target = target;
    }
    const std::string& Name() const { return m_Name; }
    void* Target() const { return m_Target; }
    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    double LastUseTime() const { return m_LastUseTime; }

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // The pool drops this object: destroy the target.
    virtual void Release(bool isShutdown) = 0;
    // The target went away on its own (its scene object was destroyed): the pool forgets
    // the object without releasing it.
    virtual bool IsGone() const { return false; }
    // True when IsGone can only turn true as an engine object dies; the pool then skips
    // its sweep for the gone while no object has died since the last one.
    virtual bool GoneOnlyWithEngineObjects() const { return false; }

private:
    friend class ObjectPoolBase;
    std::string m_Name;
    void* m_Target = nullptr;
    bool m_Locked = false;
    int m_Priority = 0;
    double m_LastUseTime = 0;
    uint64_t m_LastUseSeq = 0;
    // The pool's bookkeeping: in use, the place in its list, the order it came in and,
    // while free, its neighbours in the free list of its name (free longest first).
    bool m_InUse = false;
    size_t m_Index = 0;
    uint64_t m_AddSeq = 0;
    ObjectBase* m_PrevFree = nullptr;
    ObjectBase* m_NextFree = nullptr;
    // The target and the free list it is filed under (an object may be initialised
    // after it was registered).
    const void* m_Key = nullptr;
    void* m_FreeList = nullptr;
};

// The type-independent part of a pool; objects are kept as free or in use. The rules,
// the same for every pool (forms, entities, the object pool service's):
//   - Take hands out the free object that has been free longest;
//   - past the capacity, free objects go at once, lowest priority first, then the one
//     unused longest; locked ones stay;
//   - a free object unused for the expire time goes at the next Update;
//   - objects whose target is gone are forgotten without being released.
class ObjectPoolBase {
public:
    virtual ~ObjectPoolBase();
    const std::string& Name() const { return m_Name; }
    std::type_index ObjectType() const { return m_Type; }
    int Count() const;
    // Count() at most, without a look for the gone (those not yet forgotten count too).
    size_t Held() const { return m_Objects.size(); }
    int FreeCount() const;
    int InUseCount() const { return Count() - FreeCount(); }

    int Capacity() const { return m_Capacity; }
    // Lowering the capacity drops the surplus free objects at once.
    void SetCapacity(int capacity);
    // Free objects unused for longer than this (real seconds) are dropped on update.
    float ExpireTime() const { return m_ExpireTime; }
    void SetExpireTime(float seconds) { m_ExpireTime = seconds; }
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }

    bool CanTake() const;
    // The free objects of this name (a walk of just them).
    int FreeCountNamed(const std::string& name) const;
    // Returns the object of this target to the free list; an unknown target throws.
    void Return(const void* target);
    // Drops every free, unlocked object.
    void ReleaseFree();
    bool IsInUse(const void* target) const;
    // Drops the object of this target now, in use or free; false when there is none.
    bool Discard(const void* target, bool isShutdown = false);

    // Drops the free objects unused for the expire time (real seconds since start).
    void Update(double now);
    // Releases every object (isShutdown): those in use first, then the free ones.
    void Shutdown();

protected:
    ObjectPoolBase(std::string name, std::type_index type, int capacity);
    void Add(std::unique_ptr<ObjectBase> obj, bool inUse);
    // The free object, of those that match (all when match is empty), free longest.
    ObjectBase* TakeAny(const std::function<bool(const ObjectBase&)>& match = {});
    // The same among the free objects of this name only (a walk of just them).
    ObjectBase* TakeNamed(const std::string& name, const std::function<bool(const ObjectBase&)>& match);

private:
    struct Slot {
        std::unique_ptr<ObjectBase> obj;
    };
    struct FreeList {
        ObjectBase* first = nullptr;
        ObjectBase* last = nullptr;
    };
    void Touch(ObjectBase& obj);
    void LinkFree(ObjectBase& obj);
    void UnlinkFree(ObjectBase& obj);
    // The first free object of the list that matches and lives; the gone ones met on
    // the way are forgotten.
    ObjectBase* FirstFree(FreeList& list, const std::function<bool(const ObjectBase&)>& match);
    ObjectBase* Claim(ObjectBase* obj);
    // The live object of this target, or null; one registered before its target was
    // set is filed under it when first asked for.
    ObjectBase* Find(const void* target) const;
    void Reindex();
    // Whether an object may have gone since the last sweep.
    bool MayHaveGone() const;
    void ForgetGone();
    template <class Pred> void Forget(Pred gone);
    void DropTarget(const ObjectBase* obj);
    // The free, unlocked object to go first (lowest priority, then unused longest), or
    // null when none.
    ObjectBase* NextToGo() const;
    void ReleaseSurplus();
    // Out of the pool, released unless only forgotten (its target is gone).
    void ReleaseAt(size_t index, bool isShutdown, bool release = true);
    std::string m_Name;
    std::type_index m_Type;
    int m_Capacity;
    float m_ExpireTime = std::numeric_limits<float>::infinity();
    int m_Priority = 0;
    std::vector<Slot> m_Objects;
    uint64_t m_Seq = 0;
    // Kept so the frequent calls stay short: the free slots, the objects whose gone-ness
    // the engine's death count cannot vouch for, that count and the pool's size at the
    // last sweep for the gone.
    int m_Free = 0;
    int m_Untracked = 0;
    uint64_t m_SweptAtDeaths = 0;
    size_t m_SweptSize = 0;
    uint64_t m_AddSeq = 0;
    mutable std::unordered_multimap<const void*, ObjectBase*> m_Targets; // of the objects held
    std::unordered_map<std::string, FreeList> m_FreeByName;
};

template <class T> class ObjectPoolOf : public ObjectPoolBase {
public:
    ObjectPoolOf(std::string name, int capacity) : ObjectPoolBase(std::move(name), typeid(T), capacity) {}
    // The pool takes the object over; a target registered twice throws.
    T& Register(std::unique_ptr<T> obj, bool inUse) {
        T& ref = *obj;
        Add(std::move(obj), inUse);
        return ref;
    }
    // A free object (now in use), or null when none is free. Pooled objects are not
    // fresh: they keep whatever their last use left in them.
    T* Take() { return static_cast<T*>(TakeAny()); }
    // The same among the free objects that match.
    template <class F> T* TakeIf(F match) {
        return static_cast<T*>(TakeAny([&](const ObjectBase& o) { return match(static_cast<const T&>(o)); }));
    }
    // The same among the free objects of this name.
    template <class F> T* TakeIfNamed(const std::string& name, F match) {
        return static_cast<T*>(
            TakeNamed(name, [&](const ObjectBase& o) { return match(static_cast<const T&>(o)); }));
    }
};

// The object pool service: named pools per object type.
class ObjectPool : public Service {
public:
    template <class T> ObjectPoolOf<T>& CreatePool(const std::string& name, int capacity) {
        static_assert(std::is_base_of_v<ObjectBase, T>, "T must derive from ObjectBase");
        if (HasPool<T>(name))
            throw std::logic_error("ObjectPool: pool '" + name + "' of " + typeid(T).name() +
                                   " already exists");
        auto pool = std::make_unique<ObjectPoolOf<T>>(name, capacity);
        auto& ref = *pool;
        m_Pools.push_back(std::move(pool));
        return ref;
    }
    template <class T> ObjectPoolOf<T>* GetPool(const std::string& name) const {
        return static_cast<ObjectPoolOf<T>*>(Find(typeid(T), name));
    }
    template <class T> bool HasPool(const std::string& name) const {
        return Find(typeid(T), name) != nullptr;
    }
    // Drops every object of the pool (Release(true)) and the pool itself.
    template <class T> bool DestroyPool(const std::string& name) { return Destroy(typeid(T), name); }
    int Count() const { return int(m_Pools.size()); }
    // Drops the free objects of every pool.
    void ReleaseAllFree();

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    ObjectPoolBase* Find(const std::type_info& type, const std::string& name) const;
    bool Destroy(const std::type_info& type, const std::string& name);
    std::vector<std::unique_ptr<ObjectPoolBase>> m_Pools;
};

} // namespace framework
