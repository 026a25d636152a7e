#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "engine/BackgroundWriter.h"
#include "support/Harness.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class BackgroundWriterTest : public ::testing::Test {
protected:
    std::string File(const char* name) const { return folder.File(name); }
    static std::string Read(const std::string& p) { return harness::ReadFile(p); }
    harness::TempDir folder{"engine-writer"};
};

// Records the files opened; holds the first write until the test lets it go, so the
// test can queue more behind a write in flight. Used on the writer's thread only.
class GatedWriter : public PosixFileWriter {
public:
    bool Open(const std::string& path) override {
        opened.push_back(fs::path(path).filename().string());
        if (opened.size() == 1) {
            started.set_value();
            release.get_future().wait();
        }
        return PosixFileWriter::Open(path);
    }
    bool Flush() override { return !failFlush && PosixFileWriter::Flush(); }
    std::vector<std::string> opened;
    std::promise<void> started, release;
    bool failFlush = false;
};

TEST_F(BackgroundWriterTest, WritesInOrderAndANewerTextSupersedesOneNotStarted) {
    const std::string a = File("a.dat"), b = File("b.dat");
    GatedWriter gate;
    std::vector<std::shared_future<bool>> answers;
    {
        BackgroundWriter writer;
        answers.push_back(writer.Submit(a, "a1", gate));
        gate.started.get_future().wait(); // a1 is being written
        answers.push_back(writer.Submit(a, "a2", gate));
        answers.push_back(writer.Submit(b, "b1", gate));
        answers.push_back(writer.Submit(a, "a3", gate)); // a2 never starts
        gate.release.set_value();
        for (auto& answer : answers)
            EXPECT_TRUE(answer.get());
        writer.WaitIdle();
        EXPECT_EQ(gate.opened, (std::vector<std::string>{"a.dat.tmp", "b.dat.tmp", "a.dat.tmp"}));
        EXPECT_TRUE(writer.TakeFailures().empty());
        // Ending the writer finishes what was asked for.
        writer.Submit(b, "b2", gate, true);
    }
    EXPECT_EQ(Read(a), "a3");
    EXPECT_EQ(Read(b), "b2");
    EXPECT_EQ(Read(b + ".prev"), "b1");
    EXPECT_FALSE(fs::exists(a + ".prev"));
}

TEST_F(BackgroundWriterTest, AFailedWriteIsAnsweredAndKeptForTheMainThread) {
    const std::string a = File("a.dat");
    std::ofstream(a, std::ios::binary) << "old";
    GatedWriter gate;
    gate.release.set_value();
    gate.failFlush = true;
    BackgroundWriter writer;
    EXPECT_FALSE(writer.Submit(a, "new", gate, true).get());
    auto failures = writer.TakeFailures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].path, a);
    EXPECT_NE(failures[0].error.find("flush"), std::string::npos);
    EXPECT_TRUE(writer.TakeFailures().empty()); // reported once
    EXPECT_EQ(Read(a), "old");
    EXPECT_FALSE(fs::exists(a + ".tmp"));
    EXPECT_FALSE(fs::exists(a + ".prev"));
}

// Writes for real and notes every folder synced.
class SyncRecorder : public PosixFileWriter {
public:
    bool SyncDirectory(const std::string& folder) override {
        synced.push_back(folder);
        return PosixFileWriter::SyncDirectory(folder);
    }
    std::vector<std::string> synced;
};

// Folders the atomic writer creates are made durable the way its files are: each new
// folder's entry is synced in the folder that holds it.
TEST_F(BackgroundWriterTest, EveryNewFolderIsSyncedInItsParentAndAnOldOneIsLeftAlone) {
    const std::string& dir = folder.Path();
    const std::string data = dir + "/home/antcolony";
    SyncRecorder writer;
    std::string error;
    ASSERT_TRUE(file::CreateDirectories(data, writer, error)) << error;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(writer.synced, (std::vector<std::string>{dir, dir + "/home"}));

    writer.synced.clear();
    ASSERT_TRUE(file::CreateDirectories(data, writer, error)) << error;
    EXPECT_TRUE(writer.synced.empty());

    // A file into a folder not made yet: the folder, then the rename.
    ASSERT_TRUE(file::WriteAtomically(data + "/Log/game.log", "line", writer, error)) << error;
    EXPECT_EQ(writer.synced, (std::vector<std::string>{data, data + "/Log"}));

    // Where a file stands in the way no folder can be made, and nothing is written.
    writer.synced.clear();
    const std::string blocker = data + "/Log/game.log";
    EXPECT_FALSE(file::CreateDirectories(blocker + "/data", writer, error));
    EXPECT_NE(error.find(blocker), std::string::npos) << error;
    EXPECT_FALSE(file::WriteAtomically(blocker + "/data/Settings.dat", "x", writer, error));
    EXPECT_TRUE(writer.synced.empty());
}

} // namespace
