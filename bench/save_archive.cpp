// Save and load of a large late-game player tree: the encode step and JSON text of a
// save, the frame that autosaves, the whole save into the settings file, and the load
// back into a fresh tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/WallClock.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Setting.h"
#include "platform/PlatformSystems.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SerializerSettingHelper.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"

namespace {
namespace fs = std::filesystem;
using namespace Moru;

std::string TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "bench-save-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    return tmpl;
}

template <class Room> void HighLevel(Room& room, int level, int layers) {
    room.SetLevelNum(level);
    room.roomState = RoomState::UpgradeFinish;
    room.roomFinishTime = 63839664000.5 + level;
    room.saveRoomDigInfo.digFloor = layers;
    for (int l = 0; l < layers; ++l) {
        room.saveRoomDigInfo.CreateBlockInfo(l);
        auto& block = *room.saveRoomDigInfo.userPathBlockInfoLst.back();
        for (int i = 0; i < 12; ++i) {
            block.areadyDigSoilLst.push_back("Soil_" + std::to_string(l) + "_" + std::to_string(i));
            block.areadySearchCube.push_back("Cube_" + std::to_string(i));
            block.areadySearchPath.push_back("Path_" + std::to_string(i));
        }
    }
}

// Ten worlds of high-level rooms, 400 heroes, 300 eggs, soldiers, buffs, items,
// corpses, tasks and the other records a long-played save holds.
std::shared_ptr<SavePlayerData> LateGameTree() {
    auto p = std::make_shared<SavePlayerData>();
    p->curWorldId = 10;
    p->AntColonyLv = 10;
    p->newId = 50000;
    p->CE = IdleNum(123.45f, 5);
    p->Password.Set("account password");
    for (int i = 0; i < 150; ++i) {
        auto item = std::make_shared<SaveItemInfo>();
        item->Id = 400 + i;
        item->Num = i * 13;
        item->bigNum = IdleNum(1.5f + i, i % 8);
        p->saveBagData.AllItemDic.insert_or_assign(item->Id, item);
    }
    for (int w = 1; w <= 10; ++w) {
        auto world = std::make_shared<SaveWorldData>();
        world->Id = w;
        world->enterWorldTimes = 40;
        HighLevel(world->roomHall, 300 + w, 4);
        HighLevel(world->roomQueen, 250, 4);
        HighLevel(world->roomHatch, 200, 4);
        HighLevel(world->roomMedicalData, 150, 3);
        HighLevel(world->roomSoldierData, 180, 3);
        HighLevel(world->roomTrainCampData, 160, 3);
        HighLevel(world->roomAntWorkData, 220, 3);
        HighLevel(world->variationCenterData, 90, 3);
        HighLevel(world->saveRoomPlantStoreData, 240, 3);
        HighLevel(world->saveRoomMeatStoreData, 240, 3);
        HighLevel(world->savePlantCollectionData, 300, 4);
        HighLevel(world->roomSpecialHatchData, 60, 3);
        HighLevel(world->roomAntSoulData, 80, 3);
        for (int k = 0; k < 7; ++k)
            world->roomHall.allCollectsNumDic.insert_or_assign(static_cast<HallFoodType>(k),
                                                               IdleNum(9.5f, 6 + k));
        for (int m = 1001; m <= 1005; ++m) {
            auto mine = std::make_shared<SaveRoomMineData>();
            mine->Id = m;
            mine->oneCarryNum = IdleNum(3.25f, 4);
            mine->SetAntAssignNum(20);
            HighLevel(*mine, 400, 3);
            world->saveMineRoomDatas.insert_or_assign(static_cast<RoomType>(m), mine);
        }
        for (int i = 0; i < 30; ++i) {
            auto plant = std::make_shared<SavePlantInfo>();
            plant->id = i + 1;
            plant->lv = 500;
            world->savePlantCollectionData.plantList.push_back(plant);
        }
        for (int i = 0; i < 20; ++i)
            world->roomHatch.CreateNest()->eggId = i;
        for (int i = 0; i < 30; ++i) {
            auto corpse = std::make_shared<SaveMonsterDeadData>();
            corpse->pos = glm::vec3(float(i), 2.5f, -3.25f);
            corpse->rotation = glm::quat(1, 0, 0, 0);
            corpse->areadyCarryBlocks = {"piece_1", "piece_2"};
            world->saveMeatCollectionData.saveMonsterDeadLst.push_back(corpse);
        }
        for (int i = 0; i < 20; ++i)
            world->saveHoneydewData.landInfoList.push_back(std::make_shared<SaveHoneydewInfo>());
        for (int i = 0; i < 200; ++i)
            world->digData.areadyDigPosLst.push_back(i);
        for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask}) {
            auto tasks = std::make_shared<SaveTaskData>();
            for (int i = 0; i < 60; ++i) {
                auto task = std::make_shared<UserTaskInfo>();
                task->Id = i;
                task->curIdleNum = IdleNum(2.5f, 3);
                tasks->finishTaskLst.push_back(task);
            }
            world->taskDataDic.insert_or_assign(t, tasks);
        }
        if (w == 10)
            for (int i = 0; i < 300; ++i) {
                auto egg = std::make_shared<SaveEggInfo>();
                egg->Id = 40000 + i;
                egg->antType = static_cast<AntType>(i % 3);
                egg->eggState = static_cast<EggState>(i % 8);
                world->allEggLst.push_back(egg);
            }
        p->saveWorldDatas.insert_or_assign(w, world);
    }
    for (int h = 0; h < 400; ++h) {
        auto hero = std::make_shared<SaveSpecialAntInfo>();
        hero->Id = 1000 + h;
        hero->lv = 3000 + h;
        hero->starNum = 5;
        hero->ATK = IdleNum(4.5f, 7);
        hero->DEF = IdleNum(2.5f, 7);
        hero->HP = IdleNum(8.5f, 8);
        for (int s = 0; s < 4; ++s) {
            auto skill = std::make_shared<SaveSkillInfo>();
            skill->Id = h * 10 + s;
            skill->lv = 9;
            hero->skillList.push_back(skill);
        }
        p->specialAntData.antInfoList.push_back(hero);
    }
    auto& soldiers = p->fightData.saveSoldierAntData;
    for (int i = 0; i < 100; ++i) {
        auto s = std::make_shared<SaveShortAntData>();
        s->CE = IdleNum(1.5f, 5);
        soldiers.shortAntLst.push_back(s);
        auto r = std::make_shared<SaveRemoteAntData>();
        r->CE = IdleNum(1.25f, 5);
        soldiers.remoteAntLst.push_back(r);
    }
    for (int i = 0; i < 100; ++i) {
        auto b = std::make_shared<SaveBuffData>();
        b->Id = i;
        b->buffType = static_cast<BuffType>(1 + i % 18);
        p->saveBuffDatasLst.push_back(b);
    }
    return p;
}

// A game with its settings store in a fresh folder, holding the late-game tree.
struct Game {
    Game() {
        dir = TempDir();
        engine::App::SetDataDir(dir);
        engine::WallClock::SetNow(638396640000000000);
        runtime = std::make_unique<engine::Runtime>();
        platform::InstallPlatformSystems(*runtime);
        auto& fw = framework::Framework::Install(*runtime);
        fw.Add<framework::EventPool>();
        setting = &fw.Add<framework::Setting>();
        setting->SetHelper(std::make_unique<SerializerSettingHelper>(dir + "/Settings.dat"));
        setting->Load();
        ArchiveMgr::Instance()->SetSaveData(LateGameTree());
    }
    ~Game() {
        ResetSingletonsForTests();
        framework::Framework::ResetForTests();
        runtime.reset();
        fs::remove_all(dir);
    }
    std::string dir;
    std::unique_ptr<engine::Runtime> runtime;
    framework::Setting* setting = nullptr;
};

// What a save costs the main thread before the disk: the encode step of every record
// and the JSON text.
void BM_SaveText(benchmark::State& state) {
    Game game;
    ArchiveMgr& archive = *ArchiveMgr::Instance();
    std::string text;
    for (auto _ : state) {
        SaveRecordRegistry::Encode(&archive);
        NetJsonHelper::ToJson(*archive.SaveData(), text);
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_kb"] = double(text.size()) / 1024.0;
    state.counters["records"] = double(SaveRecordRegistry::Count());
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_SaveText)->Unit(benchmark::kMillisecond);

// The frame of an autosave: the encode step, the text and the settings container on
// the main thread; the atomic write with its disk syncs goes to the store's writer
// (waited for outside the timing, so each frame starts with the writer idle).
void BM_AutosaveFrame(benchmark::State& state) {
    Game game;
    ArchiveMgr& archive = *ArchiveMgr::Instance();
    for (auto _ : state) {
        archive.Save(true);
        state.PauseTiming();
        if (!game.setting->Helper().WaitForWrites()) state.SkipWithError("save failed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutosaveFrame)->Unit(benchmark::kMillisecond);

// The whole unthrottled save, waiting for the disk: events, text, settings container,
// atomic file write.
void BM_SaveToFile(benchmark::State& state) {
    Game game;
    ArchiveMgr& archive = *ArchiveMgr::Instance();
    for (auto _ : state)
        if (!archive.Save()) state.SkipWithError("save failed");
    state.counters["file_kb"] = double(fs::file_size(game.dir + "/Settings.dat")) / 1024.0;
}
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);

// Reading the save text into a fresh tree, then the decode step of every record.
void BM_LoadText(benchmark::State& state) {
    Game game;
    ArchiveMgr& archive = *ArchiveMgr::Instance();
    archive.Save();
    const std::string text(archive.LastSaveText());
    for (auto _ : state) {
        auto root = std::make_shared<SavePlayerData>();
        if (!NetJsonHelper::ReadInto(text, *root).Usable()) state.SkipWithError("load failed");
        SaveRecordRegistry::Decode(&archive);
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming(); // freeing the tree is not part of a load
        root.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_LoadText)->Unit(benchmark::kMillisecond);

// The start-up load: the settings file read and the archive's load of its save entry.
void BM_LoadFromFile(benchmark::State& state) {
    Game game;
    ArchiveMgr::Instance()->Save();
    for (auto _ : state) {
        if (!game.setting->Load()) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(ArchiveMgr::Instance()->SaveData().get());
    }
}
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    engine::Log::SetEcho(false);
    // The archive logs a line per save; keep the figures readable.
    int quiet = engine::Log::AddHandler([](const engine::LogEntry&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    engine::Log::RemoveHandler(quiet);
    return 0;
}
