// The updatable resource mode against a loopback resource server: the version list and
// the resources it names are kept only when their length and hash match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LoopbackServer.h"
#include "engine/App.h"
#include "framework/CoreEvents.h"
#include "framework/ResourceService.h"
#include "framework/WebRequest.h"
#include "support/Harness.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

// Fixture with temporary data and content folders, two packaged files and a server on the same
// machine as the update source. UpdateList and Check start a request, turn the loop through
// RunUntil until the callback has answered, and return the plain value.
class ResourceUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders are pointed at the temporary ones before the loop starts, so the services
        // are set up against these.
        folders.UseData(data.Path());
        folders.UseContent(content.Path());
        Write(content.Path() + "/Assets/Fruit.txt", "apple");
        Write(content.Path() + "/Assets/Same.txt", "same");
        runtime.Start(harness::EngineOnly);
        auto& fw = Framework::Install(*runtime);
        fw.Add<EventPool>().Subscribe<ResourceUpdateSuccessEventArgs>(
            [this](ResourceUpdateSuccessEventArgs& e) { updated.push_back(e.name); });
        downloads = &fw.Add<DownloadManager>();
        downloads->SetTimeout(5.f);
        resources = &fw.Add<ResourceService>();
        resources->SetMode(ResourceMode::Updatable);
        resources->SetUpdatePrefixUri(server.Url("/res/"));
    }
    void TearDown() override { runtime.Stop(); }
    static void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The server's list of these resources (name, served bytes, listed bytes).
    ResourceService::VersionListInfo Serve(int version,
                                           const std::vector<std::array<std::string, 3>>& entries) {
        nlohmann::json list = {{"InternalResourceVersion", version}, {"Resources", nlohmann::json::array()}};
        // The server sends the served bytes while length and hash are taken from the listed ones,
        // so an entry with two different texts is a resource that arrives altered.
        for (const auto& [name, served, listed] : entries) {
            files.Set(name, served);
            list["Resources"].push_back(
                {{"Name", name}, {"Length", listed.size()}, {"HashCode", ResourceService::HashCode(listed)}});
        }
        // Dumped once, so the length and hash describe exactly the bytes that are served.
        const std::string text = list.dump();
        files.Set("VersionList.json", text);
        const int length = int(text.size());
        const int hash = ResourceService::HashCode(text);
        return {length, hash, length, hash};
    }
    // Takes turns between waiting for the download worker and running one frame, for at most 200
    // rounds, so a callback that does not come fails the test instead of hanging it. The assertion
    // returns from this function alone and the caller runs on, which is why UpdateList falls back
    // to false.
    template <class F> void RunUntil(const F& done) {
        for (int i = 0; i < 200 && !done(); ++i) {
            downloads->WaitForWorkerForTests();
            runtime.Frames(1);
        }
        ASSERT_TRUE(done()) << "never answered";
    }
    // The marker text stays when no success callback comes within the two frames, so a failed load
    // cannot pass for an empty file.
    std::string LoadText(const std::string& name) {
        std::string text = "<none>";
        LoadAssetCallbacks cb;
        cb.success = [&](const std::string&, const std::shared_ptr<Asset>& a, float, const UserData&) {
            text = std::dynamic_pointer_cast<TextAsset>(a)->Text();
        };
        resources->Load(name, AssetType::Text, 0, cb);
        runtime.Frames(2);
        return text;
    }
    bool UpdateList(const ResourceService::VersionListInfo& info) {
        std::optional<bool> ok;
        resources->UpdateVersionList(info, [&](bool success, const std::string&) { ok = success; });
        RunUntil([&] { return ok.has_value(); });
        return ok.value_or(false);
    }
    // Verifies the kept files first and then asks what is still to be updated, since a kept file
    // that fails verification has to count again. Returns the number of resources and their total
    // listed bytes.
    std::pair<int, int64_t> Check() {
        std::optional<std::pair<int, int64_t>> r;
        bool verified = false;
        resources->VerifyResources([&](bool) { verified = true; });
        RunUntil([&] { return verified; });
        resources->CheckResources([&](bool, int count, int64_t total) { r = {count, total}; });
        RunUntil([&] { return r.has_value(); });
        return *r;
    }

    // Members are destroyed in reverse order, so the server and the loop are gone before the
    // folders.
    harness::TempDir data{"res-update-data"}, content{"res-update-content"};
    harness::Folders folders;
    harness::Loop runtime;
    LoopbackServer server;
    LoopbackFiles files{server, "/res/"};
    DownloadManager* downloads = nullptr;
    ResourceService* resources = nullptr;
    std::vector<std::string> updated;
};

TEST_F(ResourceUpdate, AChangedResourceIsKeptAndReadFromTheDataFolderAndOneWithAWrongHashIsNot) {
    EXPECT_TRUE(resources->CheckVersionList(3)) << "no list kept yet";
    // Fruit.txt differs from the packaged copy, Same.txt equals it, and Bad.txt arrives as other
    // bytes of the same length, 8, so its hash alone gives it away.
    auto info = Serve(3, {{"Assets/Fruit.txt", "banana", "banana"},
                          {"Assets/Same.txt", "same", "same"},
                          {"Assets/Bad.txt", "tampered", "original"}});
    ASSERT_TRUE(UpdateList(info));
    EXPECT_FALSE(resources->CheckVersionList(3));
    EXPECT_TRUE(resources->CheckVersionList(4));

    // banana is 6 bytes and original is 8, which makes 2 resources and 14 bytes.
    EXPECT_EQ(Check(), (std::pair<int, int64_t>{2, 14})) << "the packaged copy of Same.txt already matches";
    std::optional<bool> ok;
    resources->UpdateResources([&](bool success) { ok = success; });
    RunUntil([&] { return ok.has_value(); });
    EXPECT_FALSE(*ok) << "one of the two did not match";
    EXPECT_EQ(updated, std::vector<std::string>{"Assets/Fruit.txt"});
    EXPECT_EQ(LoadText("Assets/Fruit.txt"), "banana");
    EXPECT_FALSE(fs::exists(data.Path() + "/Resources/Assets/Bad.txt"));
    EXPECT_FALSE(fs::exists(data.Path() + "/Resources/Assets/Bad.txt.download"));

    // A later start verifies what it kept: a file changed on disk is dropped again.
    Write(data.Path() + "/Resources/Assets/Fruit.txt", "bananx");
    // bananx is as long as banana, so the hash must catch it. Fruit.txt counts again beside
    // Bad.txt: 6 + 8 = 14.
    EXPECT_EQ(Check(), (std::pair<int, int64_t>{2, 14}));
    EXPECT_EQ(LoadText("Assets/Fruit.txt"), "apple") << "back to the packaged copy";
}

TEST_F(ResourceUpdate, AListThatDoesNotMatchOrNamesAPathOutsideIsNotKept) {
    struct Case {
        const char* what;
        std::vector<std::array<std::string, 3>> entries;
        int lengthDelta;
        int hashDelta;
    };
    // The first two cases falsify the expected hash or length of a correct list. The last two keep
    // both right, so the refusal rests on the resource name.
    for (const Case& c : {Case{"wrong hash", {{"Assets/Fruit.txt", "b", "b"}}, 0, 1},
                          Case{"longer than listed", {{"Assets/Fruit.txt", "b", "b"}}, -1, 0},
                          Case{"a name leaving the folder", {{"../escape.txt", "b", "b"}}, 0, 0},
                          Case{"an absolute name", {{"/etc/passwd", "b", "b"}}, 0, 0}}) {
        SCOPED_TRACE(c.what);
        auto info = Serve(5, c.entries);
        info.length += c.lengthDelta;
        info.hashCode += c.hashDelta;
        EXPECT_FALSE(UpdateList(info));
        EXPECT_TRUE(resources->CheckVersionList(5));
        EXPECT_FALSE(fs::exists(data.Path() + "/Resources/VersionList.json"));
    }
    EXPECT_FALSE(UpdateList({0, 0, 0, 0})) << "a length of 0 is refused before any download";
}

} // namespace
