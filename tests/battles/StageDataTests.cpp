// Stage and level assets: the records as read, the names that are refused and the texts
// that count as missing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "battles/BattleTestSupport.h"
#include "battles/fight/StageData.h"
#include "engine/Log.h"
#include "save/records/SaveOccupyData.h"
#include "shell/AssetUtility.h"

namespace battletest {
namespace {

using Moru::LevelDataLoader;

// A name with a sign, space, dot, slash, colon or backslash is refused as a whole rather than
// trimmed, and the answer is an empty path. Digits alone are a name, so 401 passes while -5 does
// not.
TEST(LevelAssetNames, OnlyPlainNamesOfLettersAndDigitsMakeAPath) {
    struct Case {
        std::string name, path;
    };
    const Case cases[] = {
        {"Stage4", "Assets/GameMain/LevelData/Stage4.asset"},
        {"401", "Assets/GameMain/LevelData/401.asset"},
        {"", ""},
        {"-5", ""},
        {"../Configs/DefaultConfig", ""},
        {"Stage1/../../x", ""},
        {"Stage 1", ""},
        {"C:\\x", ""},
    };
    // Opened before the loop so that the errors logged by the calls are counted.
    engine::LogCapture log;
    for (const Case& c : cases)
        EXPECT_EQ(Moru::AssetUtility::GetLevelAsset(c.name), c.path) << c.name;
    // Two of the eight names are accepted and six are refused, with one error logged per refusal.
    // The empty name counts too, so a new row with an empty path raises this number.
    EXPECT_EQ(log.Count(engine::LogType::Error), 6);
}

TEST(LevelDataParse, RecordsKeepTheirDefaultsWhereTheTextIsSilent) {
    auto stage = LevelDataLoader::ParseStage(R"({"stageId": 3, "nodeDataLst": [{"nodeId": 301}]})");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->stageId, 3);
    // The text gives only the two ids, so the scene type, the treasure flag, the node type and the
    // start index of 1 checked here come from the records themselves.
    EXPECT_EQ(stage->sceneType, Moru::SceneType::Occupy);
    EXPECT_FALSE(stage->isTreasure);
    ASSERT_EQ(stage->nodeDataLst.size(), 1u);
    EXPECT_EQ(stage->nodeDataLst[0].levelNodeType, Moru::LevelNodeType::level);
    EXPECT_EQ(stage->nodeDataLst[0].itemStartLevelIndex, 1);

    auto level = LevelDataLoader::ParseLevel(
        R"({"levelId": 2, "specialAntDataLst": [{"Id": 10101, "hp": "3_1", "lv": 12}]})");
    ASSERT_TRUE(level);
    ASSERT_EQ(level->specialAntDataLst.size(), 1u);
    EXPECT_EQ(level->specialAntDataLst[0].starNum, 1);
    EXPECT_EQ(level->specialAntDataLst[0].lv, 12);
    // A list that the text leaves out is an empty list, not a fault of the parse.
    EXPECT_TRUE(level->soldierDataLst.empty());
    EXPECT_TRUE(level->levelCardRewardLst.empty());
}

// Parsing is all or nothing. The texts go from broken syntax, through a root that is not an object
// and fields of the wrong kind, to number texts with one bad half: 1_x fails on its second part
// and x_1 on its first. A fault deep inside one list entry rejects the whole level.
TEST(LevelDataParse, AnyFaultOfTheTextLeavesNoRecord) {
    const char* texts[] = {
        "not json",
        "[1, 2]",
        R"({"levelId": "two"})",
        R"({"soldierDataLst": {"Id": 1}})",
        R"({"soldierDataLst": [{"hp": "many"}]})",
        R"({"bossInsectDataLst": [{"atk": "1_x"}]})",
        R"({"levelCardRewardLst": [{"def": "x_1"}]})",
    };
    engine::LogCapture log;
    for (const char* text : texts) {
        // A fresh string per text, so a message left by an earlier text cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(LevelDataLoader::ParseLevel(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// The three stats get different texts, 1_1, 2_1 and 3_1, so a copy that swaps two of them fails.
// The name and the message are set on the card to show that they are dropped, not merely absent
// from the start.
TEST(LevelCards, ACardBecomesASavedCardWithoutItsTexts) {
    Moru::LevelCardReward card;
    card.awardType = Moru::LevelCardAwardType::soldiers;
    card.Id = 5;
    card.name = "name";
    card.msg = "msg";
    card.starNum = 3;
    card.specialAntType = Moru::SpecialAntType::Garrison;
    card.antType = Moru::AntType::Remote;
    card.qualityType = Moru::QualityType::Epic;
    card.atk = "1_1";
    card.def = "2_1";
    card.hp = "3_1";
    card.lv = 8;
    card.fightBuffType = static_cast<Moru::FightBuffType>(2);
    card.soldierAntCount = 4;
    auto info = card.CopyToSaveCardInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->cardAwardType, card.awardType);
    EXPECT_EQ(info->Id, 5);
    EXPECT_EQ(info->starNum, 3);
    EXPECT_EQ(info->specialAntType, card.specialAntType);
    EXPECT_EQ(info->antType, card.antType);
    EXPECT_EQ(info->qualityType, card.qualityType);
    EXPECT_EQ(info->atk, card.atk);
    EXPECT_EQ(info->def, card.def);
    EXPECT_EQ(info->hp, card.hp);
    EXPECT_EQ(info->lv, 8);
    EXPECT_EQ(info->fightBuffType, card.fightBuffType);
    EXPECT_EQ(info->soldierAntCount, 4);
    EXPECT_FALSE(info->name);
    EXPECT_FALSE(info->msg);
}

class LevelDataLoadTest : public BattleTest {};

TEST_F(LevelDataLoadTest, LoadsAnswerOnALaterFrameAndAFaultyAssetCountsAsMissing) {
    engine::LogCapture log;
    std::shared_ptr<Moru::StageData> stage;
    // The outer optional tells whether the callback has run and the inner pointer whether it
    // brought a record. A plain pointer could not tell a load still pending from one answered with
    // null.
    std::optional<std::shared_ptr<Moru::LevelData>> good, broken, absent;
    // The callbacks write to these locals by reference, so the frames that deliver the answers
    // have to run before the test ends.
    LevelDataLoader::LoadStage(7, [&](auto s) { stage = s; });
    LevelDataLoader::LoadLevel(701, [&](auto l) { good = l; });
    LevelDataLoader::LoadLevel(702, [&](auto l) { broken = l; });
    LevelDataLoader::LoadLevel(799, [&](auto l) { absent = l; });
    // Nothing may be answered inside the load call itself; callers can rely on their own code
    // finishing first.
    EXPECT_FALSE(stage);
    EXPECT_FALSE(good);
    Frames(3);
    ASSERT_TRUE(stage);
    EXPECT_TRUE(stage->isTreasure);
    ASSERT_EQ(stage->nodeDataLst.size(), 2u);
    EXPECT_EQ(stage->nodeDataLst[1].levelNodeType, Moru::LevelNodeType::item);
    ASSERT_TRUE(good && *good);
    const Moru::LevelData& level = **good;
    ASSERT_EQ(level.soldierDataLst.size(), 1u);
    EXPECT_EQ(level.soldierDataLst[0].count, 3);
    EXPECT_EQ(level.soldierDataLst[0].antType, Moru::AntType::Remote);
    ASSERT_EQ(level.bossInsectDataLst.size(), 1u);
    EXPECT_EQ(level.bossInsectDataLst[0].pos, glm::vec3(1.f, 2.f, 3.f));
    ASSERT_EQ(level.passRewardsLst.size(), 1u);
    EXPECT_EQ(level.passRewardsLst[0].itemId, 401);
    // First that both loads were answered, then that the answers are null. A failed load still
    // calls back, and 702 logs the same message as 799.
    ASSERT_TRUE(broken && absent);
    EXPECT_FALSE(*broken);
    EXPECT_FALSE(*absent);
    EXPECT_TRUE(log.Contains("702资源不存在。"));
    EXPECT_TRUE(log.Contains("799资源不存在。"));
}

} // namespace
} // namespace battletest
