#include "engine/KeptMemory.h"

#include <new>

namespace engine {

namespace {
constexpr std::size_t kSmallestBlock = 16;
constexpr int kBlockClasses = 9;
constexpr int kKeptPerClass = 4096;
struct FreeBlock {
    FreeBlock* next;
};
thread_local FreeBlock* t_FreeBlocks[kBlockClasses];
thread_local int t_FreeCount[kBlockClasses];

int BlockClass(std::size_t bytes) {
    std::size_t size = kSmallestBlock;
    for (int c = 0; c < kBlockClasses; ++c, size *= 2)
        if (bytes <= size) return c;
    return -1;
}
} // namespace

void* TakeKeptMemory(std::size_t bytes) {
    const int c = BlockClass(bytes);
    if (c < 0) return ::operator new(bytes);
    if (FreeBlock* b = t_FreeBlocks[c]) {
        t_FreeBlocks[c] = b->next;
        --t_FreeCount[c];
        return b;
    }
    return ::operator new(kSmallestBlock << c);
}

void GiveKeptMemory(void* memory, std::size_t bytes) noexcept {
    const int c = BlockClass(bytes);
    if (c < 0 || t_FreeCount[c] >= kKeptPerClass) {
        ::operator delete(memory);
        return;
    }
    auto* b = static_cast<FreeBlock*>(memory);
    b->next = t_FreeBlocks[c];
    t_FreeBlocks[c] = b;
    ++t_FreeCount[c];
}

} // namespace engine
