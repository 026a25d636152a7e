// The first hour, headless: the executable plays the first hour's press script over sixty
// minutes of game time from an empty data folder, and this process (a fresh one) reads
// its save back through the game.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveAntWorkMgrs.h"
#include "save/records/SaveGuideMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveTaskMgr.h"
#include "shell/GameEntry.h"
#include "support/GameHarness.h"

extern char** environ;

namespace {

// The real script, written with the content it follows; until it is there, a short one of
// this test's own that goes as far as today's tutorial can be played.
const std::string kFirstHour = std::string(ANT_TESTS_DIR) + "/app/first_hour.presses";
const std::string kFirstSteps = std::string(ANT_FIXTURE_DIR) + "/presses/first_steps.presses";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable with its output in two files; its exit code, or -1.
int RunGame(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    std::vector<char*> argv;
    std::string exe = ANT_GAME_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[error]", 0) == 0 || line.rfind("[exception]", 0) == 0) out.push_back(line);
    return out;
}

class FirstHour : public harness::GameTest {};

TEST_F(FirstHour, SixtyMinutesOfPressesFromAnEmptyFolderLeaveASaveThatAFreshProcessReads) {
    const bool real = std::filesystem::exists(kFirstHour);
    const std::string script = real ? kFirstHour : kFirstSteps;
    harness::TempDir run("moru_first_hour");
    const std::string data = run.File("data");
    const int code = RunGame({"--headless", "--presses", script, "--seconds", "3600", "--data-dir", data,
                              "--content-dir", harness::Folders::GameContentDir()},
                             run.File("out.txt"), run.File("log.txt"));
    const std::string out = ReadText(run.File("out.txt"));
    const std::string log = ReadText(run.File("log.txt"));
    ASSERT_EQ(code, 0) << "playing " << script << ":\n"
                       << out << "\n"
                       << log.substr(log.size() - std::min<size_t>(log.size(), 3000));
    EXPECT_NE(out.find("headless run of 216000 frames"), std::string::npos) << out;
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>{}) << "a player's hour logs no error";

    // A fresh process on the same folder: the game's own content with its tutorial.
    content->keepTutorial = true;
    ASSERT_TRUE(content->CopyGameContent());
    folders.UseData(data);
    Boot();
    ASSERT_TRUE(RunToColonyStart(4000));
    auto* archive = Moru::ArchiveMgr::Existing();
    ASSERT_TRUE(archive && archive->SaveData());
    EXPECT_EQ(archive->SaveData()->LoginCount, 2) << "the hour's start and this one";
    EXPECT_GE(archive->SaveData()->gameLength, 3590.0) << "the hour was played and saved";
    const Moru::SaveGuideData& guide = *Moru::SaveGuideMgr::Instance().SaveData();

    if (!real) {
        // Today's tutorial stops a hand at step 10005 (its target lies off the screen):
        // the save keeps group 100 running from its save point, and this start resumes it.
        EXPECT_EQ(guide.executingGroupId.value_or(""), "100");
        EXPECT_EQ(guide.executingConfigPointId.value_or(""), "10001");
        EXPECT_TRUE(RunUntil([] { return Moru::GameEntry::IsGuide(); }, 600))
            << "the tutorial did not resume";
        return;
    }
    EXPECT_TRUE(guide.allGuideFinish) << "the tutorial was followed to its end";
    EXPECT_GE(Moru::SaveDigDataMgr::Instance().SaveData()->areadyDigPosLst.size(), 3u) << "rooms dug";
    EXPECT_GE(Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size(), 2u) << "heroes";
    auto* occupy = Moru::SaveOccupyMgr::Instance();
    ASSERT_NE(occupy, nullptr);
    EXPECT_GE(occupy->SaveData()->maxLevel, 2) << "world 1's first stages won";
    EXPECT_GE(Moru::SaveTaskMgr::Instance().GetTaskData(Moru::TaskType::MainTask).curFinishNodeCount, 1)
        << "the first chest of tasks opened";
}

} // namespace
