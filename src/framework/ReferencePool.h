#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace framework {

// An object that can be recycled through the reference pool. Clear() runs when it
// returns to the pool; a recycled object keeps whatever Clear() leaves behind.
class IReference {
public:
    virtual ~IReference() = default;
    virtual void Clear() = 0;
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
        auto& slot = SlotOf(std::type_index(typeid(T)), typeid(T).name());
        slot.acquired++;
        if (!slot.free.empty()) {
            std::unique_ptr<IReference> obj = std::move(slot.free.back());
            slot.free.pop_back();
            slot.freeSet.erase(obj.get());
            T* raw = static_cast<T*>(obj.get());
            slot.usingMap.emplace(raw, std::move(obj));
            return raw;
        }
        slot.added++;
        auto obj = std::make_unique<T>();
        T* raw = obj.get();
        slot.usingMap.emplace(raw, std::move(obj));
        return raw;
    }

    // Clears the object and keeps it for reuse. An object built with new is adopted
    // (the pool deletes it at teardown). Releasing a free object throws.
    static void Release(IReference* obj);

    // True when the pool holds this object as free.
    static bool IsFree(const IReference* obj);

    template <class T> static ReferencePoolInfo InfoOf() { return InfoOf(std::type_index(typeid(T))); }
    static ReferencePoolInfo InfoOf(std::type_index type);
    static std::vector<ReferencePoolInfo> AllInfos();
    static int Count() { return int(Slots().size()); }

    // Drops the free objects of T (or of every type).
    template <class T> static void RemoveFree() { RemoveFree(std::type_index(typeid(T))); }
    static void RemoveFree(std::type_index type);
    // Deletes every object and forgets every figure (framework teardown).
    static void ClearAll();

private:
    struct Slot {
        std::string typeName;
        std::vector<std::unique_ptr<IReference>> free;
        std::unordered_set<const IReference*> freeSet;
        std::unordered_map<const IReference*, std::unique_ptr<IReference>> usingMap;
        int acquired = 0;
        int released = 0;
        int added = 0;
    };
    static std::unordered_map<std::type_index, Slot>& Slots();
    static Slot& SlotOf(std::type_index type, const char* name);
};

} // namespace framework
