/*
 * Times an event pool three ways: immediate dispatch, a batch queued and then drained, and one
 * subscription added and removed beside others. The two dispatch cases acquire each event, set its
 * value and hand it to the pool, whose handlers add that value to a sum. They also clear the
 * shared reference pool before and after, so pooled objects don't carry over between runs.
 */
#include <benchmark/benchmark.h>

#include "framework/EventPool.h"

using namespace framework;

namespace {
struct TickEventArgs : EventArgsT<TickEventArgs> {
    int value = 0;
};

// The handlers keep a reference to sink, so it must outlive their last call; callers shut the pool
// down while sink is still in scope.
void Subscribe(EventPool& pool, int handlers, int64_t& sink) {
    for (int i = 0; i < handlers; ++i)
        pool.Subscribe(TickEventArgs::EventId(), [&sink](const void*, GameEventArgs& e) {
            sink += static_cast<TickEventArgs&>(e).value;
        });
}

// One immediate dispatch of a pooled event to N handlers.
void BM_FireNow(benchmark::State& state) {
    ReferencePool::ClearAll();
    EventPool pool;
    int64_t sink = 0;
    Subscribe(pool, int(state.range(0)), sink);
    for (auto _ : state) {
        auto* e = TickEventArgs::Acquire();
        e->value = 1;
        pool.FireNow(nullptr, e);
    }
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(state.iterations());
    pool.Shutdown();
    ReferencePool::ClearAll();
}
BENCHMARK(BM_FireNow)->Arg(1)->Arg(8)->Arg(64);

// A frame's worth of queued events (range) to 4 handlers, then the drain.
void BM_FireQueuedAndDrain(benchmark::State& state) {
    ReferencePool::ClearAll();
    EventPool pool;
    int64_t sink = 0;
    Subscribe(pool, 4, sink);
    const int n = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto* e = TickEventArgs::Acquire();
            e->value = i;
            pool.Fire(nullptr, e);
        }
        pool.DrainForTests();
    }
    benchmark::DoNotOptimize(sink);
    // Items are events, not handler calls: 100 events to 4 handlers count as 100.
    state.SetItemsProcessed(state.iterations() * n);
    pool.Shutdown();
    ReferencePool::ClearAll();
}
BENCHMARK(BM_FireQueuedAndDrain)->Arg(100)->Arg(10000);

// Subscribe and unsubscribe one handler beside N others (copy-on-write lists).
void BM_SubscribeUnsubscribe(benchmark::State& state) {
    EventPool pool;
    int64_t sink = 0;
    Subscribe(pool, int(state.range(0)), sink);
    for (auto _ : state) {
        auto h = pool.Subscribe(TickEventArgs::EventId(), [](const void*, GameEventArgs&) {});
        pool.Unsubscribe(TickEventArgs::EventId(), h);
    }
    pool.Shutdown();
}
BENCHMARK(BM_SubscribeUnsubscribe)->Arg(1)->Arg(64);
} // namespace

BENCHMARK_MAIN();
