// Tree ticks of 100 units running a tree shaped like the soldier attack tree (enemies?
// search, approach, strike, wait for the blow) over small fixture tasks; reports the
// time per tree tick and the heap allocations per tree tick once the trees run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "platform/BehaviorTree.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"

namespace {
// Deletes don't lower this, so the benchmark reads it before and after its timed loop and uses the
// difference.
std::atomic<long long> g_Allocations{0};
} // namespace

// Counts every allocation; the pair below replaces the library's, so the compiler's
// pairing check (which sees malloc behind new) does not apply.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as a failure here, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {
using namespace platform;

class HasEnemy : public TreeCondition {
public:
    TransformListVar targets;
    void Fields(TreeFields& f) override { f("targets", targets); }
    TreeStatus OnTick() override {
        auto& list = targets.Value();
        // An unset list and an empty one both fail; the null test has to come before the
        // dereference.
        return list && !list->empty() ? TreeStatus::Success : TreeStatus::Failure;
    }
};

// The nearest enemy into `target`.
class Search : public TreeAction {
public:
    TransformListVar targets;
    TransformVar target;
    void Fields(TreeFields& f) override {
        f("targets", targets);
        f("target", target);
    }
    TreeStatus OnTick() override {
        const glm::vec3 self = transform()->position();
        engine::Transform* best = nullptr;
        // Also the search limit: only squared distances below 1e9 count, about 31,600 units. The
        // strict comparison below keeps the first of equally near enemies.
        float bestSqr = 1e9f;
        WalkList(targets.Value(), m_Scratch, [&](engine::Transform* t) {
            const glm::vec3 d = t->position() - self;
            const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
            if (sqr < bestSqr) {
                bestSqr = sqr;
                best = t;
            }
        });
        if (!best) return TreeStatus::Failure;
        // The tree text binds this field and the later nodes' targets to the same variable,
        // Target, which is how the choice reaches Hold and Strike. When no enemy is found, the
        // former value stays.
        target = engine::Ref<engine::Transform>(best);
        return TreeStatus::Success;
    }

private:
    // A member rather than a local, so storage it has gained can serve later ticks instead of
    // being allocated anew.
    TransformList m_Scratch;
};

// Runs for `ticks` ticks, reading its target each tick (an approach, a wait for a blow).
class Hold : public TreeAction {
public:
    TransformVar target;
    int ticks = 1;
    // Summing the positions gives the read a visible result, so it can't be dropped as dead code.
    float sink = 0.f;
    void Fields(TreeFields& f) override {
        f("target", target);
        f("ticks", ticks);
    }
    // Reloads the countdown on each start, as the tree repeats forever and a finished run leaves
    // it used up.
    void OnStart() override { m_Left = ticks; }
    TreeStatus OnTick() override {
        if (engine::Transform* t = target.Value().Get()) sink += t->position().x;
        // Counts this tick before testing: with ticks at 6 it returns Running five times and
        // Success on the sixth. A value of 1 or less succeeds at once. A missing target doesn't
        // stop the count.
        return --m_Left > 0 ? TreeStatus::Running : TreeStatus::Success;
    }

private:
    int m_Left = 0;
};

class Strike : public TreeAction {
public:
    TransformVar targetUnit;
    void Fields(TreeFields& f) override { f("targetUnit", targetUnit); }
    TreeStatus OnTick() override { return TreeStatus::Success; }
};

constexpr const char* kSoldierAttack = R"({
    "variables": [{"name": "AllEnemy", "type": "transformList"}, {"name": "Target", "type": "transform"},
                  {"name": "FightRect", "type": "rect"}, {"name": "FightCenterPos", "type": "vector3"}],
    "root": {"type": "Repeater", "fields": {"forever": true}, "children": [
        {"type": "Sequence", "children": [
            {"type": "Bench.HasEnemy", "fields": {"targets": {"var": "AllEnemy"}}},
            {"type": "Bench.Search", "fields": {"targets": {"var": "AllEnemy"}, "target": {"var": "Target"}}},
            {"type": "Bench.Hold", "fields": {"target": {"var": "Target"}, "ticks": 6}},
            {"type": "Bench.Strike", "fields": {"targetUnit": {"var": "Target"}}},
            {"type": "Bench.Hold", "fields": {"target": {"var": "Target"}, "ticks": 3}}]}]}})";

void BM_SoldierAttackTreeTick(benchmark::State& state) {
    engine::Runtime rt;
    InstallPlatformSystems(rt);
    engine::RegisterEngineTypes();
    RegisterPlatformTypes();
    // The tree text names its tasks by these strings, so they are registered before Parse reads
    // it.
    TreeNodeTypes::Register<HasEnemy>("Bench.HasEnemy");
    TreeNodeTypes::Register<Search>("Bench.Search");
    TreeNodeTypes::Register<Hold>("Bench.Hold");
    TreeNodeTypes::Register<Strike>("Bench.Strike");
    auto asset =
        BehaviorTreeAsset::Parse("Ant_Short_SholdierBehavior", nlohmann::json::parse(kSoldierAttack));

    auto enemies = std::make_shared<TransformList>();
    for (int i = 0; i < 10; ++i) {
        auto* e = engine::GameObject::Create("enemy");
        e->transform()->SetPosition({float(i), 0.f, 20.f});
        enemies->emplace_back(e->transform());
    }
    const int units = 100;
    std::vector<BehaviorTree*> trees;
    for (int i = 0; i < units; ++i) {
        auto* o = engine::GameObject::Create("soldier");
        // Units stand on a 10 by 10 grid, the enemies in a row at z 20. Unit 37 is at (7, 0, 3),
        // so Search picks enemy 7 at squared distance 289 over its neighbours at 290.
        o->transform()->SetPosition({float(i % 10), 0.f, float(i / 10)});
        auto* tree = o->AddComponent<BehaviorTree>();
        tree->SetTreeAsset(asset);
        tree->SetVariable("AllEnemy", enemies);
        trees.push_back(tree);
    }
    // Once running: every tree has been through a few whole rounds.
    for (int i = 0; i < 40; ++i)
        for (auto* t : trees)
            t->Tick();

    const long long before = g_Allocations.load();
    for (auto _ : state)
        for (auto* t : trees)
            t->Tick();
    // Read before the counters below are filled, as that may allocate and would be charged to the
    // ticks.
    const long long allocations = g_Allocations.load() - before;
    // One iteration ticks all 100 trees, so 50 iterations make 5,000 tree ticks.
    const double ticks = double(state.iterations()) * units;
    state.SetItemsProcessed(int64_t(ticks));
    // Seconds per tree tick (shown with its prefix: "450n" is 450 ns).
    state.counters["tree_tick_time"] = benchmark::Counter(
        double(units), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_tree_tick"] = double(allocations) / ticks;
}
BENCHMARK(BM_SoldierAttackTreeTick)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
