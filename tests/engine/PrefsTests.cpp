/*
 * Exercises the preference store against real files in a temporary folder, checking what is on
 * disk as well as what the getters return. Most tests write through one PrefsStore or plant raw
 * text, then open another store on the same path, so the values must come from the file and not
 * from memory. One test goes through the process-wide Prefs functions instead, whose store is
 * closed after each test so that state does not leak into the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class PrefsFile : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the shared store is closed while folder
    // still exists.
    void TearDown() override { Prefs::Close(); }
    static void Write(const std::string& p, const std::string& text) { harness::WriteFile(p, text); }
    static std::string Read(const std::string& p) { return harness::ReadFile(p); }
    harness::TempDir folder{"engine-prefs"};
    // Members initialise in declaration order, so folder must stay above these two, which are
    // built from it.
    std::string dir = folder.Path(), path = folder.File("prefs.json");
};
} // namespace

TEST_F(PrefsFile, ValuesSurviveARestart) {
    {
        PrefsStore p(path);
        EXPECT_EQ(p.Count(), 0u);
        p.SetInt("AntModelId", 3);
        p.SetFloat("BossActiveStart", 1712345678.f); // narrowed to 32 bits on purpose
        p.SetString("Login", "2024-05-01");
        p.SetString("deviceId", "蚁巢-7");
        p.SetInt("Key1", -1);
        p.DeleteKey("Key1");
        ASSERT_TRUE(p.Save());
    }
    PrefsStore again(path);
    EXPECT_EQ(again.GetInt("AntModelId"), 3);
    EXPECT_EQ(again.GetFloat("BossActiveStart"), 1712345678.f);
    // Floats between 2^30 and 2^31 are 128 apart: 1712345678 lies 78 above 1712345600 and 50 below
    // 1712345728, so it rounds up.
    EXPECT_EQ(double(again.GetFloat("BossActiveStart")), 1712345728.0); // the nearest float
    EXPECT_EQ(again.GetString("Login"), "2024-05-01");
    EXPECT_EQ(again.GetString("deviceId"), "蚁巢-7");
    EXPECT_FALSE(again.HasKey("Key1"));
    // A key of another kind reads as the default.
    EXPECT_EQ(again.GetInt("Login", 9), 9);
    EXPECT_EQ(again.GetString("AntModelId", "none"), "none");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(PrefsFile, TheGameStoreIsSavedWhenTheRuntimeShutsDown) {
    // Set before either Runtime exists, so both sessions use the same folder.
    App::SetDataDir(dir);
    {
        Runtime rt;
        Prefs::SetString("UISignIn", "day-12");
        Prefs::SetFloat("lastWeekTime", 0.25f);
    } // no explicit Save
    Runtime rt;
    EXPECT_EQ(Prefs::GetString("UISignIn"), "day-12");
    EXPECT_EQ(Prefs::GetFloat("lastWeekTime"), 0.25f);
    EXPECT_EQ(Prefs::Store().Path(), path);
}

TEST_F(PrefsFile, StaleTemporaryBesideAnIntactFile) {
    {
        PrefsStore p(path);
        p.SetInt("AntModelId", 4);
        ASSERT_TRUE(p.Save());
    }
    Write(path + ".tmp", R"({"version": 1, "ints": {"AntModel)"); // a crash mid-write
    LogCapture log;
    PrefsStore p(path);
    EXPECT_EQ(p.GetInt("AntModelId"), 4);
    EXPECT_EQ(log.Count(LogType::Error), 0);
    p.SetInt("AntModelId", 5);
    ASSERT_TRUE(p.Save());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(PrefsStore(path).GetInt("AntModelId"), 5);
}

TEST_F(PrefsFile, UnreadableFilesAreSetAsideAndReadAsEmpty) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 not json"},
        {"half written", R"({"version": 1, "strings": {"Login": "2024-)"},
        {"wrong shape", R"({"version": 1, "ints": {"AntModelId": "three"}})"},
        {"empty", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the .bad file left by the previous case; otherwise the existence check below
        // could pass on a stale one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        Write(path, c.text);
        LogCapture log;
        PrefsStore p(path);
        EXPECT_EQ(p.Count(), 0u);
        EXPECT_TRUE(log.Contains(LogType::Error, "set aside"));
        ASSERT_TRUE(fs::exists(path + ".bad"));
        EXPECT_EQ(Read(path + ".bad"), c.text);
        // Saving writes a fresh file and keeps the one set aside.
        p.SetString("Login", "x");
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(PrefsStore(path).GetString("Login"), "x");
        EXPECT_EQ(Read(path + ".bad"), c.text);
    }
}

TEST_F(PrefsFile, MissingFileIsEmptyWithoutComplaint) {
    LogCapture log;
    PrefsStore p(path);
    EXPECT_EQ(p.Count(), 0u);
    EXPECT_FALSE(p.HasKey("Login"));
    EXPECT_EQ(log.Entries().size(), 0u);
    // Checked while p is still alive, so this covers opening and reading, not what destruction
    // does.
    EXPECT_FALSE(fs::exists(path)); // nothing written until a save
}
