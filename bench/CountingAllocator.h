#pragma once
// Counts every heap allocation of the program that includes it: the global allocation
// functions are replaced, so include this from one source file of a bench only.
//
// While tracing is on, each allocation's call stack is kept too (in fixed storage, so the
// tracing allocates nothing itself); PrintAllocationSites prints the stacks seen most,
// as program offsets for addr2line (a build with -g names their lines).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include <execinfo.h>

inline std::atomic<long long> g_Allocations{0};

namespace alloc_trace {
constexpr int kDepth = 24;
constexpr int kMax = 262144;
struct Stack {
    void* frames[kDepth];
    int depth;
};
inline Stack g_Stacks[kMax];
inline std::atomic<int> g_Count{0};
inline std::atomic<bool> g_On{false};
inline thread_local bool t_Inside = false;

inline void Record() {
    if (!g_On.load(std::memory_order_relaxed) || t_Inside) return;
    t_Inside = true;
    const int i = g_Count.fetch_add(1, std::memory_order_relaxed);
    if (i < kMax) g_Stacks[i].depth = backtrace(g_Stacks[i].frames, kDepth);
    t_Inside = false;
}
} // namespace alloc_trace

// Starts or stops keeping the stacks of allocations (the first start loads what the
// unwinder needs, outside the traced frames).
inline void TraceAllocations(bool on) {
    if (on) {
        void* warm[2];
        backtrace(warm, 2);
    }
    alloc_trace::g_On.store(on);
}

// The `top` stacks seen most among those kept, most first.
inline void PrintAllocationSites(int top) {
    using alloc_trace::g_Stacks;
    const int n = std::min(alloc_trace::g_Count.load(), alloc_trace::kMax);
    static int order[alloc_trace::kMax], count[alloc_trace::kMax];
    auto same = [](const alloc_trace::Stack& a, const alloc_trace::Stack& b) {
        return a.depth == b.depth && std::memcmp(a.frames, b.frames, sizeof(void*) * size_t(a.depth)) == 0;
    };
    int kinds = 0;
    for (int i = 0; i < n; ++i) {
        int k = 0;
        while (k < kinds && !same(g_Stacks[order[k]], g_Stacks[i]))
            ++k;
        if (k == kinds) {
            order[kinds] = i;
            count[kinds++] = 0;
        }
        ++count[k];
    }
    std::printf("allocation sites: %d allocations traced (%d kept), %d stacks\n", alloc_trace::g_Count.load(),
                n, kinds);
    for (int shown = 0; shown < top; ++shown) {
        int best = -1;
        for (int k = 0; k < kinds; ++k)
            if (count[k] > 0 && (best < 0 || count[k] > count[best])) best = k;
        if (best < 0) break;
        std::printf("  %d x:\n", count[best]);
        const alloc_trace::Stack& s = g_Stacks[order[best]];
        char** names = backtrace_symbols(s.frames, s.depth);
        for (int f = 2; f < s.depth; ++f)
            std::printf("    %s\n", names ? names[f] : "?");
        std::free(names);
        count[best] = 0;
    }
}

namespace {

void* Allocate(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    alloc_trace::Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    alloc_trace::Record();
    std::size_t a = std::max(std::size_t(align), sizeof(void*));
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return AllocateAligned(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
