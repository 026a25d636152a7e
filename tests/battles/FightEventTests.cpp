// Entering and leaving a battle: entering loads the battle scene, leaving saves the game
// before anyone hears of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battles/BattleTestSupport.h"
#include "events/FightEvents.h"
#include "events/SaveEvents.h"
#include "framework/SceneService.h"
#include "shell/GameEntry.h"
#include "shell/scenes/FightScenes.h"
#include "tables/rows/ShellRows.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::SceneType;

class FightEventTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        scenes = &fw->Add<framework::SceneService>();
        Moru::GameEntry::SetDataTable(tables);
        Moru::GameEntry::SetScene(scenes);
        // Two rows of kind Boss: the first in table order is the one loaded.
        Fill<Moru::Rows::DRScene>({
            combattest::Row(1, {"World", "1", "World01", "1", "1000001"}),
            combattest::Row(50, {"Level05-Boss", "2", "Boss", "4", ""}),
            combattest::Row(51, {"Level05-Boss2", "2", "Boss", "4", ""}),
            combattest::Row(11, {"Level03-Occupy", "2", "Occupy", "3", ""}),
        });
    }
    void TearDown() override {
        Moru::GameEntry::ClearAll();
        BattleTest::TearDown();
    }
    std::vector<std::string> Loading() const { return scenes->LoadingSceneNames(); }
    framework::SceneService* scenes = nullptr;
};

TEST_F(FightEventTest, EnteringLoadsTheFirstSceneOfItsKindAndCarriesABoxedNest) {
    struct Case {
        SceneType kind;
        framework::UserData userData;
        std::vector<std::string> loading;
        int nestPosId;
    };
    const std::string boss = "Assets/GameMain/Scenes/Level05-Boss.scene";
    // The pooled instance is reused, so a nest stays from the case before unless an int
    // replaces it.
    const std::vector<Case> cases = {
        {SceneType::Boss, 7, {boss}, 7},
        {SceneType::None, {}, {}, 7},
        {SceneType::ForestAnt, std::string("9"), {}, 7},
        {SceneType::None, 3, {}, 3},
    };
    SceneType heardKind = SceneType::World01;
    int heardNest = -1;
    events->Subscribe<Moru::EnterFightEventArgs>([&](Moru::EnterFightEventArgs& e) {
        heardKind = e.sceneType;
        heardNest = e.nestPosId;
    });
    for (const Case& c : cases) {
        heardKind = SceneType::World01; // a kind no case enters: each case must be heard
        heardNest = -1;
        ASSERT_TRUE(Moru::FightScenes::Enter(framework::EventMode::Now, nullptr, c.kind, c.userData));
        EXPECT_EQ(Loading(), c.loading) << int(c.kind);
        EXPECT_EQ(heardKind, c.kind);
        EXPECT_EQ(heardNest, c.nestPosId) << int(c.kind);
        Frames(3);
        for (const auto& name : scenes->LoadedSceneNames())
            scenes->UnloadScene(name);
        Frames(2);
    }
}

TEST_F(FightEventTest, LeavingSavesBeforeAnyoneHearsIt) {
    std::vector<std::string> journal;
    events->Subscribe<Moru::SaveEventArgs>([&](Moru::SaveEventArgs&) { journal.push_back("save"); });
    events->Subscribe<Moru::ExitFightSceneEventArgs>([&](Moru::ExitFightSceneEventArgs& e) {
        journal.push_back("exit " + std::to_string(int(e.winCampType)));
    });
    ASSERT_TRUE(Moru::FightScenes::Leave(framework::EventMode::Queued, this, CampType::Enemy));
    EXPECT_EQ(journal, std::vector<std::string>{"save"});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"save", "exit 2"}));
}

} // namespace
} // namespace battletest
