// The whole start-up on the game's content: launcher, every procedure, the colony scene
// with its systems, the autosave and a second start that reads the save back.
#include <algorithm>
#include <filesystem>

#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "framework/Base.h"
#include "framework/Config.h"
#include "framework/DataTable.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SaveBaseArchiveData.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;

class StartupChainTest : public GameTest {
protected:
    // The world scene of world 1, as the scene table names it.
    std::string WorldScene() const {
        return "Assets/GameMain/Scenes/" + content->CellOf("Scene", 1, 3) + ".scene";
    }
    void PrepareContent() {
        ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
        content->UseTestMainForms();
        content->AddSystems(WorldScene(), {"Test.ProbeSystem", "Test.QuickSystem"});
    }
    // Every frame: the current procedure when it changed.
    bool RunRecording(const std::function<bool()>& done, int maxFrames) {
        return RunUntil(
            [&] {
                std::string p = CurrentProcedure();
                if (!p.empty() && (procedures.empty() || procedures.back() != p)) procedures.push_back(p);
                return done();
            },
            maxFrames);
    }
    void RecordSaves() {
        framework::Svc<framework::EventPool>()->Subscribe<Moru::SaveEventArgs>(
            [this](Moru::SaveEventArgs&) { saves.push_back(engine::Time::time); });
    }
    static Moru::GameMgr* World() { return engine::Query::FindComponent<Moru::GameMgr>(); }
    static size_t IndexOf(const std::string& entry) {
        auto& j = Journal();
        return size_t(std::find(j.begin(), j.end(), entry) - j.begin());
    }

    std::vector<std::string> procedures;
    std::vector<float> saves;
};

TEST_F(StartupChainTest, ChainReachesTheColonyBuildsItsSystemsAutosavesAndStartsAgainFromTheSave) {
    PrepareContent();
    Boot();
    // The entry fills its accessors on its first frame, before the entrance runs.
    Frames(1);
    EXPECT_EQ(GameEntry::FilledCount(), 26);
    EXPECT_EQ(CurrentProcedure(), "ProcedureLaunch");
    RecordSaves();

    ASSERT_TRUE(RunRecording([] { return World() && World()->IsStarted(); }, 3000))
        << ::testing::PrintToString(Journal());
    const std::vector<std::string> chain = {
        "ProcedureLaunch", "ProcedureSplash",  "ProcedureInitResources", "ProcedureLoadConfig",
        "ProcedureLogin",  "ProcedurePreload", "ProcedureChangeScene",   "ProcedureLevel"};
    EXPECT_EQ(procedures, chain);

    // Configuration, every table and the dictionary.
    for (const auto& name : Moru::ProcedureLoadConfig::DataTableNames())
        EXPECT_TRUE(framework::Svc<framework::DataTableService>()->HasTable("DR" + name)) << name;
    EXPECT_GT(framework::Svc<framework::Config>()->Count(), 0);
    EXPECT_GT(framework::Svc<framework::Localization>()->Count(), 0);

    // Build of every system, then every Init once the last has loaded, then the delayed
    // starts once both main forms (lower first) are open.
    const size_t lastBuild = std::max(IndexOf("Probe.BuildScene"), IndexOf("Quick.BuildScene"));
    const size_t firstInit = std::min(IndexOf("Probe.Init"), IndexOf("Quick.Init"));
    ASSERT_LT(IndexOf("Probe.BuildScene"), IndexOf("Quick.BuildScene"));
    EXPECT_LT(lastBuild, IndexOf("Probe.Built"));
    EXPECT_LT(IndexOf("Probe.Built"), firstInit);
    EXPECT_LT(IndexOf("Probe.Init"), IndexOf("Quick.Init"));
    EXPECT_LT(IndexOf("form:low"), IndexOf("form:main"));
    const size_t firstDelay = std::min(IndexOf("Probe.DelayStart"), IndexOf("Quick.DelayStart"));
    EXPECT_LT(IndexOf("Quick.Init"), firstDelay);
    EXPECT_LT(IndexOf("form:main"), firstDelay);
    EXPECT_LT(IndexOf("Probe.DelayStart"), IndexOf("Quick.DelayStart"));
    EXPECT_LT(IndexOf("Quick.DelayStart"), Journal().size());
    EXPECT_TRUE(Moru::ArchiveMgr::Instance()->isInitFinish);

    // The first autosave comes 60 s of game time after the colony's manager began.
    const float started = World()->waitTime - World()->remainTime; // game time it has run
    const float begin = engine::Time::time - started;
    saves.clear();
    GameSeconds(59.5f - started);
    EXPECT_TRUE(saves.empty()) << "saved at " << saves.front() - begin;
    GameSeconds(1.f);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NEAR(saves[0] - begin, 60.f, 0.1f);

    // A paused game does not save, however long it waits.
    framework::Svc<framework::Base>()->SetGameSpeed(0.f);
    Frames(int(90.f / kStep));
    EXPECT_EQ(saves.size(), 1u);
    framework::Svc<framework::Base>()->SetGameSpeed(1.f);
    GameSeconds(60.f);
    EXPECT_EQ(saves.size(), 2u);

    const auto& first = *Moru::SavePlayerMgr::Instance().SaveData();
    const int logins = first.LoginCount;
    const float played = first.gameLength;
    EXPECT_EQ(logins, 1);
    EXPECT_GT(played, 119.f);

    // Quitting saves; the next start reads the tree back and counts one more login.
    Relaunch();
    Boot();
    ASSERT_TRUE(RunUntil([] { return World() && World()->IsSceneBuilt(); }, 3000));
    const auto& again = *Moru::SavePlayerMgr::Instance().SaveData();
    EXPECT_EQ(again.LoginCount, logins + 1);
    EXPECT_GE(again.gameLength, played);
}

// The main forms belong to the colony's own forms; until they exist the level asks for
// both, each open fails with its reason in the log, and the colony waits for them.
TEST_F(StartupChainTest, LevelAsksForBothMainFormsAndTheColonyWaitsWhileTheyCannotOpen) {
    ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    const std::string low = content->CellOf("UIForm", 101, 3), main = content->CellOf("UIForm", 100, 3);
    for (const auto& form : {low, main})
        std::filesystem::remove(content->Root() + "/Assets/GameMain/Prefabs/UI/" + form + ".prefab");
    content->AddSystems(WorldScene(), {"Test.QuickSystem"});
    Boot();
    ASSERT_TRUE(RunUntil([] { return World() && World()->IsSceneBuilt(); }, 3000));
    Frames(120);
    std::vector<std::string> forms;
    for (const auto& r : framework::Svc<framework::ResourceService>()->Requests())
        if (r.assetName.find("/Prefabs/UI/") != std::string::npos) forms.push_back(r.assetName);
    EXPECT_EQ(forms, (std::vector<std::string>{"Assets/GameMain/Prefabs/UI/" + low + ".prefab",
                                               "Assets/GameMain/Prefabs/UI/" + main + ".prefab"}));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "ProcedureLevel: UIMainLow failed to open"));
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "ProcedureLevel: UIMain failed to open"));
    EXPECT_EQ(CurrentProcedure(), "ProcedureLevel");
    EXPECT_FALSE(World()->IsStarted());
    EXPECT_LT(IndexOf("Quick.Init"), Journal().size());
    EXPECT_EQ(IndexOf("Quick.DelayStart"), Journal().size());
}

TEST_F(StartupChainTest, MalformedTableStopsTheStartUpWithItsNameOnTheLoadingView) {
    ASSERT_TRUE(content->CopyGameContent()) << "the game's content folder is missing";
    // An int cell that holds a fraction fails the whole table.
    content->Write("Assets/GameMain/DataTables/RoomHall.txt",
                   content->Read("Assets/GameMain/DataTables/RoomHall.txt") + "\t999\tbroken\t12.0\n");
    Boot();
    Frames(300);

    EXPECT_EQ(CurrentProcedure(), "ProcedureLoadConfig");
    auto* procedure =
        framework::Svc<framework::ProcedureManager>()->GetProcedure<Moru::ProcedureLoadConfig>();
    ASSERT_EQ(procedure->FailedLoads().size(), 1u);
    EXPECT_NE(procedure->FailedLoads()[0].find("RoomHall"), std::string::npos);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "DRRoomHall"));
    // The player sees why instead of a bar that stopped.
    auto* view = GameEntry::LoadUI()->uILoading.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->progressTxt.Get(), nullptr);
    EXPECT_NE(view->progressTxt->text().find("RoomHall"), std::string::npos) << view->progressTxt->text();
}

} // namespace
} // namespace shelltest
