#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace framework {

// An object that can be recycled through the reference pool. Clear() runs when it
// returns to the pool; a recycled object keeps whatever Clear() leaves behind.
class IReference {
public:
    IReference() = default;
    // Copies take the values, never the pool's bookkeeping: `*this = T()` in a Clear()
    // keeps the object's place in the pool.
    IReference(const IReference&) {}
    IReference& operator=(const IReference&) { return *this; }
    virtual ~IReference() = default;
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    enum class PoolState : uint8_t { Unknown, Using, Free };
    PoolState m_PoolState = PoolState::Unknown;
    void* m_PoolSlot = nullptr; // the pool's bookkeeping of this object's type
};

// Figures of one type's pool, for tests and diagnostics.
struct ReferencePoolInfo {
    std::string typeName;
    int unused = 0;   // free objects waiting for reuse
    int using_ = 0;   // handed out and not yet returned
    int acquired = 0; // Acquire calls
    int released = 0; // Release calls
    int added = 0;    // objects constructed by Acquire
};

// Per-type free lists of recyclable objects. The pool owns every object it has handed
// out or taken back; callers hold plain pointers and give them back with Release.
// Main thread only.
class ReferencePool {
public:
    // A free object of T, or a new one.
    template <class T> static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "T must derive from IReference");
        // The slot is looked up once per pool generation.
        static Slot* cached = nullptr;
        static uint64_t cachedGeneration = 0;
        if (!cached || cachedGeneration != Generation()) {
            cached = &SlotOf(std::type_index(typeid(T)), typeid(T).name());
            cachedGeneration = Generation();
        }
        Slot& slot = *cached;
        slot.acquired++;
        slot.usingCount++;
        if (!slot.free.empty()) {
            IReference* obj = slot.free.back();
            slot.free.pop_back();
            obj->m_PoolState = IReference::PoolState::Using;
            return static_cast<T*>(obj);
        }
        return Make<T>(slot, IReference::PoolState::Using);
    }

    // Makes free objects of T until `count` are free: what is first acquired in play (an
    // event a system fires now and then) then takes no memory there.
    template <class T> static void Add(int count) {
        static_assert(std::is_base_of_v<IReference, T>, "T must derive from IReference");
        Slot& slot = SlotOf(std::type_index(typeid(T)), typeid(T).name());
        while (int(slot.free.size()) < count)
            slot.free.push_back(Make<T>(slot, IReference::PoolState::Free));
    }

    // Clears the object and keeps it for reuse. An object built with new is adopted
    // (the pool deletes it at teardown). Releasing a free object throws.
    static void Release(IReference* obj);

    // True when the pool holds this object as free.
    static bool IsFree(const IReference* obj) {
        return obj && obj->m_PoolState == IReference::PoolState::Free;
    }

    template <class T> static ReferencePoolInfo InfoOf() { return InfoOf(std::type_index(typeid(T))); }
    static ReferencePoolInfo InfoOf(std::type_index type);
    static std::vector<ReferencePoolInfo> AllInfos();
    static int Count() { return int(Slots().size()); }

    // Drops the free objects of T.
    template <class T> static void RemoveFree() { RemoveFree(std::type_index(typeid(T))); }
    static void RemoveFree(std::type_index type);
    // Deletes every object and forgets every figure (framework teardown).
    static void ClearAll();

private:
    struct Slot {
        std::string typeName;
        std::vector<std::unique_ptr<IReference>> owned; // every object of the type
        std::vector<IReference*> free;
        int usingCount = 0;
        int acquired = 0;
        int released = 0;
        int added = 0;
    };
    static std::unordered_map<std::type_index, std::unique_ptr<Slot>>& Slots();
    static Slot& SlotOf(std::type_index type, const char* name);
    static uint64_t& Generation();
    // A new object of T that the slot owns, in the given state.
    template <class T> static T* Make(Slot& slot, IReference::PoolState state) {
        slot.added++;
        auto obj = std::make_unique<T>();
        T* raw = obj.get();
        raw->m_PoolState = state;
        raw->m_PoolSlot = &slot;
        slot.owned.push_back(std::move(obj));
        // Room for every owned object in the free list: a release never grows it.
        slot.free.reserve(slot.owned.capacity());
        return raw;
    }
};

} // namespace framework
