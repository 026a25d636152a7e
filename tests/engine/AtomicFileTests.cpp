// Folders the atomic writer creates are made durable the way its files are: each new
// folder's entry is synced in the folder that holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <vector>

#include "engine/AtomicFile.h"

namespace {
namespace fs = std::filesystem;

// Writes for real and notes every folder synced.
class SyncRecorder : public engine::PosixFileWriter {
public:
    bool SyncDirectory(const std::string& dir) override {
        synced.push_back(dir);
        return PosixFileWriter::SyncDirectory(dir);
    }
    std::vector<std::string> synced;
};

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "engine-atomic-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override { fs::remove_all(root); }
    std::string root;
};

TEST_F(AtomicFileTest, EveryNewFolderIsSyncedInItsParentAndAnOldOneIsLeftAlone) {
    const std::string data = root + "/home/antcolony";
    SyncRecorder writer;
    std::string error;
    ASSERT_TRUE(engine::file::CreateDirectories(data, writer, error)) << error;
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(writer.synced, (std::vector<std::string>{root, root + "/home"}));

    writer.synced.clear();
    ASSERT_TRUE(engine::file::CreateDirectories(data, writer, error)) << error;
    EXPECT_TRUE(writer.synced.empty());

    // A save into a folder not made yet: the folder, then the rename.
    ASSERT_TRUE(engine::file::WriteAtomically(data + "/Log/game.log", "line", writer, error)) << error;
    EXPECT_EQ(writer.synced, (std::vector<std::string>{data, data + "/Log"}));
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeIsAnErrorAndNothingIsWritten) {
    const std::string blocker = root + "/file";
    SyncRecorder writer;
    std::string error;
    ASSERT_TRUE(engine::file::WriteAtomically(blocker, "x", writer, error)) << error;
    writer.synced.clear();
    EXPECT_FALSE(engine::file::CreateDirectories(blocker + "/data", writer, error));
    EXPECT_NE(error.find(blocker), std::string::npos) << error;
    EXPECT_FALSE(engine::file::WriteAtomically(blocker + "/data/Settings.dat", "x", writer, error));
    EXPECT_TRUE(writer.synced.empty());
}

} // namespace
