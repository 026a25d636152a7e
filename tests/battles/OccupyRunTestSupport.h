#pragma once
// An occupy battle reached through the whole start-up on the game's own content, from a
// fixture save with two line-up heroes: the enter event loads the battle scene beside
// the colony. The tests record which forms were asked for, the occupy results and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Rng.h"
#include "engine/Scene.h"
#include "events/FightEvents.h"
#include "events/HeroFightEvents.h"
#include "events/SaveEvents.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameMgr.h"
#include "shell/scenes/FightScenes.h"
#include "support/GameHarness.h"

namespace battletest {

class OccupyGameTest : public harness::GameTest {
protected:
    void PrepareContent() {
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
        content->UseTestMainForms();
    }
    static Moru::GameMgr* World() { return engine::Query::FindComponent<Moru::GameMgr>(); }
    bool RunToStart() { return RunToColonyStart(3000); }
    void Restart() {
        Relaunch();
        engine::Rng::Seed(11);
        Boot();
        ASSERT_TRUE(RunToStart());
        Listen();
    }
    // The first start writes the fixture save: two line-up heroes (the ranged 10101 and
    // the melee 20101), the occupy record at the stage's first level.
    void StartFromFixtureSave(int stageId = 1) {
        PrepareContent();
        BeforeBoot();
        Boot();
        ASSERT_TRUE(RunToStart());
        auto& roster = Moru::SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
        int serial = 100;
        for (auto [id, kind] : {std::pair{10101, Moru::SpecialAntType::RemoteTank},
                                std::pair{20101, Moru::SpecialAntType::ShortTank}}) {
            auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
            info->Id = id;
            info->serialId = ++serial;
            info->lv = 5;
            info->antType = kind;
            info->isFightLst = true;
            info->HP = Moru::IdleNum(500.f, 0);
            info->ATK = Moru::IdleNum(40.f, 0);
            info->DEF = Moru::IdleNum(10.f, 0);
            roster.push_back(info);
        }
        auto& occupy = Moru::SavePlayerMgr::Instance().SaveData()->occupyData;
        occupy.stageId = stageId;
        occupy.smallLevel = 0;
        Restart();
    }
    // Content the test writes over the copy before the first start.
    virtual void BeforeBoot() {}
    void Listen() {
        auto* events = framework::Svc<framework::EventPool>();
        auto ask = [this](auto& e) { asks.push_back(framework::SceneService::SceneNameOf(e.assetName)); };
        events->Subscribe<framework::OpenUIFormSuccessEventArgs>(ask);
        events->Subscribe<framework::OpenUIFormFailureEventArgs>(ask);
        events->Subscribe<Moru::OccupyFightEventArgs>([this](Moru::OccupyFightEventArgs& o) {
            results.push_back({o.level, o.smalllevel, o.fightState});
        });
        events->Subscribe<Moru::SaveEventArgs>([this](Moru::SaveEventArgs&) { ++saves; });
    }
    bool Asked(const std::string& form) const {
        return std::find(asks.begin(), asks.end(), form) != asks.end();
    }
    static void Enter(Moru::SceneType kind) {
        Moru::FightScenes::Enter(framework::EventMode::Now, nullptr, kind);
    }
    static Moru::SaveOccupyData& Occupy() { return Moru::SavePlayerMgr::Instance().SaveData()->occupyData; }
    static bool SceneLoaded(const std::string& scene) {
        return framework::Svc<framework::SceneService>()->IsLoaded("Assets/GameMain/Scenes/" + scene +
                                                                   ".scene");
    }

    std::vector<std::string> asks;
    std::vector<std::vector<int>> results;
    int saves = 0;
};

} // namespace battletest
