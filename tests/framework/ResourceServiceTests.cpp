/*
 * Loads assets by name and checks on which frame, in which order and with what outcome a request
 * is answered. The fixture's Load helper turns a completion into one log line that starts with the
 * frame number, so a single comparison covers all three. Requests are queued and answered only as
 * Frame() steps the service, hence the pattern of load, step, then read the log; LoadBuiltin
 * instead returns its asset within the call. Tests about links, extra folders and read-ahead build
 * their own content in a temporary folder and point the engine at it.
 */
#include "AssetTestSupport.h"

#include "engine/Log.h"
#include "framework/ContentText.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

using namespace framework;

namespace {

const std::string kTable = "Assets/GameMain/DataTables/Fruit.txt";

class Resources : public AssetServiceTest {
protected:
    // Loads and records "<frame>:ok <name>" or "<frame>:fail <name> <status>".
    void Load(const std::string& name, AssetType type = AssetType::Any) {
        LoadAssetCallbacks cb;
        cb.success = [this](const std::string& n, const std::shared_ptr<Asset>& a, float, const UserData&) {
            Note("ok " + n);
            last = a;
        };
        cb.failure = [this](const std::string& n, LoadResourceStatus s, const std::string& error,
                            const UserData&) {
            Note("fail " + n + " " + StatusText(s));
            lastError = error;
        };
        resources->Load(name, type, 0, cb);
    }
    // The asset of the latest success. A failure leaves it as it was, so a test that expects
    // failures among successes resets it before it looks.
    std::shared_ptr<Asset> last;
    std::string lastError;
};

TEST_F(Resources, LoadNeverCompletesInsideTheCallEvenWhenCached) {
    // Steps the clock to frame 1, so the load below is asked in frame 1 and its answer is stamped
    // 2.
    Frame();
    Load(kTable, AssetType::Text);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(resources->PendingCount(), 1);
    Frame();
    ASSERT_EQ(log, (Lines{"2:ok " + kTable}));
    auto text = std::dynamic_pointer_cast<TextAsset>(last);
    ASSERT_TRUE(text);
    EXPECT_NE(text->Text().find("Apple"), std::string::npos);

    // A request made from inside a completion, for the now cached asset, still waits
    // for the next frame; both requests see the same asset object.
    auto first = last;
    // The inner load is asked while this completion runs in frame 3. "chained" stays the last line
    // of that frame, and the inner answer comes in frame 4.
    LoadAssetCallbacks chain;
    chain.success = [&](const std::string&, const std::shared_ptr<Asset>&, float, const UserData&) {
        Load(kTable, AssetType::Text);
        Note("chained");
    };
    resources->Load(kTable, AssetType::Text, 0, chain);
    Frame();
    EXPECT_EQ(log.back(), "3:chained");
    Frame();
    EXPECT_EQ(log.back(), "4:ok " + kTable);
    EXPECT_EQ(last, first);
    // Three loads of the name have succeeded, and each took a reference, though all got the same
    // object.
    EXPECT_EQ(resources->RefCount(kTable), 3);
}

TEST_F(Resources, CompletionsFollowRequestOrderAndDelays) {
    const std::string scene = "Assets/GameMain/Scenes/World.scene";
    const std::string level = "Assets/GameMain/Configs/Level.asset";
    // The delays for a type and for one asset go before the default, even though the default is
    // set last.
    resources->SetDelay(AssetType::Scene, 3);
    resources->SetAssetDelay(level, 2);
    resources->SetDefaultDelay(1);
    Load(scene, AssetType::Scene);
    Load(level);
    Load(kTable);
    Load("Assets/GameMain/DataTables/FruitDuplicate.txt");
    // Asked in frame 0, so a delay is also the frame of the answer: 1 for the two tables, 2 for
    // the level, 3 for the scene. Request order decides only between the two tables, which fall on
    // the same frame.
    Frame(3);
    EXPECT_EQ(log, (Lines{"1:ok " + kTable, "1:ok Assets/GameMain/DataTables/FruitDuplicate.txt",
                          "2:ok " + level, "3:ok " + scene}));
    // Priorities are kept with the request, for inspection.
    ASSERT_EQ(resources->Requests().size(), 4u);
    EXPECT_EQ(resources->Requests()[0].expectedType, AssetType::Scene);
}

TEST_F(Resources, FailuresReportStatusOnALaterFrame) {
    struct Case {
        std::string name;
        AssetType type;
        std::string expected;
    };
    // Three kinds of failure: no such file, a file of another kind than the expected type, and a
    // failure of the asset itself. Names with "..", absolute names, names with backslashes or a
    // drive letter and the empty name are answered like a missing file.
    const std::vector<Case> cases = {
        {"Assets/GameMain/DataTables/Missing.txt", AssetType::Text, "not exist"},
        {kTable, AssetType::Template, "type error"},                               // text is no template
        {"Assets/GameMain/Scenes/World.scene", AssetType::Template, "type error"}, // a scene is no template
        {"Assets/GameMain/Configs/Level.asset", AssetType::Scene, "type error"},   // no objects list
        {"Assets/GameMain/Configs/Broken.asset", AssetType::Json, "asset error"},
        {"../framework/Assets/GameMain/DataTables/Fruit.txt", AssetType::Text, "not exist"},
        {"Assets/GameMain/../../framework/Assets/GameMain/DataTables/Fruit.txt", AssetType::Text,
         "not exist"},
        {"/etc/hostname", AssetType::Text, "not exist"},
        {"Assets\\GameMain\\DataTables\\Fruit.txt", AssetType::Text, "not exist"},
        {"C:/Windows/win.ini", AssetType::Text, "not exist"},
        {"", AssetType::Text, "not exist"},
    };
    engine::LogCapture capture;
    for (auto& c : cases) {
        log.clear();
        Load(c.name, c.type);
        EXPECT_TRUE(log.empty()) << c.name;
        Frame();
        EXPECT_EQ(log, (Lines{std::to_string(Now()) + ":fail " + c.name + " " + c.expected})) << c.name;
    }
    EXPECT_GE(capture.Count(engine::LogType::Error), int(cases.size()));
    EXPECT_TRUE(capture.Contains("is not a path inside the content folder"));
}

TEST_F(Resources, LinksMayPointWithinTheContentFolderButNotOutOfIt) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folders;
    // the removal clears what an earlier process with the same id left.
    const fs::path top = fs::temp_directory_path() / ("resource-links-" + std::to_string(::getpid()));
    fs::remove_all(top);
    const fs::path root = top / "content";
    fs::create_directories(root / "Assets/Tables");
    fs::create_directories(top / "outside");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(root / "Assets/Tables/Here.txt", "here");
    write(top / "outside/Secret.txt", "secret");
    // Four links: to a file and to a folder, each once staying within the content and once leading
    // out of it. The name is inside the content folder in all four, so the outcome depends on
    // where the link ends.
    fs::create_symlink(root / "Assets/Tables/Here.txt", root / "Assets/Tables/Alias.txt");
    fs::create_symlink(top / "outside/Secret.txt", root / "Assets/Tables/Leak.txt");
    fs::create_symlink(root / "Assets/Tables", root / "Assets/Linked");
    fs::create_symlink(top / "outside", root / "Assets/Away");
    engine::App::SetContentDir(root.string());
    const std::pair<std::string, std::string> cases[] = {
        {"Assets/Tables/Here.txt", "ok"},    {"Assets/Tables/Alias.txt", "ok"},
        {"Assets/Linked/Here.txt", "ok"},    {"Assets/Tables/Leak.txt", "fail"},
        {"Assets/Away/Secret.txt", "fail"},  {"Assets/Tables/Missing.txt", "fail"},
        {"Assets/Missing/Here.txt", "fail"},
    };
    for (const auto& [name, outcome] : cases) {
        log.clear();
        Load(name, AssetType::Text);
        Frame();
        ASSERT_EQ(log.size(), 1u) << name;
        // Cuts off the frame number and compares only as many letters as expected: "1:ok
        // Assets/..." gives "ok" from position 2. The status after "fail" is not compared.
        EXPECT_EQ(log[0].substr(log[0].find(':') + 1, outcome.size()), outcome) << name;
        if (outcome == "ok") {
            EXPECT_EQ(std::static_pointer_cast<TextAsset>(last)->Text(), "here") << name;
        }
    }
    fs::remove_all(top);
}

// An extra folder answers only for names the content folder has no file of, and keeps
// the content folder's rules about names and links.
TEST_F(Resources, AnExtraFolderFillsInWhatTheContentLacks) {
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("resource-extra-" + std::to_string(::getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "content/Assets");
    fs::create_directories(top / "extra/Assets");
    fs::create_directories(top / "outside");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    // Different text under the same name shows which of the two folders answered: the content
    // folder must win.
    write(top / "content/Assets/Both.txt", "content");
    write(top / "extra/Assets/Both.txt", "extra");
    write(top / "extra/Assets/Only.txt", "only extra");
    write(top / "outside/Secret.txt", "secret");
    fs::create_symlink(top / "outside/Secret.txt", top / "extra/Assets/Leak.txt");
    engine::App::SetContentDir((top / "content").string());
    EXPECT_FALSE(resources->HasAsset("Assets/Only.txt"));
    resources->AddExtraFolder((top / "extra").string());
    resources->AddExtraFolder((top / "extra").string());
    EXPECT_EQ(resources->ExtraFolders().size(), 1u);
    EXPECT_TRUE(resources->HasAsset("Assets/Only.txt"));
    EXPECT_FALSE(resources->HasAsset("Assets/None.txt"));
    // An empty text marks a name that must fail. The link in the extra folder leads out of it and
    // is refused there as in the content folder.
    const std::pair<std::string, std::string> cases[] = {
        {"Assets/Both.txt", "content"}, {"Assets/Only.txt", "only extra"}, {"Assets/Leak.txt", ""},
        {"Assets/None.txt", ""},        {"../outside/Secret.txt", ""},
    };
    for (const auto& [name, text] : cases) {
        log.clear();
        last.reset();
        Load(name, AssetType::Text);
        Frame();
        ASSERT_EQ(log.size(), 1u) << name;
        if (text.empty()) {
            EXPECT_NE(log[0].find(":fail"), std::string::npos) << name;
        } else {
            ASSERT_NE(last, nullptr) << name;
            EXPECT_EQ(std::static_pointer_cast<TextAsset>(last)->Text(), text) << name;
        }
    }
    fs::remove_all(top);
}

// A load takes what was read ahead for it: the file as it was at the read-ahead, prepared
// once, completing on the load's own frame; an injected failure still answers first.
TEST_F(Resources, ALoadTakesWhatWasReadAheadForIt) {
    namespace fs = std::filesystem;
    const fs::path top = fs::temp_directory_path() / ("resource-ahead-" + std::to_string(::getpid()));
    fs::remove_all(top);
    fs::create_directories(top / "Assets");
    auto write = [&](const std::string& text) { std::ofstream(top / "Assets/Note.txt") << text; };
    write("before");
    engine::App::SetContentDir(top.string());
    const std::string note = "Assets/Note.txt";
    // Counted on the loader thread and polled here, hence atomic.
    std::atomic<int> prepared{0};
    auto prepare = [&prepared](const std::shared_ptr<Asset>&) { ++prepared; };
    auto load = [&] {
        LoadAssetCallbacks cb;
        cb.prepare = prepare;
        cb.success = [this](const std::string& n, const std::shared_ptr<Asset>& a, float, const UserData&) {
            // The text goes into the log line, because the test turns on which state of the file
            // was read.
            Note("ok " + n + " " + std::static_pointer_cast<TextAsset>(a)->Text());
            last = a;
        };
        cb.failure = [this](const std::string& n, LoadResourceStatus s, const std::string&, const UserData&) {
            Note("fail " + n + " " + StatusText(s));
        };
        resources->Load(note, AssetType::Text, 0, cb);
    };
    resources->ReadAhead(note, AssetType::Text, 0, prepare);
    resources->ReadAhead(note, AssetType::Text, 0, prepare); // one read for a name
    // Reading ahead is no load: it brings no completion and takes no reference.
    Frame(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(resources->RefCount(note), 0);
    // The file must not change before the read is over, or the read-ahead could itself pick up
    // "after" and the check for "before" would fail.
    while (prepared == 0) // the loader thread has read it
        std::this_thread::yield();
    write("after");
    load();
    Frame();
    // Two frames passed above and the load is answered in the next, so 3. The text is the old one,
    // and prepared stays 1: neither the second read-ahead nor the load's own prepare ran it again.
    EXPECT_EQ(log, (Lines{"3:ok " + note + " before"}));
    EXPECT_EQ(prepared, 1);

    // Gives back the load's reference and lets the service drop the asset, so the second half does
    // not start from a cached note.
    resources->Unload(last);
    resources->ReleaseUnused();
    log.clear();
    resources->ReadAhead(note, AssetType::Text, 0, prepare);
    // Set after the read-ahead was asked and still answered first: the load fails with this status
    // in frame 4 although its file can be read.
    resources->FailNext(note, LoadResourceStatus::NotReady, "not yet");
    load();
    Frame();
    EXPECT_EQ(log, (Lines{"4:fail " + note + " not ready"}));
    fs::remove_all(top);
}

TEST_F(Resources, TextAssetsReadWithoutALeadingByteOrderMark) {
    const std::string marked = "Assets/GameMain/DataTables/FruitWithMark.txt";
    std::string plain, error;
    ASSERT_TRUE(ReadContentText(kTable, plain, error)) << error;
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // check.
    ASSERT_EQ(plain.rfind("#\tId", 0), 0u);
    // Through the resource service and through the direct read the loaders fall back on.
    Load(marked, AssetType::Text);
    Frame();
    auto text = std::dynamic_pointer_cast<TextAsset>(last);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), plain);
    std::string direct;
    ASSERT_TRUE(ReadContentText(marked, direct, error)) << error;
    EXPECT_EQ(direct, plain);
}

TEST_F(Resources, FailNextInjectsOneFailure) {
    resources->FailNext(kTable, LoadResourceStatus::NotReady, "not yet");
    Load(kTable);
    Load(kTable);
    Frame();
    EXPECT_EQ(log, (Lines{"1:fail " + kTable + " not ready", "1:ok " + kTable}));
    EXPECT_EQ(lastError, "not yet");
}

// What a prepare step logs on its loader thread is written on the main thread, in order,
// just before its completion and after the completions requested ahead of it; a prepared
// read that the cache answers first logs nothing.
TEST_F(Resources, LinesLoggedWhilePreparingAreWrittenAtTheCompletionInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> lines;
    bool offMain = false;
    // Log lines and completions go into one list, so their order relative to each other can be
    // compared. The list has no lock and relies on the handler running on the main thread, which
    // offMain checks.
    const int handler = engine::Log::AddHandler([&](const engine::LogEntry& e) {
        offMain |= std::this_thread::get_id() != main;
        lines.push_back(e.message);
    });
    auto prepared = [&](const std::string& name, const std::string& tag) {
        LoadAssetCallbacks cb;
        cb.prepare = [tag](const std::shared_ptr<Asset>&) {
            engine::Log::Warn(tag + " first");
            engine::Log::Error(tag + " second");
        };
        cb.success = [&lines, tag](const std::string&, const std::shared_ptr<Asset>&, float,
                                   const UserData&) { lines.push_back(tag + " done"); };
        resources->Load(name, AssetType::Text, 0, cb);
    };
    const std::string other = "Assets/GameMain/DataTables/FruitDuplicate.txt";
    Load(other, AssetType::Text); // no prepare: read at its completion
    prepared(kTable, "a");
    prepared(other, "b"); // the first load caches it before this completion
    Frame();
    // The handler refers to locals of this test, so it must go before they do.
    engine::Log::RemoveHandler(handler);
    EXPECT_FALSE(offMain);
    // "b first" and "b second" are absent: the plain load of the same file has cached it by then,
    // so b is answered from the cache, and its completion still runs.
    EXPECT_EQ(lines, (std::vector<std::string>{"a first", "a second", "a done", "b done"}));
    EXPECT_EQ(log, (Lines{"1:ok " + other}));
}

TEST_F(Resources, AssetKindsFollowTheExtension) {
    Load("Assets/GameMain/Prefabs/UI/UIPlain.prefab", AssetType::Template);
    Frame();
    auto tpl = std::dynamic_pointer_cast<TemplateAsset>(last);
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->Root().name(), "UIPlain");
    EXPECT_TRUE(tpl->Root().IsDetached());

    // No type is given here or for the first sound, so the extension alone decides the kind of
    // asset.
    Load("Assets/GameMain/DataTables/Fruit.bytes");
    Frame();
    auto bytes = std::dynamic_pointer_cast<BytesAsset>(last);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->Bytes().size(), 34u);

    Load("Assets/GameMain/Sounds/click.wav");
    Frame();
    auto clip = std::dynamic_pointer_cast<AudioClipAsset>(last);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsSilent());
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);

    // Missing audio plays silence instead of failing, and says so once.
    engine::LogCapture capture;
    Load("Assets/GameMain/Sounds/none.mp3", AssetType::AudioClip);
    Load("Assets/GameMain/Sounds/none.mp3", AssetType::AudioClip);
    Frame();
    clip = std::dynamic_pointer_cast<AudioClipAsset>(last);
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 1);
}

TEST_F(Resources, BuiltinsLoadSynchronouslyWithoutExtension) {
    auto view = resources->LoadBuiltin<TemplateAsset>("Prefabs/Load/UILoadingView", AssetType::Template);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->Root().FindChild("barBg/bar"));
    EXPECT_EQ(resources->LoadBuiltin("Prefabs/Load/UILoadingView", AssetType::Template), view);

    engine::LogCapture capture;
    EXPECT_EQ(resources->LoadBuiltin("Prefabs/Load/Nothing"), nullptr);
    // A name that climbs out with ".." is refused with null and an error, like an unknown one,
    // which makes two errors.
    EXPECT_EQ(resources->LoadBuiltin("../Assets/GameMain/Configs/Level"), nullptr);
    EXPECT_EQ(capture.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(capture.Contains("Prefabs/Load/Nothing"));
}

TEST_F(Resources, ResourceModes) {
    bool initialised = false;
    // The callback comes with the next frame and not within the call, as for loads.
    resources->InitResources([&] { initialised = true; });
    EXPECT_FALSE(initialised);
    Frame();
    EXPECT_TRUE(initialised);

    // The updatable mode with no list kept and no update address: every step answers on
    // a later frame; the list and the verify fail, an update with nothing to do succeeds.
    resources->SetMode(ResourceMode::Updatable);
    std::vector<bool> answers;
    resources->UpdateVersionList({10, 1, 10, 1}, [&](bool ok, const std::string&) { answers.push_back(ok); });
    resources->VerifyResources([&](bool ok) { answers.push_back(ok); });
    resources->UpdateResources([&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(answers.empty());
    Frame();
    Frame();
    // Answers stand in the order asked: list, verify, update.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));

    resources->SetCurrentVariant("en-us");
    EXPECT_EQ(resources->CurrentVariant(), "en-us");
    // The variant does not change which file an asset name reads.
    Load(kTable);
    Frame();
    EXPECT_EQ(log.back(), std::to_string(Now()) + ":ok " + kTable);
}

} // namespace
