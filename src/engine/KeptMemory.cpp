/*
 * Recycles small heap blocks through one free list per size class and thread. Taking pops a block
 * or gets a new one from the heap, and giving back pushes it until the class is full. Both work
 * out the class from the byte count, so a block must be returned with the size it was taken with.
 */
#include "engine/KeptMemory.h"

#include <new>

namespace engine {

namespace {
// Under the address sanitizer every block goes back to the heap, so a use of an object
// after its end is still caught there instead of reading the block's next owner.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeep = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeep = false;
#else
constexpr bool kKeep = true;
#endif
#else
constexpr bool kKeep = true;
#endif
constexpr std::size_t kSmallestBlock = 16;
constexpr int kBlockClasses = 9;
constexpr int kKeptPerClass = 4096;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* t_FreeBlocks[kBlockClasses];
thread_local int t_FreeCount[kBlockClasses];

// Picks the first class that fits, or -1 above 4096: 100 bytes passes 16, 32 and 64 and lands in
// class 3, of 128.
int BlockClass(std::size_t bytes) {
    std::size_t size = kSmallestBlock;
    for (int c = 0; c < kBlockClasses; ++c, size *= 2)
        if (bytes <= size) return c;
    return -1;
}
} // namespace

void* TakeKeptMemory(std::size_t bytes) {
    if constexpr (!kKeep) return ::operator new(bytes);
    const int c = BlockClass(bytes);
    if (c < 0) return ::operator new(bytes);
    if (FreeBlock* b = t_FreeBlocks[c]) {
        t_FreeBlocks[c] = b->next;
        --t_FreeCount[c];
        return b;
    }
    // Takes the full class size, since the block may later serve a larger request of its class.
    return ::operator new(kSmallestBlock << c);
}

void GiveKeptMemory(void* memory, std::size_t bytes) noexcept {
    if constexpr (!kKeep) {
        ::operator delete(memory);
        return;
    }
    const int c = BlockClass(bytes);
    if (c < 0 || t_FreeCount[c] >= kKeptPerClass) {
        ::operator delete(memory);
        return;
    }
    // The link is written into the free block itself, so the list needs no extra memory.
    auto* b = static_cast<FreeBlock*>(memory);
    b->next = t_FreeBlocks[c];
    t_FreeBlocks[c] = b;
    ++t_FreeCount[c];
}

void KeepMemoryAhead(std::size_t bytes, int count) {
    if constexpr (!kKeep) return;
    const int c = BlockClass(bytes);
    if (c < 0) return;
    while (t_FreeCount[c] < count && t_FreeCount[c] < kKeptPerClass) {
        auto* b = static_cast<FreeBlock*>(::operator new(kSmallestBlock << c));
        b->next = t_FreeBlocks[c];
        t_FreeBlocks[c] = b;
        ++t_FreeCount[c];
    }
}

} // namespace engine
