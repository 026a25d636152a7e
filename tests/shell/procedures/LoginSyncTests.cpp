// The game-server login and the one-way save sync of the start-up, against a loopback
// game server: a begun save goes up, a fresh install comes down, and whatever fails or
// never answers goes on with the local save.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/App.h"
#include "engine/Time.h"
#include "framework/Framework.h"
#include "engine/Prefs.h"
#include "save/FakeGameServer.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

class LoginSyncTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Device::uniqueId = "device-7";
    }
    void TearDown() override {
        engine::Device::uniqueId = "n/a";
        GameTest::TearDown();
    }
    // The small game, its configuration pointing at a game server on this port.
    void WriteGame(int port) {
        content->WriteSmallGame();
        content->Write("Assets/GameMain/Configs/DefaultConfig.txt",
                       "#\tDefaultConfig\n\tContentVersion\t\t1\n\tGameServerHost\t\t127.0.0.1\n"
                       "\tGameServerPort\t\t" +
                           std::to_string(port) + "\n\tGameServerKey\t\ttestkey\n");
        // The download lists as many worlds as the rebirth table has rows.
        content->Write("Assets/GameMain/DataTables/RebornReward.txt",
                       "#\tId\tComment\tAward01\tAward02\tAward03\tAward04\tAward05\tAward06\n"
                       "\t1\tworld 2\t412|5\t\t\t\t\t\n\t2\tworld 3\t412|5\t\t\t\t\t\n");
    }
    // The procedures passed through, in order, until the scene change.
    std::vector<std::string> RunToSceneChange() {
        std::vector<std::string> seen;
        RunServed([&] {
            const std::string p = CurrentProcedure();
            if (!p.empty() && (seen.empty() || seen.back() != p)) seen.push_back(p);
            return p == "ProcedureChangeScene";
        });
        return seen;
    }
    static std::vector<std::string> After(const std::vector<std::string>& seen, const std::string& from) {
        return {std::find(seen.begin(), seen.end(), from), seen.end()};
    }
    static Moru::SavePlayerData& Root() { return *Moru::SavePlayerMgr::Instance().SaveData(); }

    savetest::FakeGameServer server;
};

TEST_F(LoginSyncTest, ABegunSaveGoesUpAndAFreshInstallComesDownFromTheServer) {
    WriteGame(server.server.port);
    Boot();
    ASSERT_TRUE(RunToProcedure("ProcedureLoadConfig"));
    Root().newId = 4242;
    Root().saveGuideData.isStart = true;
    EXPECT_EQ(After(RunToSceneChange(), "ProcedureLogin"),
              (std::vector<std::string>{"ProcedureLogin", "ProcedureDataAsync", "ProcedurePreload",
                                        "ProcedureChangeScene"}));
    EXPECT_TRUE(log->Contains(">>>>>>>>>登录完成：True"));
    EXPECT_TRUE(log->Contains(">>>>>老玩家上传存档数据"));
    EXPECT_FALSE(log->Contains(">>>>>数据同步完成:")) << "the upload path logs no sync result";
    ASSERT_TRUE(RunServed([&] { return server.Stored("u-device-7") > 10; }, 300))
        << "the writes reach the server";

    // The same device on a new install: its guide never begun, so the server's copy wins.
    Relaunch();
    folders.UseFreshData();
    Boot();
    ASSERT_TRUE(RunToProcedure("ProcedureLoadConfig"));
    EXPECT_NE(Root().newId, 4242);
    EXPECT_EQ(After(RunToSceneChange(), "ProcedureLogin"),
              (std::vector<std::string>{"ProcedureLogin", "ProcedureDataAsync", "ProcedurePreload",
                                        "ProcedureChangeScene"}));
    EXPECT_TRUE(log->Contains(">>>>>开始加载存档数据"));
    EXPECT_TRUE(log->Contains(">>>>>数据同步完成:True"));
    EXPECT_EQ(Root().newId, 4242);
    EXPECT_TRUE(Root().saveGuideData.isStart);
}

TEST_F(LoginSyncTest, ARefusedLoginOrAFailedDownloadGoesOnWithTheLocalSave) {
    struct Case {
        const char* what;
        bool refuse;
        int readsLeft;
        const char* logged;
        bool synced;
    };
    for (const Case& c : {Case{"refused login", true, -1, ">>>>>>>>>登录完成：False", false},
                          Case{"no copy on the server", false, -1, ">>>>>数据同步完成:False", true},
                          Case{"a read fails after the root", false, 1, ">>>>>数据同步完成:False", true}}) {
        SCOPED_TRACE(c.what);
        if (c.readsLeft >= 0) {
            // A copy is there to be read; the second read of it fails.
            nlohmann::json root = nlohmann::json::parse(R"({"newId":99})");
            server.store["u-device-7"]["SavePlayerData/SavePlayerData"] = root;
        }
        server.refuse = c.refuse;
        server.readsLeft = c.readsLeft;
        WriteGame(server.server.port);
        Boot();
        ASSERT_TRUE(RunToProcedure("ProcedureLoadConfig"));
        Root().newId = 17;
        const std::vector<std::string> seen = After(RunToSceneChange(), "ProcedureLogin");
        EXPECT_EQ(seen.back(), "ProcedureChangeScene");
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "ProcedureDataAsync"), c.synced ? 1 : 0);
        EXPECT_TRUE(log->Contains(c.logged));
        EXPECT_EQ(Root().newId, 17) << "the local tree stays";
        Relaunch();
        folders.UseFreshData();
        server.store.clear();
        log->Clear();
    }
}

TEST_F(LoginSyncTest, ALoginThatNeverAnswersTimesOutAndStartUpGoesOn) {
    std::atomic<bool> release = false;
    LoopbackServer silent;
    silent.server.Post("/login", [&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 400 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content(R"({"ok":true,"token":"t","userId":"u","username":"p"})", "application/json");
    });
    WriteGame(silent.port);
    Boot();
    ASSERT_TRUE(RunToProcedure("ProcedureLogin"));
    const float entered = engine::Time::unscaledTime;
    ASSERT_TRUE(RunToProcedure("ProcedurePreload", 600));
    EXPECT_NEAR(engine::Time::unscaledTime - entered, 10.f, 0.5f);
    EXPECT_TRUE(log->Contains("the login timed out"));
    // The answer arrives after the procedure has gone: it moves nothing.
    release = true;
    ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
    Frames(30);
    EXPECT_NE(CurrentProcedure(), "ProcedureDataAsync");
}

} // namespace
} // namespace shelltest
