// Moving between scenes: a world without a scene row, the world change after a rebirth,
// and a battle scene loaded beside the world and unloaded again.
#include <algorithm>

#include "core/Constant.h"
#include "engine/Scene.h"
#include "events/GameEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "framework/SceneService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/scenes/SceneExtension.h"
#include "shell/sound/SoundExtension.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;

class SceneChangeTest : public GameTest {
protected:
    // Null when the scene is not loaded or has no root of that name, so check the pointer before
    // using it.
    static engine::GameObject* Lighting(const std::string& sceneName) {
        auto* scene = engine::Scenes::Find(sceneName);
        if (!scene) return nullptr;
        for (auto* root : scene->Roots())
            if (root->name() == "Lighting") return root;
        return nullptr;
    }
    // Goes from the music's serial id to the agent playing it. Without an id, or when no agent is
    // found for it, the name is empty and fails the comparison with a music file.
    static std::string PlayingMusic() {
        auto id = Moru::SoundExtension::MusicSerialId();
        const auto* agent = id ? framework::Svc<framework::SoundService>()->FindPlaying(*id) : nullptr;
        return agent ? agent->SoundAssetName() : std::string();
    }
    // Fire queues the event for a later frame, so callers run frames before they look at the
    // result.
    static void ChangeWorld(Moru::SceneType kind) {
        framework::Svc<framework::EventPool>()->Fire(nullptr,
                                                     Moru::FightSceneChangeEventArgs::Create({}, kind));
    }
};

TEST_F(SceneChangeTest, WorldWithoutSceneRowLoadsNothingAndSaysWhy) {
    content->WriteSmallGame();
    Boot();
    Moru::SavePlayerMgr::Instance().SetWorldId(7);
    ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
    // Gives a load or a change of procedure that should not happen the time to show itself before
    // the checks below.
    Frames(30);
    EXPECT_EQ(CurrentProcedure(), "ProcedureChangeScene");
    EXPECT_TRUE(framework::Svc<framework::SceneService>()->LoadingSceneNames().empty());
    EXPECT_TRUE(framework::Svc<framework::SceneService>()->LoadedSceneNames().empty());
    EXPECT_FALSE(GameEntry::LoadUI()->uILoading.IsAlive()); // no view left waiting
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "scene 7 has no row"));
}

TEST_F(SceneChangeTest, WorldChangeClosesTheMainFormFirstAndOpensBothAgainInTheNewWorld) {
    StartSmallColony();
    // Drops the entries of the first world's opening, so the exact comparison below sees the
    // change alone: main closes before low, and low opens before main.
    Journal().clear();
    ChangeWorld(Moru::SceneType::World02);
    // form:main is the last entry expected, so once it appears the whole sequence is in the
    // journal.
    ASSERT_TRUE(RunUntil([] { return std::count(Journal().begin(), Journal().end(), "form:main") == 1; }));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"close:main", "close:low", "form:low", "form:main"}));
    EXPECT_EQ(framework::Svc<framework::SceneService>()->LoadedSceneNames(),
              std::vector<std::string>{"Assets/GameMain/Scenes/Level01_World2.scene"});
    EXPECT_EQ(CurrentProcedure(), "ProcedureLevel");
}

TEST_F(SceneChangeTest, WorldChangeToAKindWithoutSceneRowStaysInTheCurrentWorld) {
    StartSmallColony();
    Journal().clear();
    ChangeWorld(Moru::SceneType::World05);
    Frames(30);
    EXPECT_TRUE(Journal().empty()) << ::testing::PrintToString(Journal()); // nothing closed
    EXPECT_EQ(CurrentProcedure(), "ProcedureLevel");
    EXPECT_EQ(framework::Svc<framework::SceneService>()->LoadedSceneNames(),
              std::vector<std::string>{"Assets/GameMain/Scenes/Level01_World1.scene"});
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "World05"));
}

TEST_F(SceneChangeTest, BattleSceneSwitchesLightingAndMusicAndUnmutesTheMusicForGood) {
    StartSmallColony();
    // The default passed to GetBool is the opposite of the expected value, here and in the check
    // after the battle scene has loaded, so a missing key fails the test instead of passing it.
    ASSERT_TRUE(framework::Svc<framework::Setting>()->GetBool("Setting.MusicMuted", false));
    auto* world = Lighting("Level01_World1");
    ASSERT_NE(world, nullptr);

    Moru::SceneExtension::LoadScene(*framework::Svc<framework::SceneService>(), 50);
    // The world's light goes off within the call, before the battle scene has loaded. The world
    // scene stays loaded beside the battle, so the pointer taken above can be used to the end of
    // the test.
    EXPECT_FALSE(world->IsActiveSelf());
    ASSERT_TRUE(RunUntil([] {
        return framework::Svc<framework::SceneService>()->IsLoaded(
            "Assets/GameMain/Scenes/Level05-Boss.scene");
    }));
    Frames(2);
    EXPECT_EQ(engine::Scenes::Active()->name(), "Level05-Boss");
    EXPECT_FALSE(framework::Svc<framework::SoundService>()->Group("Music")->Mute());
    EXPECT_FALSE(framework::Svc<framework::Setting>()->GetBool("Setting.MusicMuted", true));
    EXPECT_EQ(PlayingMusic(), "Assets/GameMain/Music/battle.mp3");

    Moru::SceneExtension::UnloadScene(*framework::Svc<framework::SceneService>(), 50);
    ASSERT_TRUE(RunUntil([] {
        return !framework::Svc<framework::SceneService>()->IsLoaded(
            "Assets/GameMain/Scenes/Level05-Boss.scene");
    }));
    EXPECT_FALSE(world->IsActiveSelf()); // back 0.1 s after the unload
    // Twice the 0.1 s delay, which leaves room for the frame steps not adding up to exactly 0.1.
    GameSeconds(0.2f);
    EXPECT_TRUE(world->IsActiveSelf());
    Frames(2);
    EXPECT_EQ(PlayingMusic(), "Assets/GameMain/Music/colony.mp3");
}

} // namespace
} // namespace shelltest
