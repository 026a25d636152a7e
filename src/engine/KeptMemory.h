#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Memory of small objects that ended, kept by size class (16 ... 4096 bytes) for the next
// ones of that size: objects a game makes and drops every frame (tween cores, show
// requests, routine frames) then take nothing from the heap. Per thread, so memory given
// back on another thread never races the main one; what a burst leaves beyond a few
// thousand blocks a class goes back to the heap. The objects are still built and
// destroyed as before.
void* TakeKeptMemory(std::size_t bytes);
void GiveKeptMemory(void* memory, std::size_t bytes) noexcept;
// At least `count` blocks kept free for objects of `bytes` (the most a class keeps at
// most), taken now rather than in the frames of a burst: the scene's start calls it for
// what it knows comes many at once in play.
void KeepMemoryAhead(std::size_t bytes, int count);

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

// Kept blocks for `count` records made by MakeKeptShared<T>(args...) (their size with
// the count beside them): a few are made and dropped now.
template <class T, class... Args> void KeepSharedAhead(int count, const Args&... args) {
    std::vector<std::shared_ptr<T>> made;
    made.reserve(std::size_t(count > 0 ? count : 0));
    for (int i = 0; i < count; ++i)
        made.push_back(MakeKeptShared<T>(args...));
}

// A shared record as a show's or a form's user data (a std::any) holds it: one pointer,
// which the std::any keeps in place (a std::shared_ptr there takes a heap block every
// time). The holders count themselves in a small block of kept memory that owns the
// record's shared_ptr.
template <class T> class KeptRef {
public:
    explicit KeptRef(std::shared_ptr<T> data) {
        if (data) m_Held = new (TakeKeptMemory(sizeof(Held))) Held{std::move(data)};
    }
    KeptRef(const KeptRef& other) noexcept : m_Held(other.m_Held) {
        if (m_Held) m_Held->refs.fetch_add(1, std::memory_order_relaxed);
    }
    KeptRef(KeptRef&& other) noexcept : m_Held(std::exchange(other.m_Held, nullptr)) {}
    KeptRef& operator=(KeptRef other) noexcept {
        std::swap(m_Held, other.m_Held);
        return *this;
    }
    ~KeptRef() {
        if (!m_Held || m_Held->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        m_Held->~Held();
        GiveKeptMemory(m_Held, sizeof(Held));
    }

    const std::shared_ptr<T>& Get() const {
        static const std::shared_ptr<T> none;
        return m_Held ? m_Held->data : none;
    }

private:
    struct Held {
        std::shared_ptr<T> data;
        std::atomic<int> refs{1};
    };
    Held* m_Held = nullptr;
};

// A new record and its KeptRef, both in kept memory.
template <class T, class... Args> KeptRef<T> MakeKeptRef(Args&&... args) {
    return KeptRef<T>(MakeKeptShared<T>(std::forward<Args>(args)...));
}

} // namespace engine
