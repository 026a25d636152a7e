#include <filesystem>
#include <limits>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "SaveTreeFiller.h"
#include "engine/Log.h"
#include "framework/AtomicFile.h"
#include "framework/SettingSerializer.h"
#include "save/archive/NetJsonHelper.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace {
namespace fs = std::filesystem;
using savetest::ReadFile;
using savetest::WriteFile;

// Counts the files written, and can stop half-way through one like a crash would, or
// (like a disk that drops data) write half and report the whole.
class RecordingWriter : public framework::PosixFileWriter {
public:
    enum class Fault { None, CrashHalfWay, LoseHalf };
    explicit RecordingWriter(int* opened, bool crashHalfWay = false)
        : RecordingWriter(opened, crashHalfWay ? Fault::CrashHalfWay : Fault::None) {}
    RecordingWriter(int* opened, Fault fault) : m_Opened(opened), m_Fault(fault) {}
    bool Open(const std::string& path) override {
        ++*m_Opened;
        return PosixFileWriter::Open(path);
    }
    bool Write(const char* data, size_t size) override {
        if (m_Fault == Fault::None) return PosixFileWriter::Write(data, size);
        PosixFileWriter::Write(data, size / 2);
        return m_Fault == Fault::LoseHalf;
    }

private:
    int* m_Opened;
    Fault m_Fault;
};

class ArchiveTest : public savetest::SaveGame {
protected:
    // Throttled saves write in the background: counted once the writer is idle (after
    // quitting, the store is gone and has finished its writes).
    int Writes() {
        if (auto* store = framework::Svc<framework::Setting>()) store->Helper().WaitForWrites();
        return writes;
    }
    void CountWrites() { Helper().SetWriter(std::make_unique<RecordingWriter>(&writes)); }
    int writes = 0;
};

TEST_F(ArchiveTest, ThrottledAsksWriteAtMostOncePerWindowAndForcedSavesAlwaysWrite) {
    ASSERT_TRUE(Load());
    CountWrites();
    auto& archive = Archive();
    archive.Save(false);
    EXPECT_EQ(Writes(), 1);
    runtime->RunGameSeconds(1.f);
    archive.Save(false); // one second later: dropped, not deferred
    EXPECT_EQ(Writes(), 1);
    runtime->RunGameSeconds(1.f);
    EXPECT_EQ(Writes(), 1);

    // Pause writes inside the window and leaves the window running.
    const float left = archive.remainTime;
    runtime->NotifyPause(true);
    EXPECT_EQ(Writes(), 2);
    EXPECT_FLOAT_EQ(archive.remainTime, left);
    runtime->NotifyPause(false); // resuming saves nothing
    EXPECT_EQ(Writes(), 2);
    archive.Save(true); // a mandatory ask passes the window and starts a new one
    EXPECT_EQ(Writes(), 3);
    EXPECT_FLOAT_EQ(archive.remainTime, archive.interval);

    runtime->RunGameSeconds(3.1f); // the window has run out
    archive.Save(false);
    EXPECT_EQ(Writes(), 4);

    // At time scale 0 the window never runs out: only forced saves write.
    engine::Time::timeScale = 0.f;
    runtime->RunFrames(600);
    archive.Save(false);
    EXPECT_EQ(Writes(), 4);
    runtime->NotifyPause(true);
    EXPECT_EQ(Writes(), 5);
    runtime->Quit();
    EXPECT_EQ(Writes(), 6);
}

TEST_F(ArchiveTest, AFreshInstallWritesTheContainerWithTheSaveStampedWithTheClock) {
    EXPECT_FALSE(fs::exists(SettingsPath()));
    ASSERT_TRUE(Load()); // no file: a new player
    EXPECT_EQ(Root().curWorldId, 1);
    EXPECT_EQ(Root().offlineExitTime, 0);
    engine::WallClock::Advance(125.5);
    ASSERT_TRUE(Archive().Save());
    std::string bytes = ReadFile(SettingsPath());
    ASSERT_GE(bytes.size(), 5u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x47\x46\x53\x00", 4));
    // Read back as a container: the save entry holds the clock's whole seconds.
    framework::SettingDictionary entries;
    std::string error;
    ASSERT_TRUE(framework::SettingSerializer().Deserialize(bytes, entries, error)) << error;
    const std::string* text = entries.Find("OOOOOO1");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->find("\"offlineExitTime\":" + std::to_string(StartSeconds + 125) + ","),
              std::string::npos);
    EXPECT_EQ(Root().offlineExitTime, StartSeconds + 125);
}

TEST_F(ArchiveTest, ASaveThatStopsHalfWayLeavesThePreviousFileLoadable) {
    ASSERT_TRUE(Load());
    Root().curWorldId = 4;
    Root().newId = 77;
    ASSERT_TRUE(Archive().Save());
    const std::string before = ReadFile(SettingsPath());

    Root().curWorldId = 9;
    Helper().SetWriter(std::make_unique<RecordingWriter>(&writes, true));
    engine::LogCapture log;
    EXPECT_FALSE(Archive().Save());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "previous file is kept"));
    EXPECT_EQ(ReadFile(SettingsPath()), before);

    Restart();
    EXPECT_EQ(Root().curWorldId, 4);
    EXPECT_EQ(Root().newId, 77);
}

TEST_F(ArchiveTest, AnAutosaveWritesTheTreeAsItWasAndAFailedOneIsLoggedAndRetried) {
    ASSERT_TRUE(Load());
    Root().newId = 55;
    Archive().Save(true);
    Root().newId = 99; // changed after the text was made: not part of that save
    EXPECT_TRUE(Helper().WaitForWrites());
    framework::SettingDictionary entries;
    std::string error;
    ASSERT_TRUE(framework::SettingSerializer().Deserialize(ReadFile(SettingsPath()), entries, error))
        << error;
    ASSERT_NE(entries.Find("OOOOOO1"), nullptr);
    EXPECT_NE(entries.Find("OOOOOO1")->find("\"newId\":55,"), std::string::npos);

    const std::string before = ReadFile(SettingsPath());
    Helper().SetWriter(std::make_unique<RecordingWriter>(&writes, true));
    {
        engine::LogCapture log;
        Archive().Save(true);
        EXPECT_FALSE(Helper().WaitForWrites());
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "previous file is kept"));
    }
    EXPECT_EQ(ReadFile(SettingsPath()), before);
    // The next save writes the whole tree again.
    Helper().SetWriter(std::make_unique<framework::PosixFileWriter>());
    Archive().Save(true);
    EXPECT_TRUE(Helper().WaitForWrites());
    Restart();
    EXPECT_EQ(Root().newId, 99);
}

// A settings file with the given entries, as the store writes it.
std::string Container(const std::map<std::string, std::string>& entries) {
    framework::SettingDictionary d;
    for (auto& [k, v] : entries)
        d.Set(k, v);
    std::string out;
    framework::SettingSerializer().Serialize(d, out);
    return out;
}

TEST_F(ArchiveTest, AnUnreadableFileOrSaveIsKeptAsideAndANewPlayerStarts) {
    // A real save to damage.
    ASSERT_TRUE(Load());
    Root().curWorldId = 5;
    Root().newId = 321;
    Helper().SetString("Setting.Language", "English");
    ASSERT_TRUE(Archive().Save());
    const std::string good = ReadFile(SettingsPath());
    const std::string entry = SavedText();
    Stop();

    struct Case {
        const char* name;
        std::string bytes;
        const char* logged;
    } cases[] = {
        {"garbage", std::string("\x01\x02garbage\xff", 11), "cannot be read"},
        {"truncated", good.substr(0, good.size() / 2), "cannot be read"},
        {"wrong header", "XYZ" + good.substr(3), "cannot be read"},
        {"unparsable entry", Container({{"OOOOOO1", entry.substr(0, entry.size() - 40)}}),
         "save entry cannot be read"},
        {"not an object", Container({{"OOOOOO1", "[1,2,3]"}}), "save entry cannot be read"},
        {"a bare number", Container({{"OOOOOO1", "5"}}), "save entry cannot be read"},
        {"null", Container({{"OOOOOO1", "null"}}), "save entry is null"},
        {"an empty object", Container({{"OOOOOO1", "{}"}}), "holds no member of the player's record"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        WriteFile(SettingsPath(), c.bytes);
        engine::LogCapture log;
        Start();
        Load();
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged));
        // A copy of the file as it was, before anything could be written over it...
        ASSERT_FALSE(Helper().KeptAsidePath().empty());
        EXPECT_EQ(ReadFile(Helper().KeptAsidePath()), c.bytes);
        // ...and a new player.
        EXPECT_EQ(Root().curWorldId, 1);
        EXPECT_EQ(Root().newId, 0);
        // The next save makes a readable file and leaves the copy alone.
        ASSERT_TRUE(Archive().Save());
        EXPECT_EQ(ReadFile(Helper().KeptAsidePath()), c.bytes);
        const std::string kept = Helper().KeptAsidePath();
        Stop();
        Start();
        EXPECT_TRUE(Load());
        EXPECT_TRUE(Helper().KeptAsidePath().empty());
        EXPECT_EQ(ReadFile(kept), c.bytes);
        Stop();
    }
    Start();
}

TEST_F(ArchiveTest, MembersThatCannotBeReadStartFromDefaultsAndTheRestIsKept) {
    WriteFile(SettingsPath(),
              Container({{"OOOOOO1", R"({"curWorldId":"three","newId":7,"gameLength":12.5})"}}));
    engine::LogCapture log;
    Load();
    EXPECT_EQ(Root().curWorldId, 1);
    EXPECT_EQ(Root().newId, 7);
    EXPECT_EQ(Root().gameLength, 12.5f);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "curWorldId"));
    // The text as it was stays in the kept copy.
    ASSERT_FALSE(Helper().KeptAsidePath().empty());
    EXPECT_NE(ReadFile(Helper().KeptAsidePath()).find("\"three\""), std::string::npos);
}

TEST_F(ArchiveTest, ADamagedSettingsFileLoadsThePreviousSaveInsteadOfANewPlayer) {
    ASSERT_TRUE(Load());
    Root().curWorldId = 5;
    Root().newId = 321;
    ASSERT_TRUE(Archive().Save());
    Root().newId = 322;
    ASSERT_TRUE(Archive().Save()); // the first file stays beside it as the previous one
    Stop();
    const std::string damaged = ReadFile(std::string(ANT_FIXTURE_DIR) + "/settings/names_out_of_order.dat");
    ASSERT_FALSE(damaged.empty());
    WriteFile(SettingsPath(), damaged);

    engine::LogCapture log;
    Start();
    EXPECT_FALSE(Load());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "out of order"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "loaded the previous one"));
    EXPECT_EQ(Root().curWorldId, 5);
    EXPECT_EQ(Root().newId, 321);
    ASSERT_FALSE(Helper().KeptAsidePath().empty());
    EXPECT_EQ(ReadFile(Helper().KeptAsidePath()), damaged);
}

TEST_F(ArchiveTest, NumbersBeyondTheirMembersRangeKeepTheDefaultOrTheLargestFloat) {
    const std::string text = ReadFile(std::string(ANT_FIXTURE_DIR) + "/save/numbers_out_of_range.json");
    ASSERT_FALSE(text.empty());
    WriteFile(SettingsPath(), Container({{"OOOOOO1", text}}));
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "LoginCount"));
    EXPECT_EQ(Root().LoginCount, 0);
    EXPECT_EQ(Root().curWorldId, 5);
    EXPECT_EQ(Root().newId, 7);
    EXPECT_EQ(Root().gameLength, std::numeric_limits<float>::max());
    EXPECT_EQ(Root().AntSoldierMoveSpeedRate, -std::numeric_limits<float>::max());
    // Written back as numbers that read again, not as null.
    ASSERT_TRUE(Archive().Save());
    EXPECT_NE(SavedText().find("\"gameLength\":3.4028235e+38,"), std::string::npos);
    EXPECT_NE(SavedText().find("\"AntSoldierMoveSpeedRate\":-3.4028235e+38,"), std::string::npos);
}

TEST_F(ArchiveTest, EmptyRecordsInASaveTextDoNotStopTheGame) {
    WriteFile(SettingsPath(), Container({{"OOOOOO1", R"({"saveWorldDatas":{"1":null},"specialAntData":null,
        "fightData":{"saveSoldierAntData":{"shortAntLst":[null]}}})"}}));
    engine::LogCapture log;
    ASSERT_TRUE(Load());
    auto& world = *Moru::SaveWorldMgr::Instance().SaveData(); // made anew, with a log line
    EXPECT_EQ(world.Id, 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "world 1 is empty"));
    EXPECT_EQ(Root().specialAntData.slot, 5); // a record cannot be null: it keeps its defaults
    EXPECT_EQ(Moru::SaveEggMgr::Instance().CanLayEggShortSoldierNum(), 0);
    EXPECT_TRUE(Archive().Save());
}

// The newId of the player a settings file holds, or -1 when its save text is no player.
int SavedPlayerId(const std::string& path) {
    framework::SettingDictionary entries;
    std::string error;
    if (!framework::SettingSerializer().Deserialize(ReadFile(path), entries, error)) return -1;
    const std::string* text = entries.Find("OOOOOO1");
    if (!text || !Moru::ArchiveMgr::HoldsPlayer(*text)) return -1;
    Moru::SavePlayerData player;
    Moru::NetJsonHelper::ReadInto(*text, player);
    return player.newId;
}

// A file whose container reads but whose save text cannot be used is a damaged save like
// any other: kept aside as it was, and the previous file's player is loaded. The previous
// file is not replaced until a save of that player is on disk and reads back.
TEST_F(ArchiveTest, ADamagedSaveTextLoadsThePreviousPlayerAndKeepsTheGoodFiles) {
    ASSERT_TRUE(Load());
    Root().newId = 321;
    ASSERT_TRUE(Archive().Save());
    Root().newId = 322;
    ASSERT_TRUE(Archive().Save()); // 321 is now the previous file
    const std::string previous = framework::file::PreviousName(SettingsPath());
    const std::string goodPrevious = ReadFile(previous);
    ASSERT_EQ(SavedPlayerId(previous), 321);
    Stop();

    for (const char* damage : {"{\"newId\":", "null", "{}", "7"}) {
        SCOPED_TRACE(damage);
        WriteFile(previous, goodPrevious);
        const std::string damaged = Container({{"OOOOOO1", damage}, {"Setting.Language", "English"}});
        WriteFile(SettingsPath(), damaged);
        engine::LogCapture log;
        Start();
        EXPECT_TRUE(Load());
        EXPECT_EQ(Root().newId, 321);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "loaded the save of the previous file"));
        ASSERT_FALSE(Helper().KeptAsidePath().empty());
        EXPECT_EQ(ReadFile(Helper().KeptAsidePath()), damaged);
        EXPECT_EQ(Helper().GetString("Setting.Language", {}), "English"); // the other entries stay

        // Two autosaves later the previous file holds a good player: the one now running.
        Root().newId = 400;
        Archive().Save(true);
        ASSERT_TRUE(Helper().WaitForWrites());
        EXPECT_EQ(ReadFile(previous), goodPrevious);
        Archive().Save(true);
        ASSERT_TRUE(Helper().WaitForWrites());
        EXPECT_EQ(SavedPlayerId(previous), 400);
        EXPECT_EQ(SavedPlayerId(SettingsPath()), 400);
        const std::string kept = Helper().KeptAsidePath();
        EXPECT_EQ(ReadFile(kept), damaged);
        Stop();
        fs::remove(kept);
    }
    Start();
}

TEST_F(ArchiveTest, AfterADamagedStartOnlyASaveThatReadsBackBecomesThePreviousFile) {
    ASSERT_TRUE(Load());
    Root().newId = 321;
    ASSERT_TRUE(Archive().Save());
    ASSERT_TRUE(Archive().Save());
    const std::string previous = framework::file::PreviousName(SettingsPath());
    const std::string goodPrevious = ReadFile(previous);
    Stop();
    WriteFile(SettingsPath(), Container({{"OOOOOO1", "null"}}));
    Start();
    Load();
    ASSERT_EQ(Root().newId, 321);

    // The disk keeps half of the next save and says it kept it all: that file does not
    // read back, so it is never rotated in over the good previous file.
    Helper().SetWriter(std::make_unique<RecordingWriter>(&writes, RecordingWriter::Fault::LoseHalf));
    Archive().Save(true);
    ASSERT_TRUE(Helper().WaitForWrites());
    Helper().SetWriter(std::make_unique<framework::PosixFileWriter>());
    engine::LogCapture log;
    Root().newId = 500;
    Archive().Save(true);
    ASSERT_TRUE(Helper().WaitForWrites());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "does not read back"));
    EXPECT_EQ(ReadFile(previous), goodPrevious);
    // That save reads back: the next one keeps it as the previous file.
    Archive().Save(true);
    ASSERT_TRUE(Helper().WaitForWrites());
    EXPECT_EQ(SavedPlayerId(previous), 500);
}

// With the previous file's text no player either, both are kept aside and a new player
// starts; the damaged previous file is copied before a rotation can replace it.
TEST_F(ArchiveTest, ADamagedSaveTextAndADamagedPreviousOneStartANewPlayerAndKeepBoth) {
    const std::string previous = framework::file::PreviousName(SettingsPath());
    const std::string damagedPrevious = Container({{"OOOOOO1", "[]"}});
    WriteFile(previous, damagedPrevious);
    WriteFile(SettingsPath(), Container({{"OOOOOO1", "{}"}}));
    engine::LogCapture log;
    Load();
    EXPECT_EQ(Root().newId, 0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "starting a new player"));
    EXPECT_EQ(ReadFile(previous + ".bad"), damagedPrevious);
    EXPECT_EQ(ReadFile(SettingsPath() + ".bad"), Container({{"OOOOOO1", "{}"}}));
}

TEST_F(ArchiveTest, ASaveReadByAFreshProcessIsTheSameTree) {
    const std::string expectedPath = dir.File("expected.json");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The writing run: everything it knows dies with it.
        Load();
        savetest::FillTree(Root());
        bool ok = Archive().Save();
        WriteFile(expectedPath, SavedText());
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    const std::string expected = ReadFile(expectedPath);
    ASSERT_GT(expected.size(), 10000u);
    EXPECT_EQ(expected.find("secret pass"), std::string::npos); // the password is never in the clear

    ASSERT_TRUE(Load());
    ASSERT_TRUE(Archive().Save());
    EXPECT_EQ(SavedText(), expected);
    savetest::CheckFilledTree(Root());
}

} // namespace
