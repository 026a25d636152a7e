// The first hour, headless: the executable plays the first hour's press script (the whole
// tutorial, then the colony's own play) over sixty minutes of game time from an empty data
// folder, and this process (a fresh one) reads its save back through the game.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveAntWorkMgrs.h"
#include "save/records/SaveGuideMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "support/GameHarness.h"

extern char** environ;

namespace {

// The first hour's script, written with the content it follows.
const std::string kFirstHour = std::string(ANT_TESTS_DIR) + "/app/first_hour.presses";

// A file that can't be opened gives an empty string, not an error.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the executable with its output in two files; its exit code, or -1.
int RunGame(const std::vector<std::string>& args, const std::string& out, const std::string& err) {
    // posix_spawn wants pointers to mutable characters, so the arguments are copied and argv
    // points into the copies. Neither exe nor copies may change until the spawn has returned.
    std::vector<char*> argv;
    std::string exe = ANT_GAME_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies)
        argv.push_back(a.data());
    // The list must end in a null pointer, which is how its length is known.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptors 1 and 2 are the child's standard output and error; the files are opened in the
    // child, and this process keeps its own streams.
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns its error number directly, so anything but 0 means that no child exists
    // to wait for.
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal has no exit code, so a crash also comes back as -1.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Keeps the lines that begin with an error or exception tag; rfind from position 0 matches only at
// the start, so a tag quoted later in a line doesn't count.
std::vector<std::string> ErrorLines(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("[error]", 0) == 0 || line.rfind("[exception]", 0) == 0) out.push_back(line);
    return out;
}

class FirstHour : public harness::GameTest {};

// Plays the hour in a child process, then boots the game here on the same data folder. Only what
// reached the disk can pass between the two, so the checks on records test the save and its
// reading together.
TEST_F(FirstHour, SixtyMinutesOfPressesFromAnEmptyFolderLeaveASaveThatAFreshProcessReads) {
    harness::TempDir run("moru_first_hour");
    const std::string& script = kFirstHour;
    const std::string data = run.File("data");
    const int code = RunGame({"--headless", "--presses", script, "--seconds", "3600", "--data-dir", data,
                              "--content-dir", harness::Folders::GameContentDir()},
                             run.File("out.txt"), run.File("log.txt"));
    const std::string out = ReadText(run.File("out.txt"));
    const std::string log = ReadText(run.File("log.txt"));
    // Shows at most the last 3000 characters of the log; taking the smaller size keeps the
    // subtraction from wrapping on a short one.
    ASSERT_EQ(code, 0) << "playing " << script << ":\n"
                       << out << "\n"
                       << log.substr(log.size() - std::min<size_t>(log.size(), 3000));
    // 3600 seconds at 60 frames each make 216000.
    EXPECT_NE(out.find("headless run of 216000 frames"), std::string::npos) << out;
    EXPECT_EQ(ErrorLines(log), std::vector<std::string>{}) << "a player's hour logs no error";

    // A fresh process on the same folder: the game's own content with its tutorial.
    content->keepTutorial = true;
    // The content has to be in place and the folder set before Boot, which starts the game on
    // them.
    ASSERT_TRUE(content->CopyGameContent());
    folders.UseData(data);
    Boot();
    ASSERT_TRUE(RunToColonyStart(4000));
    auto* archive = Moru::ArchiveMgr::Existing();
    ASSERT_TRUE(archive && archive->SaveData());
    EXPECT_EQ(archive->SaveData()->LoginCount, 2) << "the hour's start and this one";
    // Leaves ten seconds of slack below the 3600 played.
    EXPECT_GE(archive->SaveData()->gameLength, 3590.0) << "the hour was played and saved";
    const Moru::SaveGuideData& guide = *Moru::SaveGuideMgr::Instance().SaveData();
    EXPECT_TRUE(guide.allGuideFinish) << "the tutorial is over";
    std::vector<std::string> finished;
    // A group name may be absent; it becomes an empty string, which matches none of the groups
    // sought.
    for (const auto& g : guide.finishGuideGroupLst)
        finished.push_back(g.value_or(""));
    for (const char* group : {"100", "101", "102", "1000", "1100", "1200", "1300", "2200", "103"})
        EXPECT_NE(std::find(finished.begin(), finished.end(), group), finished.end())
            << "group " << group << " finished";
    // Built: the hall, the queen's room and the hatchery opened from their webs, the plant
    // store dug out.
    Moru::SaveWorldData& world = Moru::SaveWorldMgr::CurrentWorld();
    int built = 0;
    for (const Moru::SaveRoomBaseData* room : std::initializer_list<const Moru::SaveRoomBaseData*>{
             &world.roomHall, &world.roomQueen, &world.roomHatch, &world.saveRoomPlantStoreData})
        built += room->roomState >= Moru::RoomState::DigFinish;
    EXPECT_EQ(built, 4) << "rooms built";
    const auto& dug = world.digData.areadyDigPosLst;
    EXPECT_NE(std::find(dug.begin(), dug.end(), 1), dug.end()) << "the plant store was dug out in the hour";
    EXPECT_EQ(Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.size(), 2u)
        << "the first pull and the hero from the first task chest";
    EXPECT_GE(Moru::SaveOccupyMgr::Instance()->SaveData()->smallLevel, 2) << "stages 1-1 and 1-2 won";
    const auto* tasks = world.taskDataDic.TryGet(Moru::TaskType::MainTask);
    // The lookup gives a pointer to a held pointer, so both the entry and what it holds are
    // checked before use.
    ASSERT_TRUE(tasks && *tasks);
    EXPECT_GE((*tasks)->curFinishNodeCount, 1) << "the first chest of main tasks is open";
    EXPECT_GE((*tasks)->receiveNum, 3) << "three main tasks claimed";
    // Passes only if the condition never comes true within the limit, so a tutorial that restarts
    // late is caught as well.
    EXPECT_FALSE(RunUntil([] { return Moru::GameEntry::IsGuide(); }, 120)) << "no tutorial comes back";
}

} // namespace
