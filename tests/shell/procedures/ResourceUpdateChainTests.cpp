// The updatable resource mode's start-up against a loopback version and resource server:
// a current list goes straight to verification, a changed resource is downloaded and
// read, and a refused or unreadable answer goes on with the installed resources.
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "framework/Config.h"
#include "framework/Framework.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "framework/WebRequest.h"
#include "framework/LoopbackServer.h"
#include "shell/procedures/ProcedureResourceUpdate.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using framework::ResourceService;

class ResourceUpdateChainTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        content->WriteSmallGame();
        // The {0} is filled in during the start-up; in these tests the request ends at
        // version/Android.json, the name under which the answers are served.
        content->Write("Builtin/BuildInfo.txt",
                       nlohmann::json{{"CheckVersionUrl", server.Url("/version/{0}.json")},
                                      {"AndroidAppUrl", "https://store.example.org/colony"}}
                           .dump());
        // The installed configuration answers 1, so ContentVersion tells which of the two was
        // loaded.
        configText = "#\tDefaultConfig\n\tContentVersion\t\t2\n";
    }
    void TearDown() override {
        engine::App::openedUrls.clear();
        GameTest::TearDown();
    }
    // The version answer of a list holding the changed configuration.
    void ServeUpdate(int resourceVersion, bool force = false) {
        nlohmann::json list = {{"InternalResourceVersion", resourceVersion},
                               {"Resources",
                                {{{"Name", "Assets/GameMain/Configs/DefaultConfig.txt"},
                                  {"Length", configText.size()},
                                  {"HashCode", ResourceService::HashCode(configText)}}}}};
        // Dumped once, so that the bytes served are the bytes measured and hashed. The list is
        // served uncompressed, so its compressed length and hash equal the plain ones.
        const std::string l = list.dump();
        files.Set("res/Assets/GameMain/Configs/DefaultConfig.txt", configText);
        files.Set("res/VersionList.json", l);
        const nlohmann::json answer = {{"ForceUpdateGame", force},
                                       {"InternalResourceVersion", resourceVersion},
                                       {"UpdatePrefixUri", server.Url("/res/")},
                                       {"VersionListLength", l.size()},
                                       {"VersionListHashCode", ResourceService::HashCode(l)},
                                       {"VersionListCompressedLength", l.size()},
                                       {"VersionListCompressedHashCode", ResourceService::HashCode(l)}};
        files.Set("version/Android.json", answer.dump());
    }
    // The procedures passed through from the splash to the table loading.
    std::vector<std::string> Run(const std::string& until = "ProcedureLoadConfig") {
        Boot();
        framework::Framework::Instance()->Get<ResourceService>()->SetMode(framework::ResourceMode::Updatable);
        std::vector<std::string> seen;
        // The limit ends a run that does not reach its goal, and the list then shows where the
        // chain came to rest.
        for (int i = 0; i < 600; ++i) {
            const std::string p = CurrentProcedure();
            if (!p.empty() && (seen.empty() || seen.back() != p)) seen.push_back(p);
            if (p == until) break;
            // Requests and downloads finish on workers in real time, while test frames go by as
            // fast as they can. Waiting before each frame keeps the 600 from running out ahead of
            // an answer. The pointers can be null until the services are reachable, hence the
            // checks.
            if (auto* web = framework::Svc<framework::WebRequest>()) web->WaitForWorkerForTests();
            if (auto* downloads = framework::Svc<framework::DownloadManager>())
                downloads->WaitForWorkerForTests();
            Frames(1);
        }
        return {std::find(seen.begin(), seen.end(), "ProcedureSplash") + 1, seen.end()};
    }
    // The update procedures hand these values on through the machine's data. One left behind is
    // enough for true; the tests want them gone once the chain is done, so that later procedures
    // meet no stale values.
    static bool HasChainData() {
        auto* fsm = framework::Svc<framework::ProcedureManager>()->Machine();
        for (const char* name :
             {"VersionListLength", "VersionListHashCode", "VersionListCompressedLength",
              "VersionListCompressedHashCode", "UpdateResourceCount", "UpdateResourceTotalCompressedLength"})
            if (fsm->HasData(name)) return true;
        return false;
    }
    std::string ConfigVersion() {
        return framework::Svc<framework::Config>()->GetString("ContentVersion", "");
    }

    // Must be declared before files, which takes it in its initialiser: members are built in order
    // of declaration and destroyed in reverse.
    LoopbackServer server;
    LoopbackFiles files{server, "/"};
    std::string configText;
};

TEST_F(ResourceUpdateChainTest, AChangedResourceIsDownloadedAndACurrentListGoesStraightToVerification) {
    ServeUpdate(7);
    EXPECT_EQ(Run(), (std::vector<std::string>{"ProcedureCheckVersion", "ProcedureUpdateVersion",
                                               "ProcedureVerifyResources", "ProcedureCheckResources",
                                               "ProcedureUpdateResources", "ProcedureLoadConfig"}));
    // Run stops on entering the table loading; going on to the login lets the configuration finish
    // loading before it is read.
    ASSERT_TRUE(RunToProcedure("ProcedureLogin"));
    EXPECT_EQ(ConfigVersion(), "2") << "the downloaded configuration is the one loaded";
    EXPECT_FALSE(HasChainData());

    // The next start: the kept list is current and its file still matches.
    Relaunch();
    // The server still offers version 7, which the first start has kept, so ProcedureUpdateVersion
    // drops out. The downloaded file passes its check, so ProcedureUpdateResources drops out too.
    EXPECT_EQ(Run(), (std::vector<std::string>{"ProcedureCheckVersion", "ProcedureVerifyResources",
                                               "ProcedureCheckResources", "ProcedureLoadConfig"}));
    EXPECT_FALSE(HasChainData());
    ASSERT_TRUE(RunToProcedure("ProcedureLogin"));
    EXPECT_EQ(ConfigVersion(), "2");
}

TEST_F(ResourceUpdateChainTest, ARefusedOrUnreadableAnswerGoesOnWithTheInstalledResources) {
    struct Case {
        const char* what;
        const char* answer; // null: none (404)
    };
    // Three ways to have no usable answer: a 404, JSON cut off after a key, and valid JSON that is
    // not an object. The last one parses, so handling parse errors alone would not cover it.
    for (const Case& c :
         {Case{"refused", nullptr}, Case{"not JSON", "{\"ForceUpdateGame\":"}, Case{"a bare number", "7"}}) {
        SCOPED_TRACE(c.what);
        files.Clear();
        if (c.answer) files.Set("version/Android.json", c.answer);
        EXPECT_EQ(Run(), (std::vector<std::string>{"ProcedureCheckVersion", "ProcedureLoadConfig"}));
        ASSERT_TRUE(RunToProcedure("ProcedureLogin"));
        EXPECT_EQ(ConfigVersion(), "1");
        Relaunch();
    }
}

TEST_F(ResourceUpdateChainTest, AForcedApplicationUpdateStopsTheChainAtTheStorePage) {
    ServeUpdate(7, true);
    // No procedure has this name, so all 600 frames run, and the single entry shows that the chain
    // stays in the version check.
    EXPECT_EQ(Run("never"), (std::vector<std::string>{"ProcedureCheckVersion"}));
    EXPECT_EQ(engine::App::openedUrls, std::vector<std::string>{"https://store.example.org/colony"});
}

TEST(ByteLengthString, EachRangeHasItsUnit) {
    struct Case {
        int64_t n;
        const char* text;
    };
    // The unit changes at powers of 1024: 1023 is still whole bytes, while 1536 / 1024 gives 1.50
    // KB. The largest case is 2^62 = 4 * 2^60, so 4.00 EB; a signed 64-bit count stays below 8 EB,
    // so no larger unit is needed.
    for (const Case& c : {Case{0, "0 Bytes"}, Case{1023, "1023 Bytes"}, Case{1024, "1.00 KB"},
                          Case{1536, "1.50 KB"}, Case{int64_t(1) << 20, "1.00 MB"},
                          Case{(int64_t(1) << 30) * 5 / 2, "2.50 GB"}, Case{int64_t(1) << 40, "1.00 TB"},
                          Case{int64_t(1) << 50, "1.00 PB"}, Case{int64_t(1) << 62, "4.00 EB"}})
        EXPECT_EQ(Moru::GetByteLengthString(c.n), c.text) << c.n;
}

} // namespace
} // namespace shelltest
