// Frame cost of the real colony scene with its own work ants at their jobs, headless.
//
// Boots the game as the executable does, with a save whose colony holds 1,000 work ants
// spread over digging (a room being dug), the plant (an apple that regrows), the meat (a
// corpse by the nest), the five mines (dug), honeydew, the egg carriers (the regular one
// and temporary ones, with soldier eggs waiting and free nests) and the free pool. After
// a warm-up in which the jobs' routines set every ant going, it times frames: per run
// the mean and worst frame, then the median and worst of the runs, and the heap
// allocations per frame; then how many ants of each job were at work or walking at the
// start and the end of the timed frames. Jobs run out as in the game: 250 diggers dig the
// room out in about 20 s and walk back to rest, the corpse's few pieces are taken within
// seconds, honeydew ants wait for drops nobody queued and the free pool rests, so by the
// end mostly the plant and mine ants still work. From the warm-up on, the wall clock moves
// with each frame's step, as a player's does with a frame at real time (the bench runs
// far faster), so what reads it, such as the hatching eggs' progress bars, ends with the
// game time it stands for.
//
// Usage: bench_colony_frame [--runs N] [--frames N] [--ants N] [--trace-allocations TOP]
// (the last prints the TOP call stacks of the timed frames' allocations)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "colony/ants/AntWorkEntity.h"
#include "colony/ants/AntWorkStates.h"
#include "colony/dig/DigSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/rooms/RoomSystems.h"
#include "core/GameDataUtils.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/IAnt.h"
#include "shell/Launcher.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kWorkAntDigPos = 6;
constexpr int kTemporaryCarriers = 4;

struct Spread {
    int dig, plants, meat, minesEach, honeydew, free;
};

// Of n ants (the regular and temporary carriers among them): a quarter dig, a fifth
// bite the plant, the meat and each mine a tenth and a twentieth, honeydew a tenth, the
// rest wait in the free pool.
Spread SpreadOf(int n) {
    Spread s{};
    s.dig = n / 4;
    s.plants = n / 5;
    s.meat = n * 3 / 20;
    s.minesEach = n / 25;
    s.honeydew = n / 10;
    s.free =
        std::max(0, n - s.dig - s.plants - s.meat - 5 * s.minesEach - s.honeydew - 1 - kTemporaryCarriers);
    return s;
}

void EditSave(const Spread& s) {
    Moru::SavePlayerMgr::Instance().SaveData()->autoAssignWorkAnt = false;
    Moru::SaveWorldData& w = *Moru::SaveWorldMgr::Instance().SaveData();
    w.roomHall.firstRoomLock = false;
    w.digData.SetAntAssignNum(s.dig);
    w.savePlantCollectionData.SetAntAssignNum(s.plants);
    w.saveMeatCollectionData.SetAntAssignNum(s.meat);
    w.saveHoneydewData.SetAntAssignNum(s.honeydew);
    w.saveFreeAntData.SetAntAssignNum(s.free);
    // A colony of this size has the queen's ant limit to match.
    w.roomQueen.workAntLimit = s.dig + s.plants + s.meat + 5 * s.minesEach + s.honeydew + s.free + 10;
    for (Moru::RoomType type :
         {Moru::RoomType::Mine1_Fire, Moru::RoomType::Mine2_Ice, Moru::RoomType::Mine3_Poison,
          Moru::RoomType::Mine4_Electric, Moru::RoomType::Mine5_Physical}) {
        auto mine = Moru::SaveWorldMgr::Instance().GetMineSaveByType(type);
        if (!mine) continue;
        mine->roomState = Moru::RoomState::DigFinish;
        mine->canUse = true;
        mine->SetAntAssignNum(s.minesEach);
    }
    auto apple = std::make_shared<Moru::SavePlantInfo>();
    apple->id = 1;
    apple->lv = 1;
    w.savePlantCollectionData.plantList = {apple};
    w.savePlantCollectionData.collectId = 1;
    // Soldier eggs on the queen room floor and empty nests for the carriers.
    w.roomHatch.nestLst.clear();
    for (int i = 0; i < 17; ++i)
        w.roomHatch.CreateNest()->floor = i < 9 ? 1 : 2;
    for (int i = 0; i < 10; ++i) {
        auto egg = std::make_shared<Moru::SaveEggInfo>();
        egg->Id = 9000 + i;
        egg->antType = i % 2 ? Moru::AntType::Short : Moru::AntType::Remote;
        egg->eggState = Moru::EggState::WaitCarry;
        w.allEggLst.push_back(egg);
    }
}

// What the dig form, a slain insect and the carrier buffs start once the colony runs.
void StartTheJobs() {
    Moru::SaveWorldData& w = *Moru::SaveWorldMgr::Instance().SaveData();
    if (auto* dig = Moru::DigSystem::Existing())
        if (auto* room = Moru::RoomAntWorkSystem::Existing()) {
            w.roomAntWorkData.roomState = Moru::RoomState::Digging;
            dig->UnlockRoom(w.roomAntWorkData);
            room->StartDig(kWorkAntDigPos);
        }
    auto corpse = Moru::SaveMeatCollectMgr::Instance().CreateNewData();
    corpse->Id = 1;
    corpse->entityId = 310013;
    corpse->Lv = 1;
    corpse->waitCD = 100000;
    corpse->createTime = Moru::GameDataUtils::GetCurDayTotalSeconds();
    corpse->pos = {4.f, 27.f, 3.f};
    corpse->rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    if (auto* meat = Moru::MeatCollectSystem::Existing()) meat->CreateDeadEntityByFight(corpse, nullptr);
    for (int id = 1; id <= kTemporaryCarriers; ++id)
        Moru::FireEventNow<Moru::AddBuffEventArgs>(nullptr, Moru::BuffType::TMPCarryEggAnt, 100000, id,
                                                   std::string());
}

struct Census {
    std::map<std::string, int> ants, working, walking;
    int total = 0;
};

// By job: the kind an ant was made for, but the mines' ants (made as plant ants) apart.
Census Count() {
    Census c;
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return c;
    for (framework::Entity* e : entities->AllLoadedEntities()) {
        auto* ant = dynamic_cast<Moru::AntWorkEntity*>(e->Logic());
        if (!ant || ant->IsDead()) continue;
        const std::string job = dynamic_cast<Moru::IConfig*>(ant->IControl())
                                    ? std::string("Mine")
                                    : std::string(Moru::EnumName(ant->workAntType()));
        ++c.ants[job];
        c.working[job] += ant->IsWorking();
        c.walking[job] += ant->IsInState<Moru::AntWorkMoveState>();
        ++c.total;
    }
    return c;
}

void PrintCensus(const char* when, const Census& c) {
    std::printf("  %s, of shown: working + walking (the rest rest):", when);
    for (const auto& [job, n] : c.ants)
        std::printf(" %s %d + %d / %d;", job.c_str(), c.working.at(job), c.walking.at(job), n);
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, frames = 300, antCount = 1000, traceTop = 0;
    bench::ReadIntOptions(argc, argv,
                          {{"--runs", &runs, 1},
                           {"--frames", &frames, 1},
                           {"--ants", &antCount, 10},
                           {"--trace-allocations", &traceTop, 0}});
    const std::filesystem::path data = bench::PrepareGame("bench_colony_frame");
    {
        engine::Runtime runtime;
        platform::InstallPlatformSystems(runtime);
        engine::Rng::Seed(21);
        const Spread spread = SpreadOf(antCount);
        if (!bench::BootToColony(runtime, "bench_colony_frame", kStep, [&] { EditSave(spread); })) return 1;
        StartTheJobs();
        bench::WallClockFollowsFrames();
        // Warm-up: the jobs' routines (10 s apart at most) set every ant going, the paths
        // and lists settle.
        bench::RunFrames(runtime, 60 * 20, kStep);
        const Census start = Count();
        std::printf(
            "colony scene, %d work ants shown (dig %d, plants %d, meat %d, mines 5 x %d, honeydew %d, "
            "carriers %d, free %d), %zu live components, %d frames a run, step 1/60 s\n",
            start.total, spread.dig, spread.plants, spread.meat, spread.minesEach, spread.honeydew,
            1 + kTemporaryCarriers, spread.free, engine::World::Get().LiveCount(), frames);
        std::vector<double> means, cpus, all, allAllocations;
        double worst = 0.0, worstCpu = 0.0;
        bench::PhaseClock phases;
        phases.Install(runtime);
        double worstPhases[bench::kLastPhase + 1] = {};
        if (traceTop > 0) TraceAllocations(true);
        for (int r = 0; r < runs; ++r) {
            const bench::FrameRun res = bench::TimeFrames(runtime, frames, kStep, g_Allocations, &phases);
            means.push_back(res.meanUs);
            cpus.push_back(res.cpuUs);
            if (res.worstUs > worst) {
                worst = res.worstUs;
                std::copy(std::begin(res.worstPhases), std::end(res.worstPhases), worstPhases);
            }
            worstCpu = std::max(worstCpu, res.worstCpuUs);
            all.insert(all.end(), res.frames.begin(), res.frames.end());
            allAllocations.insert(allAllocations.end(), res.frameAllocations.begin(),
                                  res.frameAllocations.end());
            std::printf(
                "  run %d: mean %8.1f us, median %8.1f us, worst %8.1f us (thread time %8.1f us, worst "
                "%8.1f us), %lld allocations in %d frames\n",
                r + 1, res.meanUs, bench::Median(res.frames), res.worstUs, res.cpuUs, res.worstCpuUs,
                res.allocations, frames);
        }
        TraceAllocations(false);
        const auto allocating =
            std::count_if(allAllocations.begin(), allAllocations.end(), [](double n) { return n > 0.0; });
        std::printf(
            "frame: median %.1f us, median of the run means %.1f us, worst frame %.1f us (thread time: "
            "median %.1f us, worst frame %.1f us)\n",
            bench::Median(all), bench::Median(means), worst, bench::Median(cpus), worstCpu);
        std::printf("allocations per steady frame: median %.1f, %lld of %zu frames allocate\n",
                    bench::Median(allAllocations), static_cast<long long>(allocating), allAllocations.size());
        bench::PrintPhases("per phase a frame", phases.spent, double(runs) * frames);
        bench::PrintPhases("the worst frame", worstPhases, 1.0);
        PrintCensus("at the start", start);
        PrintCensus("at the end", Count());
        if (traceTop > 0) PrintAllocationSites(traceTop);
        runtime.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return 0;
}
