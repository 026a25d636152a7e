/*
 * Draws from a seeded random generator, shuffles and splits arrays, and reads, writes, copies and
 * deletes whole files. Generator results are compared as exact sequences, because a fixed seed
 * must keep giving the same numbers. Shuffles and distinct draws are sorted first, so only their
 * content counts. The file test runs as one sequence in the fixture's fresh folder, and later
 * steps use files that earlier ones left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "CoreTestSupport.h"
#include "core/ArrayUtils.h"
#include "core/FileHelper.h"
#include "core/TSRandom.h"
#include "core/XORShiftRandom.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "support/Harness.h"

namespace {

namespace fs = std::filesystem;
using Moru::ArrayUtils;
using Moru::FileHelper;
using Moru::XORShiftRandom;

TEST(XORShiftRandomTest, SeededSequencesAndBounds) {
    // The component test below expects the same ten numbers, so a change to the generator's
    // arithmetic breaks both.
    XORShiftRandom random(645231);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i)
        draws.push_back(random.Next(1, 100));
    EXPECT_EQ(draws, (std::vector<int>{54, 78, 51, 25, 40, 97, 15, 44, 43, 52}));

    // An xorshift state of zero can only produce zero again. Each raw draw is 0, and a ranged draw
    // then returns its lower bound.
    XORShiftRandom stuck(0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stuck.Next(1, 100), 1);
    EXPECT_EQ(stuck.Next(), 0u);

    XORShiftRandom a(12345), b(12345);
    // Both return the same 32 bits, once read as signed. Two equal generators are needed because a
    // draw moves the state on.
    EXPECT_EQ(a.NextInt(), int32_t(b.Next()));

    engine::LogCapture log;
    XORShiftRandom odd(7);
    odd.Next(5, 4); // the span wraps to zero: logged, and no division by zero
    // Counting both ends, 5 to 4 spans 4 - 5 + 1 = 0. The full int range holds 2^32 values, which
    // also wraps to zero in 32 bits.
    odd.Next(INT32_MIN, INT32_MAX);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "min:5   >   max:4"));
}

TEST(XORShiftRandomTest, TheSampleComponentLogsItsDraws) {
    harness::Loop rt{harness::EngineOnly};
    // Capture starts before the component exists, so that no line it logs is missed. The whole log
    // is compared later, and a stray message would fail the test.
    engine::LogCapture log;
    auto* sample = engine::GameObject::Create("Random")->AddComponent<Moru::TSRandom>();
    sample->frameRate = 45;
    rt->Step(1.f / 60.f);
    EXPECT_EQ(engine::Time::targetFps, 45);
    // The ten draws of the fixed seed, one line each, in order.
    std::vector<std::string> lines;
    for (const auto& e : log.Entries())
        lines.push_back(e.message);
    EXPECT_EQ(lines, (std::vector<std::string>{"54", "78", "51", "25", "40", "97", "15", "44", "43", "52"}));
}

TEST(ArrayUtilsTest, DrawsShufflesAndSplits) {
    engine::Rng::Seed(99);
    // All three values from 5 upward are drawn without repeats, so the sorted result is known
    // whatever the seed.
    std::vector<int> drawn = ArrayUtils::GetRandom(5, 3, 3);
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{5, 6, 7}));

    // The upper bound is exclusive: 10 to 14 offers exactly the four values asked for.
    auto distinct = ArrayUtils::UseDoubleArrayToNonRepeatedRandom(4, 10, 14);
    ASSERT_TRUE(distinct);
    std::sort(distinct->begin(), distinct->end());
    EXPECT_EQ(*distinct, (std::vector<int>{10, 11, 12, 13}));
    {
        engine::LogCapture log;
        // Five distinct values cannot come from the four in 0 to 3, so the result is empty and the
        // reason is logged.
        EXPECT_FALSE(ArrayUtils::UseDoubleArrayToNonRepeatedRandom(5, 0, 4));
        EXPECT_EQ(log.Entries().size(), 5u);
        EXPECT_TRUE(log.Contains("length > maxValue - minValue"));
        EXPECT_TRUE(log.Contains("maxValue - minValue   4"));
    }

    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    ArrayUtils::getListRandom(list);
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    const std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // 10 / 3 gives consecutive groups of three, and the item left over, 9, goes to the end of the
    // first group. With two items in four groups the base size is 0, so the first two groups get
    // one each and the others stay empty.
    EXPECT_EQ(ArrayUtils::SpiltList(items, 3),
              (std::vector<std::vector<int>>{{0, 1, 2, 9}, {3, 4, 5}, {6, 7, 8}}));
    EXPECT_EQ(ArrayUtils::SpiltList(std::vector<int>{1, 2}, 4),
              (std::vector<std::vector<int>>{{1}, {2}, {}, {}}));
    EXPECT_TRUE(ArrayUtils::SpiltList(items, 0).empty());
}

class FileHelperTest : public coretest::ClockAndPrefs {};

TEST_F(FileHelperTest, WholeFileOperations) {
    const std::string dir = Dir() + "/Log";
    const std::string log = dir + "/game.log";
    // The flag says that the path names a file, so only the folder above it is created.
    FileHelper::CreateDirectory(log, true);
    EXPECT_TRUE(fs::is_directory(dir));
    FileHelper::CreateDirectory(log, true); // already there: nothing changes
    EXPECT_FALSE(fs::exists(log));

    // The missing folder is created on the way. This form takes the path without its extension,
    // the one below takes folder, name and extension, and both reach deep/a.txt.
    FileHelper::WriteFile("蚁巢 1", Dir() + "/deep/a", ".txt");
    EXPECT_EQ(FileHelper::ReadFile(Dir() + "/deep/a.txt"), "蚁巢 1");
    FileHelper::WriteFile("two", Dir() + "/deep", "a", ".txt"); // replaces the whole content
    EXPECT_EQ(FileHelper::ReadFile(Dir() + "/deep", "a", ".txt"), "two");
    // A missing file reads as nullopt, while an existing empty one further down reads as "".
    EXPECT_EQ(FileHelper::ReadFile(Dir() + "/nothing.txt"), std::nullopt);

    FileHelper::CopyFile(Dir() + "/deep/a", Dir() + "/copy/b", ".txt");
    EXPECT_EQ(FileHelper::ReadFile(Dir() + "/copy/b.txt"), "two");
    // Without a source nothing is touched, not even the target folder. Absent data below is
    // treated the same way.
    FileHelper::CopyFile(Dir() + "/missing.txt", Dir() + "/ghost/c.txt");
    EXPECT_FALSE(fs::exists(Dir() + "/ghost"));
    FileHelper::CopyDataToFile(std::nullopt, Dir() + "/ghost/d.txt");
    EXPECT_FALSE(fs::exists(Dir() + "/ghost"));

    FileHelper::CreateFile(Dir() + "/empty.txt");
    EXPECT_EQ(FileHelper::ReadFile(Dir() + "/empty.txt"), "");
    FileHelper::DeleteFile(Dir(), "empty", ".txt");
    EXPECT_FALSE(fs::exists(Dir() + "/empty.txt"));
    FileHelper::DeleteFile(Dir() + "/empty.txt"); // nothing to delete

    // The first flag again means the folder holding this file. The second decides whether a folder
    // with content may go.
    FileHelper::DeleteDirectory(Dir() + "/copy/b.txt", true, false); // not empty: left alone
    EXPECT_TRUE(fs::exists(Dir() + "/copy/b.txt"));
    FileHelper::DeleteDirectory(Dir() + "/copy/b.txt", true, true);
    EXPECT_FALSE(fs::exists(Dir() + "/copy"));
    // a.txt is a file and cannot serve as a folder, and the failure reaches the caller as an
    // exception.
    EXPECT_THROW(FileHelper::WriteFile("x", Dir() + "/deep/a.txt/inside.txt"), std::exception);
}

} // namespace
