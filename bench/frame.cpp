// Frame cost of the colony scene with a colony's worth of moving ants, headless.
//
// Boots the game as the executable does (launcher, start-up chain, the colony scene and
// its canvases), then adds to the colony scene a walkable ground, 1,000 ants (renderer,
// box collider on the ants' layer, animator, navigation agent and a small wander
// component that picks the next destination on arrival), 100 trigger volumes the ants
// walk through and 100 soil blocks. It reports, per run, the mean and worst frame, then
// the median and the worst of the runs, the heap allocations per steady frame (counted
// by replacing the global allocation functions of this program), and the cost of the
// ants' probe rays: four one-layer rays per ant.
//
// Usage: bench_frame [--runs N] [--frames N] [--ants N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <glm/vec3.hpp>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Navigation.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "framework/Procedure.h"
#include "platform/PlatformTypes.h"
#include "game/GameTypes.h"
#include "shell/Launcher.h"
#include "shell/procedures/ProcedureBase.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

namespace {

using bench::Clock;
constexpr float kStep = 1.f / 60.f;

// The ants' ground: a square in the colony scene, away from the nest, at height 0.
constexpr float kGroundHalf = 60.f;

// An ant's walking: on arrival it heads for the next of a few fixed points of its own.
class Wander : public engine::ComponentT<Wander> {
public:
    glm::vec3 points[4];
    int next = 0;
    void OnStart() override { Head(); }
    void OnUpdate() override {
        auto* agent = m_Agent.Get();
        if (agent && !agent->pathPending() && agent->remainingDistance() < 0.2f) Head();
    }
    engine::Ref<engine::NavAgent> m_Agent;

private:
    void Head() {
        if (auto* agent = m_Agent.Get()) agent->SetDestination(points[next]);
        next = (next + 1) % 4;
    }
};

// Counts what enters and leaves a trigger volume.
class VolumeCounter : public engine::ComponentT<VolumeCounter> {
public:
    static inline long long enters = 0, exits = 0;
    void OnVolumeEnter(engine::Collider&) override { ++enters; }
    void OnVolumeExit(engine::Collider&) override { ++exits; }
};

std::shared_ptr<engine::AnimatorController> AntController() {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "name": "BenchAnt",
        "parameters": [{"name": "IsWalk", "type": "bool", "default": true},
                       {"name": "IsTgLayEggs", "type": "trigger"}],
        "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                  {"name": "Walk", "length": 0.8, "loop": true,
                   "events": [{"time": 0.4, "function": "Step", "text": ""}]}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"param": "IsWalk", "value": true}]},
                        {"from": "Walk", "to": "Idle", "conditions": [{"param": "IsWalk", "value": false}]}]
    })"));
}

struct Colony {
    std::vector<engine::GameObject*> ants;
};

float Draw(float a, float b) {
    return engine::Rng::Float(a, b);
}

Colony Populate(int antCount) {
    Colony colony;
    engine::Scene* scene = engine::Scenes::Active();
    engine::GameObject* root = engine::GameObject::Create("AntGround", nullptr, scene);
    root->transform()->SetPosition({200.f, 0.f, 0.f});
    root->AddComponent<engine::NavArea>()->SetSize({2.f * kGroundHalf, 2.f * kGroundHalf});

    const int soil = engine::Layers::ByName("Soil");
    const int antLayer = engine::Layers::ByName("Ant");
    auto controller = AntController();
    auto material = engine::Materials::Get("Material/Editor/Mat_Green");

    engine::GameObject* blocks = engine::GameObject::Create("SoilBlocks", root);
    for (int i = 0; i < 100; ++i) {
        auto* b = engine::GameObject::Create("Soil_" + std::to_string(i), blocks);
        b->SetLayer(soil);
        b->transform()->SetLocalPosition(
            {Draw(-kGroundHalf, kGroundHalf), 0.5f, Draw(-kGroundHalf, kGroundHalf)});
        b->AddComponent<engine::BoxCollider>()->SetSize({3.f, 3.f, 2.f});
    }
    engine::GameObject* markers = engine::GameObject::Create("DigMarkers", root);
    for (int i = 0; i < 100; ++i) {
        auto* m = engine::GameObject::Create("SearchCube_" + std::to_string(i), markers);
        m->SetLayer(antLayer);
        m->transform()->SetLocalPosition(
            {Draw(-kGroundHalf, kGroundHalf), 0.f, Draw(-kGroundHalf, kGroundHalf)});
        auto* box = m->AddComponent<engine::BoxCollider>();
        box->SetTrigger(true);
        box->SetSize({2.f, 2.f, 2.f});
        m->AddComponent<VolumeCounter>();
    }
    engine::GameObject* ants = engine::GameObject::Create("Ants", root);
    for (int i = 0; i < antCount; ++i) {
        auto* a = engine::GameObject::Create("Ant_" + std::to_string(i), ants);
        a->SetLayer(antLayer);
        glm::vec3 start{Draw(-kGroundHalf, kGroundHalf), 0.f, Draw(-kGroundHalf, kGroundHalf)};
        a->transform()->SetLocalPosition(start);
        a->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
        a->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.3f, 0.8f});
        a->AddComponent<engine::Animator>()->SetController(controller);
        auto* agent = a->AddComponent<engine::NavAgent>();
        agent->speed = Draw(1.f, 3.f);
        auto* w = a->AddComponent<Wander>();
        w->m_Agent = agent;
        for (auto& p : w->points)
            p = root->transform()->position() +
                glm::vec3{Draw(-kGroundHalf, kGroundHalf), 0.f, Draw(-kGroundHalf, kGroundHalf)};
        colony.ants.push_back(a);
    }
    return colony;
}

// Four probes per ant on the soil layer: forward, right and left 1, up 4. The casts are
// timed apart from reading the ants' poses.
struct Probe {
    glm::vec3 origin, direction;
    float length;
};

double TimeProbeRays(const Colony& colony, std::vector<Probe>& probes, int& hits) {
    probes.clear();
    for (engine::GameObject* a : colony.ants) {
        engine::Transform* t = a->transform();
        glm::vec3 p = t->position() + glm::vec3(0.f, 0.2f, 0.f);
        glm::vec3 f = t->forward(), r = t->right();
        probes.push_back({p, f, 1.f});
        probes.push_back({p, r, 1.f});
        probes.push_back({p, -r, 1.f});
        probes.push_back({p, {0.f, 1.f, 0.f}, 4.f});
    }
    const uint32_t mask = engine::Layers::Mask({"Soil"});
    auto t0 = Clock::now();
    hits = 0;
    engine::RayHit hit;
    for (const Probe& p : probes)
        hits += engine::Physics::RayCast(p.origin, p.direction, p.length, mask, hit);
    double r = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, frames = 300, antCount = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--runs")
            runs = std::max(1, v);
        else if (a == "--frames")
            frames = std::max(1, v);
        else if (a == "--ants")
            antCount = std::max(0, v);
    }

    const std::filesystem::path data = bench::PrepareGame("bench_frame");
    engine::ComponentTypes::Register<Wander>("Bench.Wander");
    engine::ComponentTypes::Register<VolumeCounter>("Bench.VolumeCounter");
    int status = 0;
    {
        engine::Runtime runtime;
        engine::Rng::Seed(16);
        if (!Moru::Launcher::Build()) {
            std::fprintf(stderr, "bench_frame: the launcher scene could not be built\n");
            return 1;
        }
        if (!runtime.RunUntil([] { return bench::CurrentProcedure() == "ProcedureLevel"; }, 2000, kStep)) {
            std::fprintf(stderr, "bench_frame: the colony scene was not reached\n");
            return 1;
        }
        runtime.RunFrames(30, kStep);
        Colony colony = Populate(antCount);
        // Warm-up: every ant starts, finds its first path, its lists and buffers settle.
        runtime.RunFrames(120, kStep);

        std::printf("colony scene, %d ants, %zu live components, %d frames a run, step 1/60 s\n", antCount,
                    engine::World::Get().LiveCount(), frames);
        std::vector<double> means, worsts, cpus, allocations;
        for (int r = 0; r < runs; ++r) {
            const bench::FrameRun res = bench::TimeFrames(runtime, frames, kStep, g_Allocations);
            means.push_back(res.meanUs);
            cpus.push_back(res.cpuUs);
            worsts.push_back(res.worstUs);
            allocations.push_back(double(res.allocations) / frames);
            std::printf("  run %d: %8.1f us a frame (worst frame %8.1f us; thread time %8.1f us), %lld "
                        "allocations in %d frames\n",
                        r + 1, res.meanUs, res.worstUs, res.cpuUs, res.allocations, frames);
        }
        std::printf("frame: median %.1f us, worst run %.1f us, worst frame %.1f us (thread time: median %.1f "
                    "us); allocations per steady frame: median %.1f\n",
                    bench::Median(means), *std::max_element(means.begin(), means.end()),
                    *std::max_element(worsts.begin(), worsts.end()), bench::Median(cpus),
                    bench::Median(allocations));
        // One more run with a clock around each phase (the clocks cost a little themselves).
        bench::PhaseClock phases;
        phases.Install(runtime);
        runtime.RunFrames(frames, kStep);
        bench::PrintPhases("per phase a frame", phases.spent, frames);
        std::printf("  triggers: %lld enters, %lld exits so far\n", VolumeCounter::enters,
                    VolumeCounter::exits);

        std::vector<double> rays;
        rays.reserve(size_t(std::max(runs, 5)));
        std::vector<Probe> probes;
        probes.reserve(colony.ants.size() * 4);
        int hits = 0;
        long long before = g_Allocations.load();
        for (int r = 0; r < std::max(runs, 5); ++r)
            rays.push_back(TimeProbeRays(colony, probes, hits));
        long long rayAllocations = g_Allocations.load() - before;
        std::printf("probe rays: %zu ants x 4 one-layer casts: median %.1f us, worst %.1f us (%d hits, %lld "
                    "allocations)\n",
                    colony.ants.size(), bench::Median(rays), *std::max_element(rays.begin(), rays.end()),
                    hits, rayAllocations);
        runtime.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
