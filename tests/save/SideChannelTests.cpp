// The side channel: its request text and reply format, the message bus, the login chain
// against loopback servers in the wire format, and the analytics events behind it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FakeSideChannel.h"
#include "PlatformTestSupport.h"
#include "engine/App.h"
#include "framework/Config.h"
#include "framework/WebRequest.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/log/MoruDebug.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "save/sidechannel/GameRecord.h"
#include "save/sidechannel/MessageManager.h"
#include "save/sidechannel/SideChannelMain.h"

namespace savetest {
namespace {

using Moru::NetworkManager;
using Moru::NetworkProcess;
using Moru::SideChannelMain;
using platform::SideChannelTransport;
using platform::SideParams;
using Fake = FakeSideChannel;
namespace Bus = Moru::Core::Message;

// ---- wire format ----

TEST(SideChannelWire, TheRequestTextKeepsTheActionsOrderAndLeavesNullTextsOut) {
    // The action found by its number supplies the names, spelling and order of the fields, so
    // FindAction must not return null before it is dereferenced below.
    const platform::SideAction* login = Moru::SideChannelLink::FindAction(21004);
    ASSERT_NE(login, nullptr);
    // The order of the Set calls does not matter: Pid and Pwd are set before MobileType here, yet
    // MobileType comes first in the text.
    SideParams params;
    params.Set("pid", std::string("P 1&x"));  // any case reaches the field
    params.Set("Pwd", std::string());         // empty: its name stays
    params.Set("DeviceID", std::monostate()); // null: no trace
    params.Set("MobileType", int64_t(1));
    // The action has no field of this name, so the value is dropped without an error.
    params.Set("Unlisted", std::string("never sent"));
    // The 3 becomes MsgId. The space and the ampersand in the Pid value turn into %20 and %26, so
    // the value cannot be read as the start of another pair. Numbers that were not set, such as
    // GameType, are still written, as 0.
    EXPECT_EQ(SideChannelTransport::RequestText(3, *login, params),
              "MsgId=3&Sid=&Uid=0&St=&actionId=21004&MobileType=1&Pid=P%201%26x&Pwd=&GameType=0&ScreenX=0&"
              "ScreenY=0");
}

// Builds one well-formed registration reply and damages it in several ways. Each damaged form must
// give an empty result instead of a partly filled body, and the whole one must decode.
TEST(SideChannelWire, ARepliesLengthsMustHoldTogetherBeforeAnythingIsRead) {
    const platform::SideAction* regist = Moru::SideChannelLink::FindAction(21002);
    ASSERT_NE(regist, nullptr);
    const std::string body = Fake::Text("P-1") + Fake::Text("pw") + Fake::Text("http://b") + Fake::Text("NL");
    const std::string good = Fake::Reply(0, 1, 21002, body);
    std::string longer = good;
    // The first byte carries the low part of the declared total length. Raising it by one claims a
    // byte that is not there. This works while size + 1 fits in one byte, so the sample body has
    // to stay short.
    longer[0] = char(good.size() + 1);
    // The outer length is right here and the text inside is wrong: it claims 0x7fffff00 bytes and
    // three follow. The number is close to the 32-bit limit, so adding an offset of 256 to it in
    // an int would overflow; a check has to compare it with the bytes left instead.
    std::string hugeText = Fake::Reply(0, 1, 21002, Fake::Int(0x7fffff00) + "abc");
    struct Case {
        const char* what;
        std::string bytes;
        bool decoded;
    };
    for (const Case& c :
         {Case{"whole", good, true}, Case{"length says one more", longer, false},
          Case{"cut short", good.substr(0, good.size() - 1), false},
          Case{"a text longer than what is left", hugeText, false},
          Case{"over the cap", std::string(SideChannelTransport::MaxReplyBytes + 1, '\0'), false},
          Case{"three bytes", "abc", false}, Case{"empty", "", false}}) {
        SCOPED_TRACE(c.what);
        auto reply = SideChannelTransport::DecodeReply(c.bytes, *regist);
        // ASSERT ends the whole test at the first wrong case, and SCOPED_TRACE above adds the name
        // of that case to the message.
        ASSERT_EQ(reply.has_value(), c.decoded);
        if (!reply) continue;
        EXPECT_EQ(reply->actionId, 21002);
        // Field names are found whatever their case: _PASSPORTID here and _passportId further down
        // reach the same field.
        EXPECT_EQ(reply->body.Text("_PASSPORTID"), "P-1");
        EXPECT_EQ(reply->body.Text("_serverIP"), "http://b");
    }
    // Fields past the end read as empty; a negative count is the empty text.
    auto shortBody = SideChannelTransport::DecodeReply(Fake::Reply(0, 1, 21002, Fake::Int(-5)), *regist);
    // A body that ends early is accepted, unlike a length that overruns it, because the outer
    // length still matches the bytes received.
    ASSERT_TRUE(shortBody);
    EXPECT_EQ(shortBody->body.Text("_passportId"), "");
    EXPECT_EQ(shortBody->body.Text("_ipContryName"), "");
}

// Origin gives scheme and host in lower case without port, path or query, and an empty text for an
// address with a user part, without a scheme or with a scheme other than http and https. The
// password may go out over https, or over plain http when the host is the loopback address.
TEST(SideChannelWire, OriginsAndWhereThePasswordMayGo) {
    struct Case {
        const char* address;
        const char* origin;
        bool password;
    };
    for (const Case& c : {Case{"https://Side.Example.org:8443/main?x", "https://side.example.org", true},
                          Case{"http://side.example.org/main", "http://side.example.org", false},
                          Case{"http://127.0.0.1:8080/branch", "http://127.0.0.1", true},
                          Case{"http://user@evil.org/", "", false}, Case{"side.example.org", "", false},
                          Case{"ftp://side.example.org/", "", false}}) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(SideChannelTransport::Origin(c.address), c.origin);
        EXPECT_EQ(Moru::SideChannelConfig::MaySendPassword(c.address), c.password);
    }
}

// ---- message bus ----

struct Receiver : Bus::IBindable {
    // One entry per call, as method name and arg1, for example "first:1".
    std::vector<std::string> heard;
    // Optional hook that runs inside a dispatch, so a test can change the bus while it is
    // delivering.
    std::function<void()> during;
    std::vector<Bus::MessageBinding> MessageBindings() override {
        // Two methods share number 7 to show that one message reaches both. The lambdas hold a
        // bare this, so they must not be called once the Receiver is destroyed.
        return {{7, "First", [this](const Bus::Message& m) { Hear("first", m); }},
                {7, "Second", [this](const Bus::Message& m) { Hear("second", m); }},
                {8, "Throws", [](const Bus::Message&) -> void { throw std::runtime_error("boom"); }}};
    }
    void Hear(const std::string& name, const Bus::Message& m) {
        heard.push_back(name + ":" + std::to_string(m.arg1));
        // exchange empties the hook before it runs. It therefore fires once, in First, and not
        // again when Second hears the same message or when the hook itself causes another
        // dispatch.
        if (during) std::exchange(during, nullptr)();
    }
};

// Stands in for the network: it notes which server and message number were handed over and never
// calls the completion callback, so no reply reaches the bus.
struct RecordingLink : Bus::ISideServerLink {
    std::vector<std::pair<Bus::NetServerType, int>> sent;
    void SetServerAddress(Bus::NetServerType, const std::string&) override {}
    void SendAction(Bus::NetServerType server, const Bus::Message& m,
                    std::function<void(int, Bus::SideResult)>) override {
        sent.emplace_back(server, m.what);
    }
};

class MessageBusTest : public harness::GameHarness {
protected:
    void SetUp() override {
        folders.UseFreshData(); // the game's log file goes there
        runtime.Start(harness::EngineOnly);
    }
    RecordingLink link;
    // Keep it declared after link: members are built in order and destroyed in reverse, so the
    // link the bus was given outlives it.
    Bus::MessageManager bus{link};
};

TEST_F(MessageBusTest, LaterBoundReceiversHearFirstAndOnesBoundDuringADispatchWaitForTheNext) {
    auto a = std::make_shared<Receiver>();
    auto b = std::make_shared<Receiver>();
    std::vector<std::string> order;
    bus.bindIBindableToMessage(a);
    const int bId = bus.bindIBindableToMessage(b);
    // Ids count up from 1, so the second binding gets 2; the id is what unbindToMessage takes
    // below.
    EXPECT_EQ(bId, 2);
    auto late = std::make_shared<Receiver>();
    // Binds a third receiver while message 7 is still being delivered. The bus has to cope with
    // its bindings growing at that moment, and the newcomer must not hear the current message.
    b->during = [&] { bus.bindIBindableToMessage(late); };
    Bus::Message m = Bus::MessageFactory::CreateMessage(7);
    m.arg1 = 1;
    EXPECT_TRUE(bus.sendMsgToMainThread(m));
    EXPECT_EQ(a->heard, (std::vector<std::string>{"first:1", "second:1"})) << "both methods of one number";
    EXPECT_EQ(b->heard.size(), 2u);
    EXPECT_TRUE(late->heard.empty());

    // b unbound, a gone: only the late one hears the next message.
    bus.unbindToMessage(bId);
    // Two ways of leaving are covered: b is unbound by id but still alive, while a loses the
    // reference the test held without being unbound.
    a.reset();
    m.arg1 = 2;
    bus.sendMsgToMainThread(m);
    EXPECT_EQ(b->heard.size(), 2u);
    EXPECT_EQ(late->heard, (std::vector<std::string>{"first:2", "second:2"}));
}

TEST_F(MessageBusTest, AThrowingMethodIsLoggedAndServerSendsNeedAKnownServer) {
    std::vector<std::string> errors;
    Moru::Core::Debug::MoruDebug::Instance().AddListener(
        [&](const Moru::Core::Debug::LogData& d) { errors.push_back(d.LogInfo.value_or("")); });
    auto r = std::make_shared<Receiver>();
    bus.bindIBindableToMessage(r);
    bus.sendMsgToMainThread(Bus::MessageFactory::CreateMessage(8));
    // One throw gives exactly two entries, the first with the text of the exception and the second
    // with the method and message number. The exception does not escape the dispatch, or the test
    // would end above.
    ASSERT_EQ(errors.size(), 2u);
    // The searched texts are matched letter by letter: "/n" is a slash and an n, not a line break,
    // and the double space and the spelling below belong to the log text.
    EXPECT_NE(errors[0].find("/nboom"), std::string::npos);
    EXPECT_NE(errors[1].find("Call Method<Throws> Message Number:8  Faild"), std::string::npos) << errors[1];

    EXPECT_TRUE(bus.ResendLastServerMessage()) << "nothing sent yet: nothing to repeat";
    EXPECT_TRUE(link.sent.empty());
    // The enum value 3 is no server the bus knows: the call returns false and the link sees
    // nothing.
    EXPECT_FALSE(bus.sendMessageToServer(Bus::MessageFactory::CreateMessage(19804), Bus::NetServerType(3)));
    EXPECT_TRUE(link.sent.empty());
    ASSERT_TRUE(
        bus.sendMessageToServer(Bus::MessageFactory::CreateMessage(19804), Bus::NetServerType::BranchServer));
    // The resend repeats number and server of the last accepted message, hence two equal entries.
    ASSERT_TRUE(bus.ResendLastServerMessage());
    EXPECT_EQ(link.sent,
              (std::vector<std::pair<Bus::NetServerType, int>>{{Bus::NetServerType::BranchServer, 19804},
                                                               {Bus::NetServerType::BranchServer, 19804}}));
}

// ---- the login chain and analytics against the loopback servers ----

class SideChannelTest : public PlatformGame {
protected:
    void SetUp() override {
        PlatformGame::SetUp();
        auto* fw = framework::Framework::Instance();
        // The configuration is filled here, before Start() brings up the channel, so that the
        // login chain finds the loopback address, the allow list and the signing key.
        config = &fw->Add<framework::Config>();
        web = &fw->Add<framework::WebRequest>();
        config->AddConfig("SideChannelHttpIP", server.server.Url(""));
        // Entries are separated by a bar and have the form Origin returns, without a port, so the
        // loopback entry fits whatever port the fake server listens on.
        config->AddConfig("SideChannelAllowedHosts", "https://side.example.org|http://127.0.0.1");
        config->AddConfig("SideChannelSignKey", "testsign");
        engine::Device::uniqueId = "device-9";
        Moru::Port<Moru::IGameRecord>::Install(std::make_shared<Moru::GameRecordSender>());
    }
    // Both values are static and outlive the fixture. Without this reset, the connection one test
    // switches off would still be off in the next.
    void TearDown() override {
        engine::Device::uniqueId = "n/a";
        engine::App::reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
        PlatformGame::TearDown();
    }
    // Tests prepare the save and the server's answers before calling this, because the login chain
    // can begin with the first frame. That frame also has to pass before Network() is
    // dereferenced.
    NetworkManager& Start() {
        channel = SideChannelMain::Instance();
        Frames(1);
        return *channel->Network();
    }
    // Frames, each after the transfers started so far have ended.
    bool RunServed(const std::function<bool()>& done, int maxFrames = 3000) {
        // Waiting for the web worker and the address lookup before each frame makes the result
        // depend on frames and not on network speed. done is tested before every frame, so the
        // loop stops as soon as it holds. A done that stays false simply runs maxFrames frames,
        // which the tests use to show that nothing happens.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            web->WaitForWorkerForTests();
            if (channel && channel->Network()) channel->Network()->WaitForAddressLookupForTests();
            Frames(1);
        }
        return done();
    }
    bool LoggedIn() {
        return RunServed([&] { return channel->IsLoginSuccess(); });
    }

    FakeSideChannel server;
    framework::Config* config = nullptr;
    framework::WebRequest* web = nullptr;
    SideChannelMain* channel = nullptr;
};

TEST_F(SideChannelTest, AFreshSaveRegistersOnceLogsInAndKeepsItsFirstUserId) {
    server.password.clear(); // the first registration answer lacks the password
    NetworkManager& net = Start();
    ASSERT_TRUE(RunServed([&] { return server.Count(21002) == 1; }));
    // The fake server may be reading these fields while requests run, so changes after Start() are
    // made under its mutex. Settings made before Start() need no lock because no request is under
    // way yet.
    server.mutex.lock();
    server.password = "pw";
    server.mutex.unlock();
    ASSERT_TRUE(LoggedIn());
    // 21002 registers and 21004 logs in. An answer without a password does not count as a
    // registration, so the chain repeats that step before it logs in.
    EXPECT_EQ(server.Actions(), (std::vector<int>{21002, 21002, 21004})) << "registered again a second later";
    for (const auto& r : server.Requests())
        EXPECT_TRUE(r.signedRight) << r.actionId;
    const auto login = server.Requests().back();
    EXPECT_EQ(login.server, "branch");
    EXPECT_EQ(login.fields.at("Pwd"), "pw");
    EXPECT_EQ(login.fields.at("ServerID"), server.server.Url("/branch"));
    EXPECT_EQ(login.fields.at("UserOrigin"), "MoruPallorix_49");
    // One lookup in all: repeating the registration did not ask for the address again.
    EXPECT_EQ(server.lookups,
              (std::vector<std::string>{"/environment.php?&UserOrigin=MoruPallorix_49&Version=1.0.0.0"}));

    Moru::SavePlayerData& player = Root();
    EXPECT_FALSE(channel->IsOffline);
    EXPECT_FALSE(player.IsFirstLogin);
    EXPECT_EQ(player.PassportId, "P-1");
    EXPECT_EQ(player.UserId, "9001");
    EXPECT_EQ(player.FirstLoginUserId, "9001");
    EXPECT_EQ(player.ServerTime, "1700000000");
    EXPECT_EQ(net.curNetworkProcess, NetworkProcess::LoginSuccess);

    // A lost link logs in again straight at the branch server; the first user id stays.
    server.mutex.lock();
    server.userId = "9002";
    server.mutex.unlock();
    net.NetErrorCodeHanler(10001);
    EXPECT_FALSE(channel->IsLoginSuccess());
    ASSERT_TRUE(LoggedIn());
    // Counted over the whole test: one login before the link was lost and one after it.
    EXPECT_EQ(server.Count(21004), 2);
    EXPECT_EQ(player.UserId, "9002");
    EXPECT_EQ(player.FirstLoginUserId, "9001");
}

TEST_F(SideChannelTest, AStoredAccountAsksForItsBranchAndNoRecordKeepsAsking) {
    // With a passport and a password in the save, the chain skips registration (21002) and asks
    // for the account's branch (17002) instead.
    Root().PassportId = "P-7";
    Root().Password.Set("secret");
    Root().IsFirstLogin = false;
    server.divideIp = "NoRecord";
    Start();
    // A second request proves that NoRecord leads to another try and neither to a login nor to a
    // new account.
    ASSERT_TRUE(RunServed([&] { return server.Count(17002) == 2; }));
    EXPECT_EQ(server.Count(21002), 0);
    server.mutex.lock();
    server.divideIp.clear();
    server.mutex.unlock();
    ASSERT_TRUE(LoggedIn());
    EXPECT_EQ(server.Requests().front().fields.at("Pid"), "P-7");
    EXPECT_EQ(server.Requests().back().fields.at("Pwd"), "secret");
}

TEST_F(SideChannelTest, ErrorRepliesBrokenRepliesAndFailuresAreNoLoginAndAreTriedAgain) {
    Root().PassportId = "P-7";
    Root().Password.Set("secret");
    // Created before Start() so that it sees the log of the whole chain; the last two checks
    // search it for the key and the password.
    engine::LogCapture log;
    server.loginStatus = 3;
    NetworkManager& net = Start();
    ASSERT_TRUE(RunServed([&] { return server.Count(21004) >= 2; }));
    EXPECT_FALSE(channel->IsLoginSuccess()) << "an error status is no login";
    // UserId tests as false while it is unset, so the error reply has written nothing into the
    // save.
    EXPECT_FALSE(Root().UserId);

    server.mutex.lock();
    server.loginStatus = 0;
    // Claims a length of 999 with just a few bytes behind it, which the reply decoder rejects as a
    // whole.
    server.garbleNext = Fake::Int(999) + "garbage";
    server.mutex.unlock();
    ASSERT_TRUE(RunServed([&] { return server.Count(21004) >= 3; }));
    EXPECT_FALSE(channel->IsLoginSuccess()) << "a reply with bad lengths is dropped";

    server.mutex.lock();
    server.failNext = 1;
    server.mutex.unlock();
    ASSERT_TRUE(RunServed([&] { return server.Count(21004) >= 4; }));
    EXPECT_FALSE(net.isLoginSucc);
    ASSERT_TRUE(LoggedIn()) << "the failed request cleared its wait and the login is sent again";
    EXPECT_FALSE(log.Contains("testsign")) << "the signing key is never logged";
    EXPECT_FALSE(log.Contains("secret"));
}

// One row of the test below: the test name, the answer to the main server lookup and the branch
// address the server hands out.
struct OffListCase {
    const char* name;
    const char* mainAnswer;
    const char* branch;
};
class SideChannelOffList : public SideChannelTest, public ::testing::WithParamInterface<OffListCase> {};

TEST_P(SideChannelOffList, AServerOffTheAllowListIsNeverContacted) {
    server.mainAnswer = GetParam().mainAnswer;
    server.branchAddress = GetParam().branch;
    Start();
    // A refused address gives no signal to wait for, so the test runs 300 frames and then looks at
    // what did not happen.
    RunServed([] { return false; }, 300);
    EXPECT_FALSE(channel->IsLoginSuccess());
    EXPECT_EQ(server.Count(21004), 0);
}

// In the third case the host is on the list, but with https. The scheme is part of the origin, so
// the plain http address does not match. Names must consist of letters and digits, as they become
// part of the test name.
INSTANTIATE_TEST_SUITE_P(Addresses, SideChannelOffList,
                         ::testing::Values(OffListCase{"MainServerElsewhere", "http://10.9.8.7/main", ""},
                                           OffListCase{"BranchServerElsewhere", "", "http://10.9.8.7/branch"},
                                           OffListCase{"PlainHttpBranchOffThisMachine", "",
                                                       "http://side.example.org/branch"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SideChannelTest, AnalyticsGoOutOnlyAfterTheLoginWithTheSnapshot) {
    NetworkManager& net = Start();
    EXPECT_FALSE(Moru::SideChannelExceptionSender().CanSend()) << "reports wait for the login too";
    for (int i = 0; i < 3; ++i)
        Moru::Port<Moru::IGameRecord>::Get().NormalRecord("Main_Bag");
    ASSERT_TRUE(RunServed([&] { return net.isLoginSucc; }));
    EXPECT_EQ(server.Count(19804), 0) << "nothing before the login";

    EXPECT_EQ(Moru::GameRecord::EventSubJson(), "") << "no world record yet: the event is dropped";
    // Creates the world and task records the snapshot reads; before this the snapshot text is
    // empty and no event goes out.
    Moru::SaveWorldMgr::Instance();
    Moru::SaveTaskMgr::Instance();
    // A call with one text sends it as it stands, braces included. The form with arguments in the
    // next line replaces {0} to {3}.
    Moru::Port<Moru::IGameRecord>::Get().NormalRecord("BubleTL_tips_{A}");
    Moru::GameRecord::NormalRecord("AscendAnt_{0}_{1}_{2}_{3}", 1, 2, 3, 4);
    // Just these two arrive. Had the three events from before the login been queued, Main_Bag
    // would come first and the EventId checks below would fail.
    ASSERT_TRUE(RunServed([&] { return server.Count(19804) == 2; }));
    std::vector<FakeSideChannel::Request> events;
    for (const auto& r : server.Requests())
        if (r.actionId == 19804) events.push_back(r);
    EXPECT_EQ(events[0].server, "branch");
    EXPECT_EQ(events[0].fields.at("EventId"), "BubleTL_tips_{A}");
    EXPECT_EQ(events[1].fields.at("EventId"), "AscendAnt_1_2_3_4");
    // ordered_json keeps the keys in the order of the text; the plain json type sorts them by
    // name, and the order is part of what is checked here.
    const auto sub = nlohmann::ordered_json::parse(events[0].fields.at("EventSubJson"));
    std::vector<std::string> keys;
    for (const auto& [k, v] : sub.items())
        keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Money", "Lang", "Diamonds", "Plant", "Meat", "BP", "Task", "WAnts",
                                        "SAnts", "Cave", "FPS", "Stage", "MineCount", "Version"}));
    EXPECT_EQ(sub["BP"], "") << "the archive has not finished its start-up";
    EXPECT_EQ(sub["FPS"], 0);
    EXPECT_EQ(sub["Lang"], "English");
    EXPECT_EQ(sub["Stage"], "1-0");
    EXPECT_EQ(sub["MineCount"], "Fire:0 Ice:0 Poison:0 Electric:0 Physical:0");

    // Exception reports take the same way once logged in.
    Moru::SideChannelExceptionSender reports;
    ASSERT_TRUE(reports.CanSend());
    reports.Send("2024-01-01 00:00:00,000", "boom", "at A at B");
    ASSERT_TRUE(RunServed([&] { return server.Count(18002) == 1; }));
    EXPECT_EQ(server.Requests().back().fields.at("ExceptionInfo"), "boom");
    EXPECT_EQ(server.Requests().back().fields.at("ExceptionStackTrace"), "at A at B");

    // Without a connection the event is dropped.
    engine::App::reachability = engine::NetworkReachability::NotReachable;
    Moru::GameRecord::NormalRecord("Main_Shop");
    // Five frames give a wrongly sent event time to reach the server; the count then has to be the
    // 2 from before.
    RunServed([] { return false; }, 5);
    EXPECT_EQ(server.Count(19804), 2);
    EXPECT_TRUE(channel->IsOffline);
}

} // namespace
} // namespace savetest
