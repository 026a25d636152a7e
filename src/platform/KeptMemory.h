#pragma once
#include <cstddef>
#include <memory>
#include <utility>

namespace platform {

// Memory of small objects that ended, kept by size class (16 ... 4096 bytes) for the next
// ones of that size: objects a game makes and drops every frame (tween cores, show
// requests) then take nothing from the heap. Per thread, so memory given back on another
// thread never races the main one; what a burst leaves beyond a few thousand blocks a
// class goes back to the heap. The objects are still built and destroyed as before.
void* TakeKeptMemory(std::size_t bytes);
void GiveKeptMemory(void* memory, std::size_t bytes) noexcept;

template <class T> struct KeptAllocator {
    using value_type = T;
    KeptAllocator() = default;
    template <class U> KeptAllocator(const KeptAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(TakeKeptMemory(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { GiveKeptMemory(p, n * sizeof(T)); }
    template <class U> bool operator==(const KeptAllocator<U>&) const noexcept { return true; }
};

// make_shared on kept memory (the object and its count in one block, as make_shared).
template <class T, class... Args> std::shared_ptr<T> MakeKeptShared(Args&&... args) {
    static_assert(alignof(T) <= alignof(std::max_align_t), "kept memory is aligned as the heap's");
    return std::allocate_shared<T>(KeptAllocator<T>(), std::forward<Args>(args)...);
}

} // namespace platform
