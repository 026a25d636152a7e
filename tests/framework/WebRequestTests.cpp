/*
 * Runs the web request and download services against a loopback HTTP server and checks which
 * events reach subscribers, and on which frame. The fixture installs an event pool and both
 * services, and its handlers copy each web success or failure into one vector that the request
 * tests assert on. Finished work is not delivered by the worker: events show up only once the
 * runtime steps. So the tests queue work, usually block until the worker is done, then step and
 * look at what was recorded. Without that wait the results would depend on thread timing.
 */
#include <gtest/gtest.h>

#include <any>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <filesystem>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/CoreEvents.h"
#include "framework/WebRequest.h"
#include "support/Harness.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

// One delivered web event, success or failure, flattened into a single shape. The handlers fill it
// by position, so reordering the fields means changing both initialisers; uri, bytes and error
// share a type, and a swap among them would still compile.
struct Outcome {
    // The frame in which the handler ran, not the one in which the request was made.
    int64_t frame = 0;
    int serialId = 0;
    bool ok = false;
    std::string uri, bytes, error;
    std::any userData;
};

class WebTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the runtime starts, so a lookup of the data folder during start-up already
        // finds the temporary one.
        folders.UseData(dataDir.string());
        runtime.Start(harness::EngineOnly);
        auto& fw = Framework::Install(*runtime);
        events = &fw.Add<EventPool>();
        web = &fw.Add<WebRequest>();
        downloads = &fw.Add<DownloadManager>();
        web->SetTimeout(5.f); // a broken test fails soon rather than hanging
        downloads->SetTimeout(5.f);
        // Both handlers append to the same vector, so its order is the order of delivery across
        // successes and failures.
        events->Subscribe<WebRequestSuccessEventArgs>([this](WebRequestSuccessEventArgs& e) {
            outcomes.push_back(
                {engine::Time::frame, e.serialId, true, e.webRequestUri, e.responseBytes, {}, e.userData});
        });
        events->Subscribe<WebRequestFailureEventArgs>([this](WebRequestFailureEventArgs& e) {
            outcomes.push_back(
                {engine::Time::frame, e.serialId, false, e.webRequestUri, {}, e.errorMessage, e.userData});
        });
        server.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        // Returns the received content type and body joined by a bar, so one string comparison
        // covers both.
        server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.server.Get("/missing",
                          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // The download test expects exactly this length and content.
        server.server.Get("/file", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(70000, 'z'), "application/octet-stream");
        });
    }
    void TearDown() override {
        runtime.Stop();
        // Reachability is static and outlives the fixture; left at NotReachable by one test, it
        // would fail requests in the next.
        engine::App::reachability = engine::NetworkReachability::ViaLocalAreaNetwork;
    }
    LoopbackServer server;
    harness::TempDir folder{"fwcore-data"};
    harness::Folders folders;
    // Initialised from folder, so it has to stay declared after it.
    fs::path dataDir = folder.Path();
    // Declared after server and folder, hence destroyed before them.
    harness::Loop runtime;
    EventPool* events = nullptr;
    WebRequest* web = nullptr;
    DownloadManager* downloads = nullptr;
    std::vector<Outcome> outcomes;
};

} // namespace

// The hook makes the request and waits for its answer inside one frame, so the answer exists
// before that frame's framework update and must still be held back. Asked in frame 7, say, it is
// delivered in frame 8, never in 7.
TEST_F(WebTest, GetIsDeliveredOnTheNextFrameEvenWhenTheAnswerIsAlreadyThere) {
    int serial = 0;
    int64_t asked = 0;
    // Asked in the input phase; the answer is in before this frame's framework update.
    int hook = runtime->AddHook(engine::Phase::Input, [&] {
        // The serial doubles as an "already asked" flag, which relies on a real serial not being
        // 0.
        if (serial) return;
        serial = web->Request(server.Url("/hello"), 0, std::any(41));
        asked = engine::Time::frame;
        // Without this wait the empty outcomes below could just mean a slow server, and the test
        // would prove nothing.
        web->WaitForWorkerForTests();
    });
    runtime->Step(1.f / 60);
    // The hook captures locals by reference, and the second step needs no further request.
    runtime->RemoveHook(hook);
    EXPECT_TRUE(outcomes.empty());
    // A request counts as waiting until its event is delivered, even with its answer already in.
    EXPECT_TRUE(web->IsWaiting(serial));
    runtime->Step(1.f / 60);
    ASSERT_EQ(outcomes.size(), 1u);
    const Outcome& o = outcomes[0];
    EXPECT_EQ(o.frame, asked + 1);
    EXPECT_TRUE(o.ok);
    EXPECT_EQ(o.serialId, serial);
    EXPECT_EQ(o.uri, server.Url("/hello"));
    EXPECT_EQ(o.bytes, "hi there");
    EXPECT_EQ(std::any_cast<int>(o.userData), 41);
    EXPECT_FALSE(web->IsWaiting(serial));
}

TEST_F(WebTest, PostsBytesAndForms) {
    // Two control bytes and three letters make the length of 5; the body must arrive unchanged and
    // be labelled as plain bytes.
    web->Request(server.Url("/echo"), std::string("\x01\x02raw", 5));
    web->Request(server.Url("/echo"), WebForm{{"name", "work ant"}, {"n", "1&2"}});
    web->WaitForWorkerForTests();
    runtime->Step(1.f / 60);
    ASSERT_EQ(outcomes.size(), 2u);
    // 24 characters of content type, the bar and 5 body bytes make 30.
    EXPECT_EQ(outcomes[0].bytes, std::string("application/octet-stream|\x01\x02raw", 30));
    // A space becomes %20 rather than a plus sign, and the ampersand inside "1&2" becomes %26, so
    // it can't be taken for the start of another field.
    EXPECT_EQ(outcomes[1].bytes, "application/x-www-form-urlencoded|name=work%20ant&n=1%262");
}

TEST_F(WebTest, FailuresArriveOnALaterFrameWithAReason) {
    // A port that was bound a moment ago and is closed now refuses connections.
    int closedPort = 0;
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zeroed, so the port is 0 and the system picks a free one; getsockname then tells which.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        closedPort = ntohs(addr.sin_port);
        ::close(fd);
    }
    struct Case {
        std::string address;
        // Only a part of the error text. "onnect" leaves out the first letter so that either
        // capitalisation matches.
        std::string reason;
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), "HTTP status 404"},
        {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", "onnect"},
        {"ftp://127.0.0.1/file", "unsupported address"},
    };
    for (auto& c : cases)
        web->Request(c.address);
    web->WaitForWorkerForTests();
    // The worker has finished all three, yet no failure is delivered outside a step.
    EXPECT_TRUE(outcomes.empty());
    runtime->Step(1.f / 60);
    ASSERT_EQ(outcomes.size(), cases.size());
    for (auto& c : cases) {
        // Looked up by address, so the order in which the failures arrive doesn't matter. With the
        // size check and three different addresses, each request has failed exactly once.
        auto it = std::find_if(outcomes.begin(), outcomes.end(),
                               [&](const Outcome& o) { return o.uri == c.address; });
        ASSERT_NE(it, outcomes.end()) << c.address;
        EXPECT_FALSE(it->ok);
        EXPECT_NE(it->error.find(c.reason), std::string::npos) << it->error;
    }

    outcomes.clear();
    engine::App::reachability = engine::NetworkReachability::NotReachable;
    // This address answers normally, so the failure can only come from the reachability setting.
    // The event must still wait for the step, but no worker wait is needed.
    web->Request(server.Url("/hello"));
    EXPECT_TRUE(outcomes.empty());
    runtime->Step(1.f / 60);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].error, "network not reachable");
}

TEST_F(WebTest, SlowAnswerTimesOutAfterTheServicesOrItsOwnTimeOut) {
    // The handler may still be waking up on the server thread after the test body ends,
    // so what it waits on is shared, not on this stack.
    struct Gate {
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
    };
    auto gate = std::make_shared<Gate>();
    server.server.Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(gate->m);
        // The predicate lets a handler that arrives after the release return at once, and the five
        // seconds bound its stay if no release comes.
        gate->cv.wait_for(lock, std::chrono::seconds(5), [&] { return gate->release; });
        res.set_content("late", "text/plain");
    });
    server.server.Post("/slow", [gate](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(gate->m);
        gate->cv.wait_for(lock, std::chrono::seconds(5), [&] { return gate->release; });
        res.set_content("late", "text/plain");
    });
    // The first pass leaves the limit to the service; the second gives the service 5 seconds and
    // the request 0.2, so only the request's own limit can explain an early end.
    for (bool own : {false, true}) {
        SCOPED_TRACE(own ? "the request's own time-out" : "the service's time-out");
        outcomes.clear();
        {
            std::lock_guard lock(gate->m);
            // The first pass leaves the gate open; unless it is shut again, the second handler
            // would answer at once and nothing would time out.
            gate->release = false;
        }
        if (own) {
            web->SetTimeout(5.f);
            web->RequestWithTimeout(server.Url("/slow"), "x", 0.2f);
        } else {
            web->SetTimeout(0.2f);
            web->Request(server.Url("/slow"));
        }
        // Returns while the gate is still shut, so the time-out is settled before the server can
        // answer. The release afterwards only lets the handler finish.
        web->WaitForWorkerForTests();
        {
            std::lock_guard lock(gate->m);
            gate->release = true;
        }
        gate->cv.notify_all();
        runtime->Step(1.f / 60);
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_FALSE(outcomes[0].ok);
        EXPECT_NE(outcomes[0].error.find("timed out"), std::string::npos) << outcomes[0].error;
    }
}

TEST_F(WebTest, DownloadsStayInsideTheDataFolder) {
    std::vector<std::string> seen;
    events->Subscribe<DownloadStartEventArgs>(
        [&seen](DownloadStartEventArgs& g) { seen.push_back("start " + g.downloadPath); });
    events->Subscribe<DownloadUpdateEventArgs>(
        [&seen](DownloadUpdateEventArgs&) { seen.push_back("update"); });
    events->Subscribe<DownloadSuccessEventArgs>(
        [&seen](DownloadSuccessEventArgs& g) { seen.push_back("done " + std::to_string(g.currentLength)); });
    events->Subscribe<DownloadFailureEventArgs>(
        [&seen](DownloadFailureEventArgs& g) { seen.push_back("failed " + g.downloadPath); });
    // A path through this link looks as if it stays in the data folder but resolves outside it, so
    // comparing path text alone would not catch it.
    fs::create_symlink(fs::temp_directory_path(), dataDir / "escape");

    downloads->Download("Updates/pack.bin", server.Url("/file"));
    // The address is one that works, so each of these can fail only because of its path.
    // "Updates/../../outside.bin" enters one folder and climbs two, ending beside the data folder.
    for (std::string bad : {"../outside.bin", "Updates/../../outside.bin", "/etc/passwd", "", "escape/x.bin"})
        downloads->Download(bad, server.Url("/file"));
    downloads->WaitForWorkerForTests();
    runtime->Step(1.f / 60);

    // The accepted download's start comes ahead of all the refusals.
    EXPECT_EQ(seen.front(), "start Updates/pack.bin");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "update"), 1); // coalesced within the frame
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "done 70000"), 1);
    // The failure event carries the path as it was asked for, not a resolved one.
    for (std::string bad : {"../outside.bin", "Updates/../../outside.bin", "/etc/passwd", "", "escape/x.bin"})
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "failed " + bad), 1) << bad;
    std::ifstream in(dataDir / "Updates" / "pack.bin", std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(body, std::string(70000, 'z'));
    // Both climbing paths would have landed here.
    EXPECT_FALSE(fs::exists(dataDir.parent_path() / "outside.bin"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "x.bin"));
    // The dot drops out and "b/.." cancels, leaving a/c.bin. The expected side is canonical too,
    // as the temporary folder may itself be reached through a link.
    EXPECT_EQ(DownloadManager::ResolveInDataDir("a/./b/../c.bin"),
              (fs::weakly_canonical(dataDir) / "a" / "c.bin").string());
}
