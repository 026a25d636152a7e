/*
 * Checks the texts players see for rewards, and the dictionary parser that supplies translated
 * names. The reward tests fill a table and the fixed game state first, because the texts combine
 * an award's value with current figures. The dictionary tests call the parser directly with a
 * callback, then install it as the helper of the localization service, from which the quality and
 * star names are read.
 */
#include "TableTestSupport.h"

#include <map>

#include "core/CommonUtility.h"
#include "engine/Log.h"
#include "formulas/StringMgr.h"
#include "formulas/UIUtility.h"
#include "framework/Localization.h"
#include "tables/managers/TableLocalizationHelper.h"
#include "tables/rows/RoomLevelRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

class RewardTexts : public TableStoreTest {};

TEST_F(RewardTexts, BonusTextsByAwardType) {
    // The row has Id 4 to match the room level set below. Its 0.3 is the current carry figure,
    // shown as 30% in the CarryCapacity texts.
    std::string row = "\t4\t\t0\t0\t\t0\t\t0\t0.3\t0";
    for (int i = 0; i < 8; ++i)
        row += "\t";
    Fill<DRRoomWorkAnt>(row + "\n");
    state.SetRoomLevel(RoomType::WorkAnt, 4);
    state.workAntLimit = 12;
    state.remoteSoldierLimit = 3;
    state.hatcheryNestCount = 3;
    // 3900 seconds are 1h5m, and the 7260 of the next line are 2h 1m.
    state.offlineWorkTimeAdd = 3900;
    state.firstWaitTime = 7260;
    state.plantStoreCapacity = IdleNum(std::string("1.5_2"));
    state.hondewNum = 4;
    state.maxFreeCount = 2;

    struct Case {
        AwardType type;
        // The results of GetNumberStr, GetAddNumStr and GetAddSuperNumber, in this order.
        std::string value, number, add, super;
    };
    // The number after the underscore counts factors of a thousand: 1.5_1 is 1500 and 250_1 is
    // 250000. Small amounts are written out, larger ones shortened to 250K or 1.5M. The three
    // forms differ by type: a CarryCapacity of 0.05 is 5 after x 100, stays 0.05 as an addition
    // and is cut to 0 in the super form.
    const std::vector<Case> cases = {
        {AwardType::FoodNum, "1.5_1", "+1500", "+1500", "+1500"},
        {AwardType::MeatNum, "250_1", "+250K", "+250K", "+250K"},
        {AwardType::AntWorkMoveRate, "5", "+5%", "+5%", "+5%"},
        {AwardType::HatchRate, "10", "+10%", "+10%", "+10%"},
        {AwardType::FightingCapacity, "8", "+8%", "+8%", "+8%"},
        {AwardType::AntNumLimit, "2", "12+2", "+2", "+2"},
        {AwardType::RemoteAntTrainNumLimit, "1", "3+1", "+1", "+1"},
        {AwardType::HatcheryNumLimit, "2", "3+2", "+2%", "+2"},
        {AwardType::CarryCapacity, "0.05", "30%+5", "+0.05", "+0"},
        {AwardType::PlantStoreCapacity, "2_1", "1.5M+2000", "+2000", "+2000"},
        {AwardType::HoneydewNum, "1", "4+1", "+1", "+1"},
        {AwardType::Offline, "30", "1h5m + 30s", "+30s", "+30%"},
        {AwardType::FreeEggCount, "1", "2+1", "+1", "+1"},
        {AwardType::FreeEggTime, "60", "2h 1m-60s", "-60s", "-60s"},
        {AwardType::FoodPowerUp, "20", "x20%", "+20", "+20"},
        {AwardType::Diamond, "50", "+50", "+50", "+50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)));
        EXPECT_EQ(StringMgr::GetNumberStr(c.type, c.value, true), c.number);
        EXPECT_EQ(StringMgr::GetAddNumStr(c.type, c.value), c.add);
        EXPECT_EQ(StringMgr::GetAddSuperNumber(c.type, c.value), c.super);
    }

    // Under an hour only minutes show.
    state.offlineWorkTimeAdd = 1800;
    EXPECT_EQ(StringMgr::GetNumberStr(AwardType::Offline, "30", true), "30m + 30s");
    // The carry figures are single-precision products cut toward zero: 0.57 x 100 in
    // single precision is 57 (in double it would be 56.99999... and show 56).
    EXPECT_EQ(StringMgr::GetNumberStr(AwardType::CarryCapacity, "0.57", true), "30%+57");

    // A combat-power range cannot be shown as a bonus: an error line and the raw text.
    engine::LogCapture log;
    EXPECT_EQ(StringMgr::GetNumberStr(AwardType::FightingCapacity, "1|2", true), "1|2");
    EXPECT_EQ(StringMgr::GetAddNumStr(AwardType::FightingCapacity, "1|2"), "1|2");
    // One error comes from each of the two calls.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "FightingCapacity"));

    // By item: crystals show both amounts or a percentage.
    EXPECT_EQ(StringMgr::GetNumberStr(2003, "1_1", "5"), "1000+5");
    // For this item the first amount stands alone and the 5 is left out.
    EXPECT_EQ(StringMgr::GetNumberStr(410, "7", "5"), "+7");
    EXPECT_EQ(StringMgr::GetAddSuperNumber(2003, "15"), "x15%");
    EXPECT_EQ(StringMgr::GetAddSuperNumber(410, "15"), "+15");
    EXPECT_EQ(StringMgr::GetAddNumStr(2001, "3"), "+3");
}

TEST(Dictionary, TextsOfTheCurrentLanguageColumn) {
    const std::string text = "#marker\n"
                             "#\tKey\tChineseSimplified\tEnglish\n"
                             "\t1001\t你好\tHello\r\n"
                             "#\tcomment line\n"
                             "\t1002\t再见\tBye";
    std::map<std::string, std::string> pairs;
    // emplace reports false for a key that is already there, so a duplicate counts as a refused
    // pair.
    auto add = [&](const std::string& k, const std::string& v) { return pairs.emplace(k, v).second; };
    // The second line is the header, where English is cell 3. Later lines that start with # are
    // skipped, and the CR before a line end does not become part of the text.
    EXPECT_TRUE(TableLocalizationHelper::ParseData("English", text, add));
    EXPECT_EQ(pairs, (std::map<std::string, std::string>{{"1001", "Hello"}, {"1002", "Bye"}}));

    pairs.clear();
    EXPECT_TRUE(TableLocalizationHelper::ParseData("ChineseSimplified", text, add));
    EXPECT_EQ(pairs["1002"], "再见");

    // No header cell names the language: column 0 (the marker cell) fills every key.
    pairs.clear();
    EXPECT_TRUE(TableLocalizationHelper::ParseData("French", text, add));
    EXPECT_EQ(pairs["1001"], "");

    // A refused pair stops at its line; pairs added before stay.
    pairs.clear();
    // The repeated key 1001 is refused, so 1003 after it is never added and two pairs remain.
    const std::string twice = text + "\n\t1001\tx\ty\n\t1003\ta\tb";
    EXPECT_FALSE(TableLocalizationHelper::ParseData("English", twice, add));
    EXPECT_EQ(pairs.size(), 2u);
    // An empty line or a line with too few cells fails the parse.
    engine::LogCapture log;
    // The callback accepts everything, so only the empty line can cause the failure, although a
    // good line follows it.
    EXPECT_FALSE(TableLocalizationHelper::ParseData("English", "#m\n#\tKey\tEnglish\n\t1\tone\n\n\t2\ttwo",
                                                    [](auto&, auto&) { return true; }));
    EXPECT_FALSE(TableLocalizationHelper::ParseData("English", "#m\n#\tKey\tEnglish\n\t1",
                                                    [](auto&, auto&) { return true; }));
}

TEST_F(RewardTexts, TheDictionaryParserFeedsTheLocalisationService) {
    auto& localization = framework::Framework::Instance()->Add<framework::Localization>();
    // Language and helper must be set before ParseData, which hands the text to the helper and
    // takes the column of the current language.
    localization.SetLanguage(framework::Language::English);
    localization.SetHelper(std::make_unique<TableLocalizationHelper>());
    EXPECT_TRUE(localization.ParseData("#m\n#\tKey\tChineseSimplified\tEnglish\n"
                                       "\t76004\t稀有\tRare\n\t76006\t传说\tLegend\n"
                                       "\t76051\t\tBronze\n\t76052\t\tSilver\n\t76058\t\tCrown\n"));
    EXPECT_EQ(localization.GetString("76006"), "Legend");

    // Coloured quality and star-tier names.
    EXPECT_EQ(CommonUtility::GetQualityLanguage(QualityType::Legend), "<color=#ff9519>Legend</color>");
    // The two helpers colour the same quality differently, so their results can't be swapped.
    EXPECT_EQ(UIUtility::GetColorNameQualityType(QualityType::Legend), "<color=#FF991A>Legend</color>");
    EXPECT_EQ(UIUtility::GetColorNameQualityType(QualityType::Rare), "<color=#4ea0f8>Rare</color>");
    EXPECT_EQ(CommonUtility::GetQualityLanguage(QualityType::None), "");
    // Without a quality this helper falls back to a fixed white text that is not in the
    // dictionary, while the other returns an empty string.
    EXPECT_EQ(UIUtility::GetColorNameQualityType(QualityType::None), "<color=#FFFFFF>未知</color>");
    // Star 4 takes entry 76051 and star 5 the next one; star 40 takes 76058.
    EXPECT_EQ(CommonUtility::GetStarLanguage(4), "<color=#AAC200>Bronze</color>");
    EXPECT_EQ(CommonUtility::GetStarLanguage(5), "<color=#AAC200>Silver</color>");
    EXPECT_EQ(CommonUtility::GetStarLanguage(40), "<color=#AAC200>Crown</color>");
}

} // namespace
