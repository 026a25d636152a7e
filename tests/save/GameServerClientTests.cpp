/*
 * Runs the game server client and the cloud copy of the save tree against the local
 * FakeGameServer. Calls return tasks that end only while frames run, so tests wait by turns for
 * the transfer worker and for a frame. The first fixture sets up the configuration and the device
 * id and covers login, session and storage calls. The second adds tables and a login, uploads a
 * filled save tree, puts an empty one in its place and downloads again, with failure cases that
 * must leave the local tree as it was.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeGameServer.h"
#include "PlatformTestSupport.h"
#include "SaveTablesFixture.h"
#include "engine/App.h"
#include "engine/DebugGui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Prefs.h"
#include "framework/Config.h"
#include "framework/WebRequest.h"
#include "save/archive/CloudRecordSink.h"
#include "save/cloud/ClientSaveDataMgr.h"
#include "save/cloud/GameServerClient.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/rows/ProductionRows.h"

namespace savetest {
namespace {

using Json = nlohmann::json;
using Moru::GameServerClient;

class GameServerClientTest : public PlatformGame {
protected:
    void SetUp() override {
        PlatformGame::SetUp();
        engine::App::SetDataDir(dir.Path());
        auto* fw = framework::Framework::Instance();
        config = &fw->Add<framework::Config>();
        web = &fw->Add<framework::WebRequest>();
        config->AddConfig("GameServerHost", "127.0.0.1");
        // The port comes from the running server, so it has to be read here and cannot be a
        // constant.
        config->AddConfig("GameServerPort", std::to_string(server.server.port));
        config->AddConfig("GameServerKey", "testkey");
        // Set before any login, because the id ends up in the token and user id: "device-1" gives
        // "tok-device-1" and "u-device-1".
        engine::Device::uniqueId = "device-1";
        client = GameServerClient::Instance();
    }
    void TearDown() override {
        // Device id, prefs and sink are shared by the whole process and would reach the next test.
        // A login makes the sink accept writes, so the sink is removed before the game is torn
        // down.
        engine::Device::uniqueId = "n/a";
        engine::Prefs::DeleteAll();
        Moru::CloudRecordSink::Install(nullptr);
        PlatformGame::TearDown();
    }
    // Frames, each after the transfers started so far have ended.
    bool RunUntilServed(const std::function<bool()>& done) {
        // Checks the condition before each round, for at most 60 rounds. Waiting for the worker
        // first means that the limit counts frames and does not depend on how fast a transfer is.
        for (int i = 0; i < 60 && !done(); ++i) {
            web->WaitForWorkerForTests();
            runtime->RunFrames(1);
        }
        return done();
    }
    // For tasks that are expected to end normally. Where a fault is expected, a test uses
    // RunUntilServed and looks at IsFaulted, without asking for the result.
    template <class T> T Await(const platform::Task<T>& task) {
        EXPECT_TRUE(RunUntilServed([&] { return task.IsCompleted(); })) << "the call never ended";
        return task.Result();
    }

    FakeGameServer server;
    framework::Config* config = nullptr;
    framework::WebRequest* web = nullptr;
    GameServerClient* client = nullptr;
};

TEST_F(GameServerClientTest, ALoginKeepsItsSessionAndTheManagersWritesReachTheServer) {
    EXPECT_FALSE(Moru::CloudRecordSink::Write("SavePlayerData", "", "{}")) << "offline before a login";
    ASSERT_TRUE(Await(client->LoginServer()));
    ASSERT_TRUE(client->session());
    EXPECT_EQ(client->session()->userId, "u-device-1");
    // The key is empty, yet the read below finds the object under "SavePlayerData": an empty key
    // stands for the collection's name.
    EXPECT_TRUE(Moru::CloudRecordSink::Write("SavePlayerData", "", R"({"money":5})"));
    ASSERT_TRUE(RunUntilServed([&] { return server.Stored("u-device-1") > 0; }));

    // The third value names another user on purpose; the client must send its session's user in
    // its place.
    auto read = Await(client->ReadStorageFromServer({{"SavePlayerData", "SavePlayerData", "someone-else"}}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].value, std::optional<std::string>(R"({"money":5})"));
    EXPECT_EQ(server.readUsers, std::vector<std::string>{"u-device-1"})
        << "the session's user, not the caller's";
}

TEST_F(GameServerClientTest, ARefusedOrGarbledLoginIsNoLoginAndKeepsTheFirstSession) {
    // A good login comes first, so that there is a session which the failed ones could damage.
    ASSERT_TRUE(Await(client->LoginServer()));
    for (bool garbled : {false, true}) {
        server.refuse = !garbled;
        server.garble = garbled;
        EXPECT_FALSE(Await(client->LoginServer())) << (garbled ? "garbled" : "refused");
        ASSERT_TRUE(client->session());
        EXPECT_EQ(client->session()->token, "tok-device-1");
    }
    server.garble = false;
    server.refuse = true;
    // The session is still there, so the request does reach the server and the refusal comes from
    // its answer.
    EXPECT_EQ(Await(client->ReadStorageFromServer({{"SavePlayerData", "SavePlayerData", ""}})), std::nullopt)
        << "an error answer reads as none, not as an empty list";
}

TEST_F(GameServerClientTest, TheDeviceIdIsKeptAndAnUnknownDeviceGetsOneGuidForEver) {
    // A stored id wins over the device's own: "device-1" is set at this point but is not sent.
    engine::Prefs::SetString("deviceId", "stored-id");
    ASSERT_TRUE(Await(client->LoginServer()));
    engine::Prefs::DeleteKey("deviceId");
    // With the stored id gone and the device unknown, the client has to make an id. The second of
    // the two logins shows that it was kept.
    engine::Device::uniqueId = "n/a";
    ASSERT_TRUE(Await(client->LoginServer()));
    ASSERT_TRUE(Await(client->LoginServer()));
    ASSERT_EQ(server.devices.size(), 3u);
    EXPECT_EQ(server.devices[0], "stored-id");
    // 36 characters is the usual text form of a GUID: 32 hex digits and four hyphens.
    EXPECT_EQ(server.devices[1].size(), 36u);
    EXPECT_NE(server.devices[1], "n/a");
    EXPECT_EQ(server.devices[2], server.devices[1]);
}

TEST_F(GameServerClientTest, WithNoHostEveryCallFailsSoftlyOnALaterFrame) {
    config->Remove("GameServerHost");
    auto login = client->LoginServer();
    // Even a failure that needs no transfer must not end inside the call; the task completes in a
    // later frame.
    EXPECT_FALSE(login.IsCompleted());
    EXPECT_FALSE(Await(login));
    // No request went out at all, so the failure was decided on the client.
    EXPECT_EQ(server.logins, 0);
    EXPECT_FALSE(Moru::CloudRecordSink::Write("SavePlayerData", "", "{}"));
}

// The cloud copy over a logged-in client, with a hero table of two rows and two worlds.
class CloudCopyTest : public GameServerClientTest {
protected:
    void SetUp() override {
        GameServerClientTest::SetUp();
        auto& tables = framework::Framework::Instance()->Add<framework::DataTableService>();
        Moru::DataRowClasses::RegisterAll();
        harness::FillTable<Moru::Rows::DRSpecialAnt>(tables, HeroRow(100, "8") + HeroRow(200, "8"));
        harness::FillTable<Moru::Rows::DRRebornReward>(
            tables, harness::Lines({harness::Row(1, {"412|50", "401|7", "", "", "", ""}),
                                    harness::Row(2, {"412|50", "401|7", "", "", "", ""})}));
        // The tables are filled before the reset, so managers created from here on find their
        // rows. The login comes last.
        Moru::ResetSingletonsForTests();
        ASSERT_TRUE(Await(client->LoginServer()));
    }
    // A tree with a hero, a second world, a mine, a task node and a changed work-ant room.
    void FillAndUpload() {
        // Called for its effect: the current world is dereferenced below, so it has to exist in
        // the tree by then.
        Moru::SaveWorldMgr::Instance();
        Moru::SavePlayerData& root = Root();
        root.newId = 4242;
        auto hero = std::make_shared<Moru::SaveSpecialAntInfo>();
        hero->Id = 200;
        root.specialAntData.antInfoList.push_back(hero);
        // A world that is not the current one, there to show that the upload leaves it out.
        auto other = std::make_shared<Moru::SaveWorldData>();
        other->Id = root.curWorldId + 1;
        root.saveWorldDatas[other->Id] = other;
        Moru::SaveWorldData& world = *root.saveWorldDatas[root.curWorldId];
        auto mine = std::make_shared<Moru::SaveRoomMineData>();
        mine->Id = 7;
        world.saveMineRoomDatas[Moru::RoomType::Mine3_Poison] = mine;
        world.roomAntWorkData.carryCapacity = 3.f;
        Moru::SaveTaskMgr::Instance().GetTaskData(Moru::TaskType::MainTask).curNodeId = 5;

        Await(Moru::ClientSaveDataMgr::Instance().SendAllToServer());
        // Waits on the server's own count, so a test goes on only when the writes have arrived and
        // not merely been sent.
        ASSERT_TRUE(RunUntilServed([&] { return server.Stored("u-device-1") >= UploadedObjects; }));
    }
    // A new install's empty tree, as the archive and the player manager hold it.
    std::shared_ptr<Moru::SavePlayerData> FreshTree() {
        auto fresh = std::make_shared<Moru::SavePlayerData>();
        Archive().SetSaveData(fresh);
        // Both holders must get the same object, otherwise one of them would still show the old
        // values.
        Moru::SavePlayerMgr::Instance().SetSaveData(fresh);
        return fresh;
    }
    // Root, 11 player records, the hero, the world, 6 rooms, the one mine, 6 world records, 3 tasks.
    static constexpr size_t UploadedObjects = 30;
};

TEST_F(CloudCopyTest, TheWholeTreeGoesUpAndComesBackIntoAFreshInstall) {
    FillAndUpload();
    // Drops the local values, so what is found after the download can only come from the server.
    FreshTree();
    ASSERT_TRUE(Await(Moru::ClientSaveDataMgr::Instance().LoadAllFromServer()));

    Moru::SavePlayerData& root = Root();
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().SaveData().get(), &root) << "both holders see the new tree";
    EXPECT_EQ(root.newId, 4242);
    ASSERT_EQ(root.specialAntData.antInfoList.size(), 1u) << "the container keeps the listed heroes";
    EXPECT_EQ(root.specialAntData.antInfoList[0]->Id, 200);
    // FillAndUpload made two worlds, and the second one must not come back.
    ASSERT_EQ(root.saveWorldDatas.size(), 1u) << "only the current world goes up";
    Moru::SaveWorldData& world = *root.saveWorldDatas[root.curWorldId];
    const auto* mine = world.saveMineRoomDatas.TryGet(Moru::RoomType::Mine3_Poison);
    ASSERT_TRUE(mine && *mine);
    EXPECT_EQ((*mine)->Id, 7);
    // 3 was uploaded; 1 is what a new record holds.
    EXPECT_EQ(world.roomAntWorkData.carryCapacity, 1.f) << "written, never read back";
    ASSERT_TRUE(world.taskDataDic.contains(Moru::TaskType::MainTask));
    EXPECT_EQ(world.taskDataDic[Moru::TaskType::MainTask]->curNodeId, 5);
}

TEST_F(CloudCopyTest, AFailedOrUnparsableDownloadLeavesTheLocalTree) {
    FillAndUpload();
    struct Case {
        const char* what;
        int readsLeft;
        const char* guideText;
    };
    // In the first case two reads are answered and the third fails. In the second every read is
    // answered, but one record's JSON is cut off.
    for (const Case& c : {Case{"a batch read fails after the lists", 2, nullptr},
                          Case{"a record does not parse", -1, "{\"isStart\":"}}) {
        SCOPED_TRACE(c.what);
        server.readsLeft = c.readsLeft;
        if (c.guideText) {
            // The lock ends with this block. Held any longer, it would block the handlers that the
            // download needs.
            std::lock_guard lock(server.mutex);
            server.store["u-device-1"]["SaveGuideData/SaveGuideData"] = c.guideText;
        }
        auto local = FreshTree();
        local->newId = 1;
        auto download = Moru::ClientSaveDataMgr::Instance().LoadAllFromServer();
        ASSERT_TRUE(RunUntilServed([&] { return download.IsCompleted(); }));
        EXPECT_TRUE(download.IsFaulted());
        // Compares pointers: the same object must still be in place, not an equal copy.
        EXPECT_EQ(Archive().SaveData(), local);
        EXPECT_EQ(Moru::SavePlayerMgr::Instance().SaveData(), local);
        EXPECT_EQ(local->newId, 1);
    }
}

TEST_F(CloudCopyTest, NoCopyOnTheServerGivesFalseAndKeepsTheLocalTree) {
    auto local = Archive().SaveData();
    // The client is logged in but nothing was uploaded. That is a normal false, unlike the faulted
    // task of a failed download.
    EXPECT_FALSE(Await(Moru::ClientSaveDataMgr::Instance().LoadAllFromServer()));
    EXPECT_EQ(Archive().SaveData(), local);
}

#if ANT_DEVELOPER_TOOLS
// The developer panel drives the same client: log in, upload the tree, read the sample
// objects and the list, each from its overlay button.
TEST_F(CloudCopyTest, TheDeveloperPanelsButtonsLogInUploadAndReadBack) {
    engine::LogCapture log;
    engine::DebugGui::SetEnabled(true);
    // Button positions are given from the top while input counts from the bottom, hence the
    // subtraction. The tap is set for the next frame, and three frames are run so that it is
    // handled before the test goes on.
    const auto tap = [&](float yFromTop) {
        engine::Input::Script().Tap(engine::Time::frame + 1,
                                    {175.f, float(engine::Screen::Height()) - yFromTop});
        runtime->RunFrames(3);
    };
    // SetUp has already logged in once, so only the increase counts.
    const int before = server.logins;
    tap(230.f); // "连接服务器"
    EXPECT_TRUE(RunUntilServed([&] { return server.logins == before + 1; }));
    tap(330.f); // "存 档"
    EXPECT_TRUE(RunUntilServed([&] { return server.Stored("u-device-1") > 0; }));
    tap(430.f); // "读 档"
    EXPECT_TRUE(RunUntilServed([&] { return log.Contains(">>>>>>>>>>readResult:"); }));
    EXPECT_FALSE(log.Contains("does not read"));
    tap(530.f); // "读列表"
    const auto reads = [&] {
        return std::count_if(log.Entries().begin(), log.Entries().end(), [](const engine::LogEntry& e) {
            return e.message.find(">>>>>>>>>>readResult:") != std::string::npos;
        });
    };
    // The single read left one such entry and the list adds the second. The entries are counted
    // again in each round.
    EXPECT_TRUE(RunUntilServed([&] { return reads() == 2; }));
    // The panel's switch is global, so it is turned off for the tests that follow.
    engine::DebugGui::SetEnabled(false);
}
#endif

} // namespace
} // namespace savetest
