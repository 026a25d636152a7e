#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "engine/App.h"
#include "engine/Prefs.h"
#include "framework/Config.h"
#include "framework/LoopbackServer.h"
#include "framework/WebRequest.h"
#include "save/archive/CloudRecordSink.h"
#include "save/cloud/GameServerClient.h"

namespace savetest {
namespace {

using Json = nlohmann::json;
using Moru::GameServerClient;

// A game server in our JSON format on 127.0.0.1: device logins make one user per device
// id, storage objects are kept per user. Test switches refuse logins or garble answers.
class FakeGameServer {
public:
    FakeGameServer() {
        server.server.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            Json in = Json::parse(req.body);
            ++logins;
            if (in.value("serverKey", "") != "testkey" || refuse) {
                res.set_content(R"({"ok":false,"code":401,"message":"refused"})", "application/json");
                return;
            }
            if (garble) {
                res.set_content(R"({"ok":true,"token":)", "application/json");
                return;
            }
            const std::string device = in.value("id", "");
            devices.push_back(device);
            res.set_content(Json{{"ok", true},
                                 {"token", "tok-" + device},
                                 {"userId", "u-" + device},
                                 {"username", "player"}}
                                .dump(),
                            "application/json");
        });
        server.server.Post("/storage/write", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            Json in = Json::parse(req.body);
            const std::string user = User(in);
            for (const Json& o : in["objects"])
                store[user][o["collection"].get<std::string>() + "/" + o["key"].get<std::string>()] =
                    o["value"];
            res.set_content(R"({"ok":true})", "application/json");
        });
        server.server.Post("/storage/read", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            Json in = Json::parse(req.body);
            if (refuse) {
                res.set_content(R"({"ok":false,"code":500,"message":"broken"})", "application/json");
                return;
            }
            Json out = {{"ok", true}, {"objects", Json::array()}};
            for (const Json& id : in["ids"]) {
                readUsers.push_back(id["userId"]);
                auto& objects = store[User(in)];
                auto it =
                    objects.find(id["collection"].get<std::string>() + "/" + id["key"].get<std::string>());
                if (it != objects.end())
                    out["objects"].push_back(
                        {{"collection", id["collection"]}, {"key", id["key"]}, {"value", it->second}});
            }
            res.set_content(out.dump(), "application/json");
        });
    }
    std::string User(const Json& in) {
        std::string token = in.value("token", "");
        return token.rfind("tok-", 0) == 0 ? "u-" + token.substr(4) : "";
    }
    size_t Stored(const std::string& user) {
        std::lock_guard lock(mutex);
        return store[user].size();
    }

    std::mutex mutex; // the handlers run on the server's threads

    LoopbackServer server;
    std::map<std::string, std::map<std::string, Json>> store;
    std::vector<std::string> devices;
    std::vector<std::string> readUsers;
    int logins = 0;
    bool refuse = false, garble = false;
};

class GameServerClientTest : public PlatformGame {
protected:
    void SetUp() override {
        PlatformGame::SetUp();
        engine::App::SetDataDir(dir.Path());
        auto* fw = framework::Framework::Instance();
        config = &fw->Add<framework::Config>();
        web = &fw->Add<framework::WebRequest>();
        config->AddConfig("GameServerHost", "127.0.0.1");
        config->AddConfig("GameServerPort", std::to_string(server.server.port));
        config->AddConfig("GameServerKey", "testkey");
        engine::Device::uniqueId = "device-1";
        client = GameServerClient::Instance();
    }
    void TearDown() override {
        engine::Device::uniqueId = "n/a";
        engine::Prefs::DeleteAll();
        Moru::CloudRecordSink::Install(nullptr);
        PlatformGame::TearDown();
    }
    // Frames, each after the transfers started so far have ended.
    bool RunUntilServed(const std::function<bool()>& done) {
        for (int i = 0; i < 60 && !done(); ++i) {
            web->WaitForWorkerForTests();
            runtime->RunFrames(1);
        }
        return done();
    }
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
    EXPECT_TRUE(Moru::CloudRecordSink::Write("SavePlayerData", "", R"({"money":5})"));
    ASSERT_TRUE(RunUntilServed([&] { return server.Stored("u-device-1") > 0; }));

    auto read = Await(client->ReadStorageFromServer({{"SavePlayerData", "SavePlayerData", "someone-else"}}));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].value, std::optional<std::string>(R"({"money":5})"));
    EXPECT_EQ(server.readUsers, std::vector<std::string>{"u-device-1"})
        << "the session's user, not the caller's";
}

TEST_F(GameServerClientTest, ARefusedOrGarbledLoginIsNoLoginAndKeepsTheFirstSession) {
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
    EXPECT_EQ(Await(client->ReadStorageFromServer({{"SavePlayerData", "SavePlayerData", ""}})), std::nullopt)
        << "an error answer reads as none, not as an empty list";
}

TEST_F(GameServerClientTest, TheDeviceIdIsKeptAndAnUnknownDeviceGetsOneGuidForEver) {
    engine::Prefs::SetString("deviceId", "stored-id");
    ASSERT_TRUE(Await(client->LoginServer()));
    engine::Prefs::DeleteKey("deviceId");
    engine::Device::uniqueId = "n/a";
    ASSERT_TRUE(Await(client->LoginServer()));
    ASSERT_TRUE(Await(client->LoginServer()));
    ASSERT_EQ(server.devices.size(), 3u);
    EXPECT_EQ(server.devices[0], "stored-id");
    EXPECT_EQ(server.devices[1].size(), 36u);
    EXPECT_NE(server.devices[1], "n/a");
    EXPECT_EQ(server.devices[2], server.devices[1]);
}

TEST_F(GameServerClientTest, WithNoHostEveryCallFailsSoftlyOnALaterFrame) {
    config->Remove("GameServerHost");
    auto login = client->LoginServer();
    EXPECT_FALSE(login.IsCompleted());
    EXPECT_FALSE(Await(login));
    EXPECT_EQ(server.logins, 0);
    EXPECT_FALSE(Moru::CloudRecordSink::Write("SavePlayerData", "", "{}"));
}

} // namespace
} // namespace savetest
