// Frame cost of the occupy battle on the real content, headless: 50 units a side, each on
// its own behaviour tree, through the frame loop the executable runs.
//
// Boots the game as the executable does, with a save whose line-up holds five heroes, and
// enters the occupy war (stage 1, level 1) the way the war form does. Once that battle is
// under way it is fought again in the same scene with the level's army scaled up in memory
// (the content files are not touched): the enemy side the level's melee and ranged
// soldiers and ten of the content's heroes, 50 in all; the player side the line-up's five
// on their slots and 45 more heroes of every class in ranks behind them. After a warm-up
// it times frames while the sides close in and fight: per run the mean, median and worst
// frame and the heap allocations, then the median and worst of the runs, where the
// frame's time goes, and how many units of each side still stand.
//
// Usage: bench_battle_frame [--runs N] [--frames N] [--warmup N] [--units N] [--trace-allocations TOP]
// (the last prints the TOP call stacks of the timed frames' allocations)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battles/fight/OccFightSystemNew.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/World.h"
#include "platform/PlatformSystems.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/GameMgr.h"
#include "shell/Launcher.h"
#include "shell/scenes/FightScenes.h"

#include "BenchSupport.h"
#include "CountingAllocator.h"

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kLineUp = 5;

// The content's forty heroes: every class of the three families.
const std::vector<int>& HeroIds() {
    static const std::vector<int> ids = {
        10101, 10102, 10103, 10104, 10201, 10202, 10203, 10301, 10302, 10303, 10304, 10305, 20101, 20102,
        20103, 20104, 20201, 20202, 20203, 20204, 20301, 20302, 20303, 20304, 20305, 20306, 30101, 30102,
        30103, 30201, 30202, 30203, 30204, 30205, 30301, 30302, 30303, 30304, 30305, 30306};
    return ids;
}

// The first level of stage 1 and a roster of every hero, the first five in the line-up.
void EditSave() {
    auto& occupy = *Moru::SaveOccupyMgr::Instance()->SaveData();
    occupy.stageId = 1;
    occupy.smallLevel = 0;
    for (size_t i = 0; i < HeroIds().size(); ++i)
        if (auto hero = Moru::SaveSpecialAntMgr::Instance().CreateNewSpecialAnt(HeroIds()[i], 3, false))
            hero->isFightLst = i % 8 == 0;
}

// The level's army, scaled to `units` a side: ten enemy heroes, and the level's melee and
// ranged soldiers in its proportion for the rest; stronger, so the battle lasts and both
// sides fall.
void ScaleLevel(Moru::LevelData& level, int units) {
    const Moru::SoldierData* kinds[2] = {nullptr, nullptr}; // melee, ranged
    int counts[2] = {0, 0};
    for (const Moru::SoldierData& s : level.soldierDataLst) {
        const int k = s.antType == Moru::AntType::Remote;
        if (!kinds[k]) kinds[k] = &s;
        counts[k] += std::max(1, s.count);
    }
    const int heroes = std::min(10, units / 5);
    const int soldiers = units - heroes;
    const int ranged = counts[0] + counts[1] > 0 ? soldiers * counts[1] / (counts[0] + counts[1]) : 0;
    std::vector<Moru::SoldierData> army;
    for (int k = 0; k < 2; ++k)
        if (kinds[k]) {
            Moru::SoldierData s = *kinds[k];
            s.count = k ? ranged : soldiers - ranged;
            s.atk = "500_0";
            s.hp = "12_1";
            army.push_back(s);
        }
    level.soldierDataLst = std::move(army);
    level.bossInsectDataLst.clear();
    level.specialAntDataLst.clear();
    for (int i = 0; i < heroes; ++i) {
        Moru::SpecialAntData hero;
        hero.Id = HeroIds()[HeroIds().size() - 1 - size_t(i) * 3];
        hero.lv = 10;
        hero.atk = "500_0";
        hero.def = "10_0";
        hero.hp = "20_1";
        level.specialAntDataLst.push_back(hero);
    }
}

// The player's units beyond the line-up: the roster's other heroes (each class again
// when more are asked for) in ranks behind the line-up's slots.
void AddPlayerHeroes(Moru::OccFightSystemNew& war, int count) {
    const std::vector<glm::vec3>& slots = war.slotPosLst;
    std::vector<std::shared_ptr<Moru::SaveSpecialAntInfo>> bench;
    for (const auto& hero : Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
        if (hero && !hero->isFightLst) bench.push_back(hero);
    if (slots.empty() || bench.empty()) return;
    const glm::vec3 back(1.5f, 0.f, 0.f);
    for (int i = 0; i < count; ++i) {
        auto info = bench[size_t(i) % bench.size()];
        if (i >= int(bench.size())) {
            info = std::make_shared<Moru::SaveSpecialAntInfo>(*info);
            info->serialId = 900000 + i;
        }
        const glm::vec3 at = slots[size_t(i) % slots.size()] + back * float(1 + i / int(slots.size()));
        war.CreateSpecialAnt(info, 1.f, at, nullptr, false);
    }
}

bool Fighting() {
    auto* war = Moru::OccFightSystemNew::Instance();
    return war && war->fightState() == Moru::FightState::fighting;
}

int Standing(const platform::TransformListPtr& side) {
    return side ? int(side->size()) : 0;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, frames = 120, warmup = 240, units = 50, traceTop = 0;
    bench::ReadIntOptions(argc, argv,
                          {{"--runs", &runs, 1},
                           {"--frames", &frames, 1},
                           {"--warmup", &warmup, 0},
                           {"--units", &units, kLineUp + 1},
                           {"--trace-allocations", &traceTop, 0}});
    const std::filesystem::path data = bench::PrepareGame("bench_battle_frame");
    int status = 0;
    {
        engine::Runtime runtime;
        platform::InstallPlatformSystems(runtime);
        engine::Rng::Seed(38);
        if (!bench::BootToColony(runtime, "bench_battle_frame", kStep, [] { EditSave(); })) return 1;
        // As the war form's start does: the battle scene loads and the war begins.
        Moru::FightScenes::Enter(framework::EventMode::Now, nullptr, Moru::SceneType::Occupy);
        if (!runtime.RunUntil(Fighting, 3000, kStep)) {
            std::fprintf(stderr, "bench_battle_frame: the occupy battle did not start\n");
            return 1;
        }
        Moru::OccFightSystemNew& war = *Moru::OccFightSystemNew::Instance();
        const int level = war.saveData->smallLevel;
        if (level < 0 || level >= int(war.levelLst.size())) {
            std::fprintf(stderr, "bench_battle_frame: the stage has no level %d\n", level + 1);
            return 1;
        }
        // The same level again, fought by the larger armies.
        ScaleLevel(*war.levelLst[size_t(level)], units);
        war.RePlay();
        AddPlayerHeroes(war, units - kLineUp);
        if (!runtime.RunUntil(Fighting, 3000, kStep)) {
            std::fprintf(stderr, "bench_battle_frame: the larger battle did not start\n");
            return 1;
        }
        const int players = Standing(war.GetAnts()), enemies = Standing(war.GetEnemys());
        runtime.RunFrames(warmup, kStep);
        std::printf("occupy battle (stage 1, level %d), %d player units against %d, %zu live components, "
                    "%d frames a run after %d of warm-up, step 1/60 s\n",
                    level + 1, players, enemies, engine::World::Get().LiveCount(), frames, warmup);

        bench::PhaseClock phases;
        phases.Install(runtime);
        std::vector<double> all, means, allocationsPerFrame;
        double worst = 0.0;
        double worstPhases[bench::kLastPhase + 1] = {};
        int timed = 0;
        if (traceTop > 0) TraceAllocations(true);
        for (int r = 0; r < runs && Fighting(); ++r) {
            const bench::FrameRun res = bench::TimeFrames(runtime, frames, kStep, g_Allocations, &phases);
            timed += frames;
            means.push_back(res.meanUs);
            allocationsPerFrame.push_back(double(res.allocations) / frames);
            if (res.worstUs > worst) {
                worst = res.worstUs;
                std::copy(std::begin(res.worstPhases), std::end(res.worstPhases), worstPhases);
            }
            all.insert(all.end(), res.frames.begin(), res.frames.end());
            std::printf("  run %d: mean %8.1f us, median %8.1f us, worst %8.1f us (thread time %8.1f us), "
                        "%lld allocations in %d frames; standing %d against %d\n",
                        r + 1, res.meanUs, bench::Median(res.frames), res.worstUs, res.cpuUs, res.allocations,
                        frames, Standing(war.GetAnts()), Standing(war.GetEnemys()));
        }
        TraceAllocations(false);
        if (all.empty()) {
            std::fprintf(stderr, "bench_battle_frame: the battle ended during the warm-up\n");
            status = 1;
        } else {
            std::printf("frame: median %.1f us, median of the run means %.1f us, worst frame %.1f us; "
                        "allocations a frame: median of the runs %.1f\n",
                        bench::Median(all), bench::Median(means), worst, bench::Median(allocationsPerFrame));
            bench::PrintPhases("per phase a frame", phases.spent, timed);
            bench::PrintPhases("the worst frame", worstPhases, 1.0);
            if (traceTop > 0) PrintAllocationSites(traceTop);
        }
        runtime.Quit();
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return status;
}
