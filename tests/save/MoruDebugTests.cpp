/*
 * Drives the logging singleton, the file appender and the exception reporter, and checks the exact
 * text that reaches the disk or the sender. The clock is frozen at one instant, so the timestamps
 * in the expected strings are literals. Entries are queued before they are written, so the tests
 * close the log before they read its file. The reporter test takes its input through engine::Log
 * and, as it runs outside the fixture, sets up its own folder and clock.
 */
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "engine/Log.h"
#include "engine/WallClock.h"
#include "save/log/FileAppender.h"
#include "save/log/MoruDebug.h"
#include "save/log/UploadExceptLog.h"
#include "support/GameHarness.h"

namespace {
using namespace Moru::Core::Debug;

// A final newline adds no empty element: "a\nb\n" gives two lines, so the size equals the number
// of newline-terminated lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

class MoruDebugTest : public harness::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        // Must come before the first use of MoruDebug, because that first use creates the log file
        // under the data folder.
        folders.UseData(dir.Path());
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        engine::WallClock::SetNow(engine::WallClock::Ticks(2024, 3, 5, 14, 7, 9, 123));
    }
    std::string GameLog() const { return savetest::ReadFile(dir.File("Log/game.log")); }
    harness::TempDir dir{"moru_save"};
};

TEST_F(MoruDebugTest, EntriesReachTheFileInTheirTextForm) {
    EXPECT_FALSE(std::filesystem::exists(dir.File("Log")));
    std::vector<LogData> heard;
    MoruDebug::Instance().AddListener([&](const LogData& d) { heard.push_back(d); });
    EXPECT_TRUE(std::filesystem::exists(dir.File("Log/game.log"))); // made on first use
    MoruDebug::Error("message");
    MoruDebug::Warning("careful");
    MoruDebug::Exception(std::runtime_error("boom\n  at Frame()"));
    // The info goes on the header line and the track text below it. The exception form above has
    // no info, so its header ends after the colon and what() fills the lines below.
    MoruDebug::Exception("info", "track line");
    MoruDebug::Instance().Dispose(); // writes what is queued, then closes
    EXPECT_EQ(GameLog(), "[2024-03-05 14:07:09,123] [Error] : message\n"
                         "[2024-03-05 14:07:09,123] [Warning] : careful\n"
                         "[2024-03-05 14:07:09,123] [Exception] : \n"
                         "boom\n  at Frame()\n"
                         "[2024-03-05 14:07:09,123] [Exception] : info\n"
                         "track line\n");
    // ASSERT stops the test here, since the indexing below would run past a shorter vector.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].LogType, LogType::Error);
    EXPECT_EQ(heard[2].LogTag, "Exception");
    EXPECT_FALSE(heard[2].LogInfo.has_value());
    // Once disposed, entries still reach listeners but no file.
    MoruDebug::Log("late");
    EXPECT_EQ(heard.size(), 5u);
    EXPECT_EQ(GameLog().find("late"), std::string::npos);
}

TEST_F(MoruDebugTest, ClosingWritesEverythingQueuedFromEveryThread) {
    constexpr int PerThread = 5000;
    auto worker = [](char who) {
        for (int i = 0; i < PerThread; ++i)
            MoruDebug::Log(std::string(1, who) + std::to_string(i));
    };
    // Creates the instance before the workers start, so both threads share one that already
    // exists.
    MoruDebug::Instance();
    std::thread a(worker, 'a'), b(worker, 'b');
    // Both joins must come before Dispose: an entry logged after it reaches no file, and the count
    // would fall short of 10000.
    a.join();
    b.join();
    MoruDebug::Instance().Dispose();
    auto lines = Lines(GameLog());
    ASSERT_EQ(lines.size(), size_t(2 * PerThread));
    // Each message is one whole line, and each thread's lines keep their order.
    int next[2] = {0, 0};
    for (auto& line : lines) {
        auto pos = line.find("] [Log] : ");
        ASSERT_NE(pos, std::string::npos) << line;
        // The marker "] [Log] : " is 10 characters long, so this leaves the message, for example
        // "a42".
        std::string msg = line.substr(pos + 10);
        int t = msg[0] == 'a' ? 0 : 1;
        // The threads may interleave freely, but the numbers of one thread must run 0, 1, 2 and so
        // on. A lost, doubled or swapped line breaks the count.
        EXPECT_EQ(std::stoi(msg.substr(1)), next[t]++) << line;
    }
}

TEST_F(MoruDebugTest, TheFileStartsAgainEmptyAtTenMebibytes) {
    FileAppender appender;
    LogData big;
    big.LogTime = "t";
    big.LogTag = "Log";
    // The message alone fills the limit, so the next entry finds the file full and starts it
    // again.
    big.LogInfo = std::string(FileAppender::MaxFileSize, 'x');
    appender.Log(big);
    LogData next = big;
    next.LogInfo = "after";
    appender.Log(next);
    appender.Close();
    EXPECT_EQ(savetest::ReadFile(appender.FilePath()), "[t] [Log] : after\n");
}

TEST(UploadExceptLog, KeepsReportsUntilTheyCanBeSentWithoutLosingAny) {
    savetest::TempDataDir dir;
    struct Sender : IExceptionReportSender {
        bool online = false;
        std::vector<std::vector<std::string>> sent;
        bool CanSend() const override { return online; }
        void Send(const std::string& t, const std::string& m, const std::string& s) override {
            sent.push_back({t, m, s});
        }
    } sender;
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    engine::WallClock::SetNow(engine::WallClock::Ticks(2024, 3, 5, 14, 7, 9, 123));
    {
        // The reporter holds a pointer to the sender, which is declared outside this block and so
        // outlives it.
        UploadExceptLog reporter(&sender);
        engine::Log::Error("not an exception");
        // The bars must survive a file format that itself separates with bars. The "\r\n" comes
        // back as two spaces, one for each character.
        engine::Log::Exception("Index out of range | slot 3", "at A()\r\nat B|C()");
        // The comparison ignores case and looks at the message, not at the differing stack text.
        engine::Log::Exception("INDEX OUT OF RANGE | SLOT 3", "again"); // same text: not kept twice
        engine::Log::Exception("second", "at D()");
        // A line kept by an older version, whose message held a bar without escapes.
        std::ofstream(reporter.FilePath(), std::ios::app) << "2024-01-01 00:00:00,000|old|msg|at E()\n"
                                                          << "garbage\n";
        sender.online = true;
        // Sends the kept reports in file order and removes the file. The older line is split at
        // its first and last bar, which leaves "old|msg" as the message; the line without bars
        // yields no report.
        reporter.CheckUploadExceptLog();
        EXPECT_FALSE(std::filesystem::exists(reporter.FilePath()));
        engine::Log::Exception("third", "at F()"); // online: sent at once
    }
    const std::string t = "2024-03-05 14:07:09,123";
    std::vector<std::vector<std::string>> expected = {{t, "Index out of range | slot 3", "at A()  at B|C()"},
                                                      {t, "second", "at D()"},
                                                      {"2024-01-01 00:00:00,000", "old|msg", "at E()"},
                                                      {t, "third", "at F()"}};
    EXPECT_EQ(sender.sent, expected);
    // The clock is shared by the whole process, and no fixture restores it for this test.
    engine::WallClock::Reset();
}

} // namespace
