/*
 * Checks that the settings store writes one fixed binary form and keeps the player's data when a
 * load or save goes wrong. DefaultSettingHelper loads the entries from a path, Setting puts typed
 * and object access on top, and a save goes through a replaceable IFileWriter, where the tests put
 * in writers that fail or wait. A file that cannot be read is moved to .bad before the next save,
 * and a good one that is replaced stays beside it as .prev for a later load to fall back on. The
 * outcome of background saves is known once WaitForWrites returns.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "framework/Setting.h"
#include "support/Harness.h"

using namespace framework;
namespace fs = std::filesystem;

namespace {

using harness::ReadFile;
using harness::WriteFile;
const fs::path Fixture = fs::path(ANT_FIXTURE_DIR) / "settings" / "sorted_v0.dat";

class SettingFileTest : public ::testing::Test {
protected:
    // The order matters: dir is taken from folder and path from dir, and members are initialised
    // in the order they are declared.
    harness::TempDir folder{"fwcore-settings"};
    fs::path dir = folder.Path(), path = dir / "Settings.dat";
};

struct Hero {
    int levelNum = 0;
    std::string name;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Hero, levelNum, name)

// Writes only part of the data, or fails one of the later steps.
class FailingWriter : public PosixFileWriter {
public:
    enum class Step { Write, Flush, Close };
    explicit FailingWriter(Step s) : step(s) {}
    bool Write(const char* data, size_t size) override {
        if (step != Step::Write) return PosixFileWriter::Write(data, size);
        // Half the bytes really go to the file before the failure is reported, so there is a
        // partial file to clean up.
        PosixFileWriter::Write(data, size / 2);
        return false;
    }
    bool Flush() override { return step != Step::Flush && PosixFileWriter::Flush(); }
    bool Close() override {
        // The real close runs in either case, so the file does not stay open when a failure is
        // reported.
        bool ok = PosixFileWriter::Close();
        return ok && step != Step::Close;
    }
    Step step;
};

// Holds its first write at the open until the test lets it go, so a save can be made
// while the file of the one before is still being written.
class HeldWriter : public PosixFileWriter {
public:
    bool Open(const std::string& path) override {
        // Waits on the first call only, because a promise can be set just once. That call must run
        // on another thread than the test's: a direct Save with a fresh writer would wait for a
        // release that its own thread has yet to give.
        if (!held) {
            held = true;
            started.set_value();
            release.get_future().wait();
        }
        return PosixFileWriter::Open(path);
    }
    bool held = false;
    std::promise<void> started, release;
};

// The file as the container's format spells it, made apart from the store.
std::string FileBytes(const std::vector<std::pair<std::string, std::string>>& sortedEntries) {
    // Layout: three letters, a version byte of 0, the entry count, then the name and value of each
    // entry. Entries must be passed sorted by name, as the store writes them.
    std::string bytes = "GFS";
    // Added apart, because a zero inside a string literal would end the text when it becomes a
    // std::string.
    bytes.push_back('\0');
    binary::Write7BitEncoded(bytes, uint32_t(sortedEntries.size()));
    for (const auto& [name, value] : sortedEntries) {
        binary::WriteString(bytes, name);
        binary::WriteString(bytes, value);
    }
    return bytes;
}

} // namespace

// Each byte holds seven bits, lowest group first, and its top bit says that another byte follows.
// 300 is 2 * 128 + 44, so it gives 0x2c with the top bit set, 0xac, and then 0x02.
TEST(SettingBinary, SevenBitIntegers) {
    struct Case {
        uint32_t value;
        std::string bytes;
    };
    const Case cases[] = {
        {0, std::string(1, '\0')},
        {127, "\x7f"},
        {128, "\x80\x01"},
        {300, "\xac\x02"},
        {16383, "\xff\x7f"},
        {16384, "\x80\x80\x01"},
        {0xFFFFFFFFu, "\xff\xff\xff\xff\x0f"},
    };
    for (const auto& c : cases) {
        std::string out;
        binary::Write7BitEncoded(out, c.value);
        EXPECT_EQ(out, c.bytes) << c.value;
        size_t pos = 0;
        // Starts at 1, so that reading back 0 proves the value was written.
        uint32_t back = 1;
        ASSERT_TRUE(binary::Read7BitEncoded(out, pos, back)) << c.value;
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(pos, out.size());
    }
    // The first ends while another byte is due. The second sets bit 32 with its fifth byte, 0x10
    // shifted by 28, which does not fit. The third runs to six bytes, though five are enough for
    // 32 bits.
    for (std::string bad : {std::string("\x80"), std::string("\xff\xff\xff\xff\x10"),
                            std::string("\x80\x80\x80\x80\x80\x01")}) {
        size_t pos = 0;
        uint32_t v = 0;
        EXPECT_FALSE(binary::Read7BitEncoded(bad, pos, v));
    }
}

TEST_F(SettingFileTest, FixtureRoundTripsByteForByteAndSetsWriteTheSameBytes) {
    const std::string fixture = ReadFile(Fixture);
    ASSERT_FALSE(fixture.empty());
    WriteFile(path, fixture);
    DefaultSettingHelper loaded(path.string());
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.Count(), 8);
    EXPECT_EQ(loaded.GetString("Setting.Language"), "English");
    EXPECT_TRUE(loaded.GetBool("Setting.MusicMuted"));
    EXPECT_FLOAT_EQ(loaded.GetFloat("Setting.MusicVolume"), 0.3f);
    // 127 is the last length that fits a one-byte prefix and 128 the first that needs two.
    EXPECT_EQ(loaded.GetString("long127"), std::string(127, 'a'));
    EXPECT_EQ(loaded.GetString("long128"), std::string(128, 'b'));
    EXPECT_EQ(loaded.GetString("名字"), "蚂蚁");
    // Removed so that the bytes compared next must come from Save and not from the copy put there
    // above.
    fs::remove(path);
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(ReadFile(path), fixture);

    // The same entries set through the typed setters, out of order.
    fs::remove(path);
    // The result must not depend on the order of the calls, since names are sorted on the way out,
    // and 0.3f has to become the same short text as in the fixture.
    DefaultSettingHelper built(path.string());
    built.SetString("名字", "蚂蚁");
    built.SetString("long128", std::string(128, 'b'));
    built.SetFloat("Setting.MusicVolume", 0.3f);
    built.SetString("Über", "ü");
    built.SetBool("Setting.MusicMuted", true);
    built.SetString("long127", std::string(127, 'a'));
    built.SetString("Setting.Language", "English");
    built.SetString("OOOOOO1", R"({"levelNum":3,"name":"蚁后"})");
    ASSERT_TRUE(built.Save());
    EXPECT_EQ(ReadFile(path), fixture);
    EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
}

TEST_F(SettingFileTest, SaveFailingHalfWayLeavesTheOldFileIntact) {
    const std::string fixture = ReadFile(Fixture);
    WriteFile(path, fixture);
    for (auto step : {FailingWriter::Step::Write, FailingWriter::Step::Flush, FailingWriter::Step::Close}) {
        DefaultSettingHelper helper(path.string());
        ASSERT_TRUE(helper.Load());
        helper.SetString("OOOOOO1", std::string(100000, 'x'));
        helper.SetWriter(std::make_unique<FailingWriter>(step));
        engine::LogCapture log;
        EXPECT_FALSE(helper.Save());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "previous file is kept"));
        EXPECT_EQ(ReadFile(path), fixture) << int(step);
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
    }
    // A working writer then replaces it.
    DefaultSettingHelper helper(path.string());
    ASSERT_TRUE(helper.Load());
    helper.SetInt("Setting.Extra", -5);
    ASSERT_TRUE(helper.Save());
    DefaultSettingHelper again(path.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("Setting.Extra"), -5);
    // The fixture's 8 entries and the new one.
    EXPECT_EQ(again.Count(), 9);
}

TEST_F(SettingFileTest, UnreadableFileKeepsWhatWasReadAndIsMovedAsideBeforeTheNextSave) {
    const std::string fixture = ReadFile(Fixture);
    struct Case {
        const char* what;
        std::string bytes;
        int entriesKept;
    };
    // A wrong third letter or a wrong version byte, at index 3, is enough to refuse the whole
    // file. The cut at 0x80, 128 bytes, falls in the fifth entry, so the four before it survive.
    const Case cases[] = {
        {"bad header", "GFX" + fixture.substr(3), 0},
        {"unknown version", fixture.substr(0, 3) + "\x01" + fixture.substr(4), 0},
        {"cut inside the fifth entry", fixture.substr(0, 0x80), 4},
        {"empty", "", 0},
    };
    // Files set aside in earlier rounds stay in the folder, so the names run .bad, .bad.1, .bad.2,
    // .bad.3.
    int moved = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        DefaultSettingHelper helper(path.string());
        engine::LogCapture log;
        EXPECT_FALSE(helper.Load());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be read"));
        // No .prev stands in here: each save in this loop finds an unreadable file and moves it
        // aside, so the count comes from the damaged bytes alone.
        EXPECT_EQ(helper.Count(), c.entriesKept);
        EXPECT_EQ(ReadFile(path), c.bytes); // nothing touched by the load
        helper.SetString("Setting.Language", "French");
        ASSERT_TRUE(helper.Save());
        const std::string aside = path.string() + (moved == 0 ? ".bad" : ".bad." + std::to_string(moved));
        EXPECT_EQ(helper.MovedAsidePath(), aside);
        EXPECT_EQ(ReadFile(aside), c.bytes);
        moved++;
        DefaultSettingHelper reread(path.string());
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(reread.GetString("Setting.Language"), "French");
        EXPECT_EQ(reread.Count(),
                  c.entriesKept == 0 ? 1 : c.entriesKept); // the language was among the kept ones
    }
    // A missing file is a new player, not a failure.
    fs::remove(path);
    DefaultSettingHelper fresh(path.string());
    EXPECT_TRUE(fresh.Load());
    EXPECT_EQ(fresh.Count(), 0);
}

TEST_F(SettingFileTest, TypedAccessAndObjects) {
    Setting store;
    store.SetHelper(std::make_unique<DefaultSettingHelper>(path.string()));
    store.SetInt("i", -42);
    store.SetFloat("f", 1.1f);
    store.SetBool("b", false);
    store.SetString("bigfloat", "1e+20");
    // The float is stored as short text and not with the further digits of its binary value, such
    // as 1.10000002.
    EXPECT_EQ(store.GetString("f"), "1.1");
    EXPECT_EQ(store.GetInt("i"), -42);
    EXPECT_FLOAT_EQ(store.GetFloat("bigfloat"), 1e20f);
    store.SetString("b2", "True"); // written by older builds
    EXPECT_TRUE(store.GetBool("b2"));
    EXPECT_FALSE(store.GetBool("b", true));
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    {
        engine::LogCapture log;
        store.SetString("notint", "12abc");
        // The whole text has to be a number: the leading 12 is not used, the default is returned
        // and the setting's name is logged.
        EXPECT_EQ(store.GetInt("notint", 3), 3);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "notint"));
    }

    {
        engine::LogCapture log;
        store.SetObject("OOOOOO1", Hero{5, "蚁"});
        EXPECT_TRUE(log.Contains(engine::LogType::Debug, ">>>>>>>>>setString:OOOOOO1"));
    }
    EXPECT_EQ(store.GetString("OOOOOO1"), R"({"levelNum":5,"name":"蚁"})");
    Hero h = store.GetObject<Hero>("OOOOOO1");
    EXPECT_EQ(h.levelNum, 5);
    EXPECT_EQ(store.GetObject<Hero>("nothing", Hero{9, "d"}).levelNum, 9);
    EXPECT_THROW(store.GetObject<Hero>("nothing"), std::runtime_error);
    // 12abc is not JSON. The library's parse error does not derive from std::runtime_error, so the
    // store has to turn it into one.
    EXPECT_THROW(store.GetObject<Hero>("notint"), std::runtime_error);
    try {
        // This overload gets the type only at run time and throws instead of building an object;
        // FAIL is reached if it returns.
        store.GetObject(typeid(Hero), "OOOOOO1");
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ToObject(Type objectType, string json)");
    }

    EXPECT_TRUE(store.RemoveSetting("i"));
    EXPECT_FALSE(store.HasSetting("i"));
    // Names come in byte order, where the capital O stands before the lower-case names, though
    // this entry was set after most of them.
    EXPECT_EQ(store.GetAllSettingNames().front(), "OOOOOO1");
    store.RemoveAllSettings();
    EXPECT_EQ(store.Count(), 0);
}

namespace {
const fs::path SettingsFixtures = fs::path(ANT_FIXTURE_DIR) / "settings";
} // namespace

// Each file breaks a rule of the format, and the log must say which. Names have to rise strictly,
// so a repeated name is refused as well as one out of order.
TEST_F(SettingFileTest, CountsOrLengthsThatDoNotMatchTheBytesMakeTheFileUnreadable) {
    struct Case {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"count_zero_with_data.dat", "bytes after the last entry"},
        {"length_past_end.dat", "truncated at entry 0 of 1"},
        {"trailing_bytes.dat", "bytes after the last entry"},
        {"names_out_of_order.dat", "out of order"},
        {"names_repeated.dat", "appears twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string bytes = ReadFile(SettingsFixtures / c.file);
        // An empty file would also fail to load, but for another reason, so that is ruled out
        // first.
        ASSERT_FALSE(bytes.empty());
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(path, bytes);
        DefaultSettingHelper helper(path.string());
        engine::LogCapture log;
        EXPECT_FALSE(helper.Load());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be read"));
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.reason));
        // Set aside like any unreadable file before the next save writes a new one.
        ASSERT_TRUE(helper.Save());
        EXPECT_EQ(helper.MovedAsidePath(), path.string() + ".bad");
        EXPECT_EQ(ReadFile(path.string() + ".bad"), bytes);
        DefaultSettingHelper reread(path.string());
        EXPECT_TRUE(reread.Load());
    }
}

TEST_F(SettingFileTest, AStartWithoutAReadableFileTakesThePreviousOne) {
    const std::string previous = path.string() + ".prev";
    struct Case {
        const char* what;
        std::string damaged; // empty: the file is missing
        // What Load returns, not whether settings were found: damage gives false and a missing
        // file true, although both take the previous one.
        bool loads;
    };
    const Case cases[] = {
        {"unreadable", ReadFile(SettingsFixtures / "trailing_bytes.dat"), false},
        {"missing", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        {
            // Two saves: the first file stays beside the second as the previous one.
            DefaultSettingHelper helper(path.string());
            ASSERT_TRUE(helper.Load());
            helper.SetString("Setting.Language", "English");
            ASSERT_TRUE(helper.Save());
            // The first save replaces nothing, so there is no previous file yet; the second one
            // turns the English file into it.
            EXPECT_FALSE(fs::exists(previous));
            helper.SetString("Setting.Language", "French");
            ASSERT_TRUE(helper.Save());
        }
        const std::string kept = ReadFile(previous);
        ASSERT_FALSE(kept.empty());
        if (c.damaged.empty())
            fs::remove(path);
        else
            WriteFile(path, c.damaged);

        DefaultSettingHelper helper(path.string());
        engine::LogCapture log;
        EXPECT_EQ(helper.Load(), c.loads);
        EXPECT_TRUE(helper.LoadedPreviousFile());
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "loaded the previous one"));
        // French was in the newest file alone and is lost with it.
        EXPECT_EQ(helper.GetString("Setting.Language"), "English");
        // The next save keeps the damaged file aside and never makes it the previous one.
        ASSERT_TRUE(helper.Save());
        EXPECT_EQ(ReadFile(previous), kept);
        if (!c.damaged.empty()) {
            EXPECT_EQ(ReadFile(path.string() + ".bad"), c.damaged);
        }
        DefaultSettingHelper reread(path.string());
        ASSERT_TRUE(reread.Load());
        EXPECT_FALSE(reread.LoadedPreviousFile());
        EXPECT_EQ(reread.GetString("Setting.Language"), "English");
    }
}

TEST_F(SettingFileTest, BackgroundSavesWriteInOrderAndAFailureIsLoggedAndRetried) {
    DefaultSettingHelper helper(path.string());
    ASSERT_TRUE(helper.Load());
    for (int i = 0; i < 20; ++i) {
        helper.SetInt("Setting.Count", i);
        ASSERT_TRUE(helper.SaveInBackground());
    }
    EXPECT_TRUE(helper.WaitForWrites());
    DefaultSettingHelper last(path.string());
    ASSERT_TRUE(last.Load());
    EXPECT_EQ(last.GetInt("Setting.Count"), 19); // the newest text is the one on disk

    const std::string before = ReadFile(path);
    // Put in after WaitForWrites, when no write is using the old writer.
    helper.SetWriter(std::make_unique<FailingWriter>(FailingWriter::Step::Flush));
    helper.SetInt("Setting.Count", 100);
    {
        engine::LogCapture log;
        // True says that the save was taken on, not that it was written. The failure shows in
        // WaitForWrites and in the log, so the capture has to cover the wait.
        ASSERT_TRUE(helper.SaveInBackground());
        EXPECT_FALSE(helper.WaitForWrites());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "previous file is kept"));
    }
    EXPECT_EQ(ReadFile(path), before);
    // The next save writes the store again, with what the failed one carried.
    helper.SetWriter(std::make_unique<PosixFileWriter>());
    ASSERT_TRUE(helper.Save());
    DefaultSettingHelper again(path.string());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("Setting.Count"), 100);
}

// A save text long enough to be shared with the writer, not copied into the file's
// image: the file holds the same bytes a copy would, the next save can be made while
// that file is still written (the writer keeps its own text), and once it is written
// the text's room comes back for the save after.
TEST_F(SettingFileTest, ALongTextIsSharedWithTheWriterAndStaysAsSavedUntilItsFileIsWritten) {
    DefaultSettingHelper helper(path.string());
    ASSERT_TRUE(helper.Load());
    helper.SetString("Setting.Language", "English");
    helper.SetFloat("Setting.MusicVolume", 0.3f);
    // The helper owns the writer; this pointer is kept for its promises and is valid while the
    // helper holds it.
    auto* held = new HeldWriter;
    helper.SetWriter(std::unique_ptr<IFileWriter>(held));

    // Past the 7-bit length's two-byte range, so its prefix takes three bytes.
    const std::string first = "{\"a\":\"" + std::string(200000, 'a') + "\"}";
    std::string text = first;
    // The swap leaves the old stored text in text, so first is kept to compare the file with.
    helper.SwapObjectText("OOOOOO1", text);
    engine::FileImage image;
    ASSERT_TRUE(helper.Serializer().Serialize(helper.Setting(), image));
    // The long text is the one piece shared; the two short values are copied into the image.
    EXPECT_EQ(image.SharedCount(), 1u);
    ASSERT_TRUE(helper.SaveInBackground());
    held->started.get_future().wait(); // the first file is being written

    const std::string* stored = helper.Setting().Find("OOOOOO1");
    ASSERT_NE(stored, nullptr);
    const char* writtenRoom = stored->data();
    text.assign(200000, 'b');
    // The writer still shares the stored text, so the store cannot give that room out and hands
    // back another.
    helper.SwapObjectText("OOOOOO1", text);
    // The room handed back is not the one the writer reads; writing over it spoils nothing.
    EXPECT_NE(text.data(), writtenRoom);
    // Fills the whole room, so a write into the bytes being saved would show in the file.
    text.assign(text.capacity(), 'x');
    held->release.set_value();
    ASSERT_TRUE(helper.WaitForWrites());
    EXPECT_EQ(
        ReadFile(path),
        FileBytes({{"OOOOOO1", first}, {"Setting.Language", "English"}, {"Setting.MusicVolume", "0.3"}}));

    ASSERT_TRUE(helper.Save());
    EXPECT_EQ(ReadFile(path), FileBytes({{"OOOOOO1", std::string(200000, 'b')},
                                         {"Setting.Language", "English"},
                                         {"Setting.MusicVolume", "0.3"}}));
    // The save before has finished, so the room of the 200000 characters can be handed out in
    // exchange for this short text.
    std::string next = "{}";
    helper.SwapObjectText("OOOOOO1", next);
    EXPECT_GE(next.capacity(), 200000u); // a written text's room, not a new one
    EXPECT_EQ(helper.GetString("OOOOOO1"), "{}");
}
