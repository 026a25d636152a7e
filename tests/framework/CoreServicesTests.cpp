/*
 * Tests text dictionaries, typed configuration, game speed and a tree of data addressed by path.
 * The file-backed tests write content into a temporary folder, ask for a load and then step the
 * loop, because results arrive on a later frame as success or failure events. They compare the
 * frames of those events, the values left in the service and the captured log lines. The other
 * tests call the services directly, without a runtime.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/Base.h"
#include "framework/Config.h"
#include "framework/CoreEvents.h"
#include "framework/DataNode.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "support/Harness.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders.UseContent(dir.string());
        runtime.Start(harness::EngineOnly);
        auto& fw = Framework::Install(*runtime);
        events = &fw.Add<EventPool>();
    }
    void TearDown() override { runtime.Stop(); }
    void Write(const std::string& name, const std::string& text) {
        // The name may contain subfolders, and a stream cannot create them, so the parent is made
        // first. Binary mode keeps line ends as given, and the temporary stream closes the file at
        // the end of the statement, before a load can ask for it.
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // Records the frame in which each event of these ids arrives.
    template <class E> void Watch(std::vector<int64_t>& frames) {
        // The vector is captured by reference and nothing unsubscribes the handler, so no E may
        // fire once the caller's vector is gone.
        events->Subscribe<E>([&frames](E&) { frames.push_back(engine::Time::frame); });
    }
    harness::TempDir folder{"fwcore-content"};
    harness::Folders folders;
    // Members are initialised in declaration order, so this must stay below folder, whose path it
    // takes.
    fs::path dir = folder.Path();
    harness::Loop runtime;
    EventPool* events = nullptr;
};

// Like the game's reader: a marker line, a language line, then key<TAB>text rows.
class SheetHelper : public LocalizationHelperBase {
public:
    bool ParseData(Localization& manager, const std::string& text, const std::any&) override {
        std::istringstream in(text);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            if (n++ < 2 || line.empty() || line[0] == '#') continue;
            auto tab = line.find('\t');
            // A refused key ends the read and fails the dictionary; rows above it have already
            // been handed to the manager.
            if (!manager.AddText(line.substr(0, tab), line.substr(tab + 1))) return false;
        }
        return true;
    }
};

} // namespace

TEST_F(ServicesTest, DictionaryLoadsThroughTheHookOnALaterFrame) {
    auto& loc = Framework::Instance()->Add<Localization>();
    loc.SetHelper(std::make_unique<SheetHelper>());
    Write("Lang/Main.txt",
          "~marker\nkey\tEnglish\n# comment\n1001\tHello {0}, you have {1} ants\n1002\t蚁后\n");
    Write("Lang/Dup.txt", "~\nkey\n2001\ta\n2001\tb\n");
    std::vector<int64_t> ok, failed;
    Watch<LoadDictionarySuccessEventArgs>(ok);
    Watch<LoadDictionaryFailureEventArgs>(failed);
    std::string failedName;
    // Each failure overwrites the name, so it ends up holding the last one. With two failures in
    // one frame this shows that the missing file, asked for after the duplicate, also fails after
    // it.
    events->Subscribe<LoadDictionaryFailureEventArgs>(
        [&](LoadDictionaryFailureEventArgs& e) { failedName = e.dictionaryAssetName; });

    runtime->Step(1.f / 60);
    // Read after the step, so this is the frame in which the requests are made and the next step
    // is asked + 1.
    const int64_t asked = engine::Time::frame;
    loc.LoadDictionary("Lang/Main.txt", 0, 7);
    loc.LoadDictionary("Lang/Dup.txt");
    loc.LoadDictionary("Lang/Missing.txt");
    EXPECT_FALSE(loc.HasText("1001")); // nothing before the next frame
    // Capturing starts after the requests, so the warning count below covers only the completing
    // step and the lookups.
    engine::LogCapture log;
    runtime->Step(1.f / 60);
    EXPECT_EQ(ok, (std::vector<int64_t>{asked + 1}));
    EXPECT_EQ(failed, (std::vector<int64_t>{asked + 1, asked + 1}));
    EXPECT_EQ(failedName, "Lang/Missing.txt");

    EXPECT_EQ(loc.GetString("1001", "Queen", 12), "Hello Queen, you have 12 ants");
    EXPECT_EQ(loc.GetString("1002"), "蚁后");
    EXPECT_EQ(loc.GetString("9999"), Localization::MissingMarker("9999"));
    EXPECT_EQ(loc.GetString("9999"), Localization::MissingMarker("9999"));
    // One warning for the refused duplicate, one for the missing key however often it is asked.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "'9999'"));
}

namespace {
// The default reader with no read ahead: every dictionary is parsed at its completion.
class ParsedAtCommit : public DefaultLocalizationHelper {
public:
    bool ReadsAhead() const override { return false; }
};
} // namespace

// A dictionary read ahead on a loader thread adds its texts and logs its faults at its
// completion, on the main thread, exactly as one parsed there: the same texts, events and
// lines in the same order (a key already present, in the table or earlier in the same text,
// stops the read at that line; a bad line stops it after the texts above it).
TEST_F(ServicesTest, DictionariesReadAheadLogAndStopAsOnesParsedAtTheirCompletion) {
    Framework::Instance()->Add<ResourceService>();
    // Self repeats its own key 7, Dup repeats key 1 that First adds just before it, and Broken has
    // no tab on its third line. Last shows that earlier failures do not hold up a later
    // dictionary.
    Write("Lang/Self.txt", "7\tseven\n7\tagain\n8\teight\n");
    Write("Lang/First.txt", "1\tone\n");
    Write("Lang/Dup.txt", "2\ttwo\n1\tagain\n3\tthree\n");
    Write("Lang/Broken.txt", "4\tfour\n# note\nno tab here\n5\tfive\n");
    Write("Lang/Last.txt", "6\tsix\n");
    // What one pass leaves behind, kept as plain lists so that the two passes can be compared
    // field by field.
    struct Run {
        std::vector<std::string> lines, events;
        std::vector<std::string> texts;
        bool offMain = false;
    };
    auto run = [&](bool readAhead) {
        auto& loc = Framework::Instance()->Add<Localization>();
        // Each pass needs an empty table: texts left by the other pass would make keys such as 1
        // count as already present and change every outcome.
        loc.RemoveAllText();
        if (readAhead)
            loc.SetHelper(std::make_unique<DefaultLocalizationHelper>());
        else
            loc.SetHelper(std::make_unique<ParsedAtCommit>());
        Run r;
        const std::thread::id main = std::this_thread::get_id();
        const int handler = engine::Log::AddHandler([&](const engine::LogEntry& e) {
            // Sticky: a single line logged from another thread keeps this true for the rest of the
            // pass.
            r.offMain |= std::this_thread::get_id() != main;
            r.lines.push_back(e.message);
        });
        const EventHandler ok = events->Subscribe<LoadDictionarySuccessEventArgs>(
            [&](LoadDictionarySuccessEventArgs& e) { r.events.push_back("ok " + e.dictionaryAssetName); });
        const EventHandler failed =
            events->Subscribe<LoadDictionaryFailureEventArgs>([&](LoadDictionaryFailureEventArgs& e) {
                r.events.push_back("failed " + e.dictionaryAssetName);
            });
        for (const char* name :
             {"Lang/Self.txt", "Lang/First.txt", "Lang/Dup.txt", "Lang/Broken.txt", "Lang/Last.txt"})
            loc.LoadDictionary(name);
        runtime->Step(1.f / 60);
        runtime->Step(1.f / 60);
        // All three handlers hold a reference to the local r, so they must be removed before it is
        // returned. Left in place, they would also run during the second pass.
        engine::Log::RemoveHandler(handler);
        events->Unsubscribe<LoadDictionarySuccessEventArgs>(ok);
        events->Unsubscribe<LoadDictionaryFailureEventArgs>(failed);
        // Keys are read in the order their files were asked for, with "-" for a key that was never
        // added.
        for (const char* key : {"7", "8", "1", "2", "3", "4", "5", "6"})
            r.texts.push_back(loc.HasText(key) ? loc.GetString(key) : "-");
        return r;
    };
    const Run ahead = run(true);
    const Run atCommit = run(false);
    EXPECT_FALSE(ahead.offMain);
    // 8 stands below the repeated 7, 3 below the repeated 1 and 5 below the line without a tab, so
    // these three are missing. 7 and 1 keep their first text, and 2 and 4 stay although their
    // dictionaries failed.
    EXPECT_EQ(ahead.texts, (std::vector<std::string>{"seven", "-", "one", "two", "-", "four", "-", "six"}));
    EXPECT_EQ(ahead.events,
              (std::vector<std::string>{"failed Lang/Self.txt", "ok Lang/First.txt", "failed Lang/Dup.txt",
                                        "failed Lang/Broken.txt", "ok Lang/Last.txt"}));
    EXPECT_EQ(ahead.lines,
              (std::vector<std::string>{
                  "Dictionary key '7' is already present",
                  "Dictionary 'Lang/Self.txt' failed to load: the Dictionary helper refused the text",
                  "Dictionary key '1' is already present",
                  "Dictionary 'Lang/Dup.txt' failed to load: the Dictionary helper refused the text",
                  "Dictionary line 3 is not 'name<TAB>value': 'no tab here'",
                  "Dictionary 'Lang/Broken.txt' failed to load: the Dictionary helper refused the text"}));
    EXPECT_EQ(ahead.texts, atCommit.texts);
    EXPECT_EQ(ahead.events, atCommit.events);
    EXPECT_EQ(ahead.lines, atCommit.lines);
}

TEST(LocalizationText, FormatAndLanguageNames) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const std::vector<std::string> args = {"a", "b"};
    // With two arguments, index 2 is out of range and stays as written, as do a placeholder that
    // is not a number, an unclosed brace and stray braces. Doubled braces stand for literal ones,
    // so "{{0}}" gives "{0}" with nothing filled in, and the format part of "{1:0.##}" has no
    // effect on the text "b".
    const Case cases[] = {
        {"{0}-{1}-{0}", "a-b-a"}, {"{2} stays", "{2} stays"}, {"{x} {0", "{x} {0"},
        {"{{0}} {1}", "{0} b"},   {"{1:0.##}", "b"},          {"}{", "}{"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Localization::Format(c.pattern, args), c.expected) << c.pattern;

    // The numbers themselves are pinned, so inserting or reordering enumerators fails here.
    EXPECT_EQ(int(Language::English), 14);
    EXPECT_EQ(int(Language::ChineseSimplified), 8);
    EXPECT_EQ(int(Language::ChineseTraditional), 9);
    EXPECT_EQ(int(Language::Korean), 28);
    for (auto l : {Language::English, Language::French, Language::Japanese, Language::Korean})
        EXPECT_EQ(ParseLanguage(LanguageName(l)), l);
    // Names are matched by case, and an unknown one gives an empty optional rather than a default
    // language.
    EXPECT_FALSE(ParseLanguage("english").has_value());
    // The system language is shared by the whole process, so it is put back at the end for the
    // tests that run after this one.
    std::string old = engine::App::systemLanguage;
    engine::App::systemLanguage = "Klingon";
    EXPECT_EQ(Localization().SystemLanguage(), Language::Unspecified);
    engine::App::systemLanguage = "Korean";
    EXPECT_EQ(Localization().SystemLanguage(), Language::Korean);
    engine::App::systemLanguage = old;
}

TEST_F(ServicesTest, ConfigLoadsTypedValuesAndRefusesBadText) {
    auto& config = Framework::Instance()->Add<Config>();
    // Only the tab separates key from value, which lets keys contain dots and values contain
    // spaces.
    Write("Configs/DefaultConfig.txt",
          "# groups\nEntity.Group.Ant.Priority\t201\nScale\t0.5\nFresh\ttrue\nName\tWork ant\n");
    Write("Configs/Bad.txt", "NoTabHere\n");
    std::vector<int64_t> ok, failed;
    Watch<LoadConfigSuccessEventArgs>(ok);
    Watch<LoadConfigFailureEventArgs>(failed);
    config.Load("Configs/DefaultConfig.txt");
    config.Load("Configs/Bad.txt");
    engine::LogCapture log;
    runtime->Step(1.f / 60);
    EXPECT_EQ(ok.size(), 1u);
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "NoTabHere"));
    EXPECT_EQ(config.GetInt("Entity.Group.Ant.Priority"), 201);
    EXPECT_FLOAT_EQ(config.GetFloat("Scale"), 0.5f);
    EXPECT_TRUE(config.GetBool("Fresh"));
    EXPECT_EQ(config.GetString("Name"), "Work ant");
    EXPECT_EQ(config.GetInt("Name", 4), 4); // not a number: the default, logged
    EXPECT_EQ(config.GetInt("Absent", 9), 9);
    // A key loaded from a file counts as taken, so adding it again by hand is refused.
    EXPECT_FALSE(config.AddConfig("Scale", "1"));
}

TEST_F(ServicesTest, ConfigGoesThroughTheResourceServiceWhenInstalledAndRefusesEscapingNames) {
    auto& resources = Framework::Instance()->Add<ResourceService>();
    auto& config = Framework::Instance()->Add<Config>();
    Write("Configs/DefaultConfig.txt", "Speed\t3\n");
    // This file really exists beside the content folder and uses the same key, so its failure
    // comes from the name and not from a missing file.
    Write("../outside.txt", "Speed\t4\n");
    resources.SetAssetDelay("Configs/DefaultConfig.txt", 3);
    std::vector<int64_t> ok, failed;
    Watch<LoadConfigSuccessEventArgs>(ok);
    Watch<LoadConfigFailureEventArgs>(failed);
    const int64_t asked = engine::Time::frame;
    config.Load("Configs/DefaultConfig.txt");
    config.Load("../outside.txt");
    runtime->RunFrames(3);
    // The delay of 3 moves the first load to asked + 3. The refused name does not wait behind it
    // and fails at asked + 1, although it was asked for later.
    EXPECT_EQ(ok, (std::vector<int64_t>{asked + 3}));
    EXPECT_EQ(failed, (std::vector<int64_t>{asked + 1}));
    // 3 and not 4: the value in the outside file never reached the table.
    EXPECT_EQ(config.GetInt("Speed"), 3);
    // The file lies outside the temporary folder, so it is removed by hand.
    fs::remove(dir.parent_path() / "outside.txt");
}

TEST(BaseService, GameSpeedPauseAndResume) {
    // The time scale is global, so it is reset before the test and again at its end.
    engine::Time::Reset();
    Base base;
    base.SetGameSpeed(2.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 2.f);
    base.Pause();
    base.Pause(); // a second pause keeps the speed to come back to
    EXPECT_TRUE(base.IsGamePaused());
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.f);
    base.Resume();
    EXPECT_FLOAT_EQ(base.GameSpeed(), 2.f);
    // Negative speeds are clamped, so -3 becomes 0.
    base.SetGameSpeed(-3.f);
    EXPECT_FLOAT_EQ(base.GameSpeed(), 0.f);
    base.ResetGameSpeed();
    EXPECT_TRUE(base.IsNormalGameSpeed());
    int restarts = 0;
    base.SetRestartHandler([&] { restarts++; });
    base.Shutdown(ShutdownType::Restart);
    EXPECT_EQ(restarts, 1);
    engine::Time::Reset();
}

TEST(DataNodeService, PathsAddressATree) {
    DataNode nodes;
    nodes.SetData("Player.Name", std::string("Ann"));
    // Dot and slash both separate path parts, so this lands beside Name under the same Player
    // node, which is why that node has two children below.
    nodes.SetData("Player/Level", 3);
    EXPECT_EQ(*nodes.GetData<std::string>("Player.Name"), "Ann");
    EXPECT_EQ(*nodes.GetData<int>("Player.Level"), 3);
    // Asking for another type than the one stored gives null; the int is not converted to float.
    EXPECT_EQ(nodes.GetData<float>("Player.Level"), nullptr);
    // The full name is built with dots, even for a node first set through a slash.
    EXPECT_EQ(nodes.GetNode("Player.Level")->FullName(), "Player.Level");
    EXPECT_EQ(nodes.Root().Child("Player")->ChildCount(), 2);
    EXPECT_TRUE(nodes.RemoveNode("Player.Name"));
    EXPECT_EQ(nodes.GetNode("Player.Name"), nullptr);
    // A path whose parent does not exist is reported as not removed, not treated as an error.
    EXPECT_FALSE(nodes.RemoveNode("Nope.Name"));
}
