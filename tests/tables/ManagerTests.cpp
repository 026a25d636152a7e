/*
 * Feeds small hand-written tables to the table managers and checks what their lookups, filters and
 * random draws return. The line helpers build rows in which only the cells a test depends on vary;
 * Fill hands them over before the manager is fetched through Instance(). Random results are pinned
 * by queuing NextInt(value, low, high), with high exclusive, in the order in which the manager
 * draws, so both the ranges and the number of draws are part of what is checked. Lookups that miss
 * are followed through a LogCapture, which must exist before the call it observes.
 */
#include "TableTestSupport.h"

#include "engine/Log.h"
#include "save/archive/OrderedDict.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/DTVictoryAwardMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/AllRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

std::string S(int v) {
    return std::to_string(v);
}

// Only id, group and quality vary. The cells are positional, so a new column has to be added here
// at its place in the row.
std::string HeroLine(int id, int group, const std::string& quality) {
    return Line({"",  S(id), "",  S(group), quality, "None", "ShortTank", "Hall", "1",
                 "1", "1",   "1", "1",      "1",     "1",    "1",         "1",    "",
                 "0", "0",   "",  "",       "",      "",     "",          "",     ""});
}

// A guardBuff of "None" makes the skill a plain one, while any element name such as "Plant" makes
// it a guard skill. The group cell decides whether the skill can be offered as a card.
std::string SkillLine(int id, const std::string& guardBuff, const std::string& group,
                      const std::string& quality) {
    return Line({"",        S(id), "", "1", "", "", "", "", "", "",     "None",  "None", "",
                 guardBuff, "",    "", "",  "", "", "", "", "", "None", quality, group,  "skillBuff"});
}

// Ids, worlds, counts and level offsets are the parameters because the nest lookups select and
// compute by them.
std::string NestLine(int id, int world, int count, int lvOffset) {
    // Element, LvProperty, LVOffset, Count, HP, ATK, DEF, DeadEntityID, BlockNum, GrowthFactor,
    // Parm1..3, Parm1_Adv..3_Adv, BaseFood, InsectType, IsFly, IconName01..03, EntityID, WorldID,
    // Msg, Name.
    return Line({"",       S(id),   "",  "None", "1", S(lvOffset), S(count), "1", "1", "1",
                 "0",      "1",     "1", "1",    "1", "1",         "1",      "1", "1", "1",
                 "Spider", "false", "",  "",     "",  "0",         S(world), "",  ""});
}

// Reduces rows to their ids, so one comparison checks the selection and its order. Entries are
// dereferenced unchecked: a list holding a null row must not be passed.
template <class T> std::vector<int> Ids(const std::vector<const T*>& rows) {
    std::vector<int> out;
    for (auto* r : rows)
        out.push_back(r->Id());
    return out;
}

class Managers : public TableStoreTest {};

TEST_F(Managers, HeroPicksByQualityAndGroup) {
    // Quality cells are read by name, whatever the case, or by number: "epic" and "2" both come
    // back from GetData(2) below.
    Fill<DRSpecialAnt>(Text({HeroLine(10101, 1, "Rare"), HeroLine(20101, 2, "epic"), HeroLine(20102, 1, "2"),
                             HeroLine(30101, 2, "Legend")}));
    auto& heroes = DTSpecialAntMgr::Instance();
    EXPECT_EQ(Ids(heroes.GetData(2)), (std::vector<int>{20101, 20102}));
    EXPECT_EQ(Ids(heroes.GetSpecialAntByGroup(1)), (std::vector<int>{10101, 20102}));
    EXPECT_TRUE(heroes.GetData(4).empty());
    EXPECT_EQ(heroes.GetAllData().size(), 4u);

    // Quality 0 asks for an epic hero; the draw picks among the epic ones only.
    NextInt(1, 0, 2);
    // The epic heroes are 20101 and 20102 in table order, so index 1 is 20102. The two selections
    // after it are empty and give null; no draw is queued for them.
    EXPECT_EQ(heroes.GetRandomSpecialAntByQuality(0)->Id(), 20102);
    EXPECT_EQ(heroes.GetRandomSpecialAntByQuality(4), nullptr);
    EXPECT_EQ(heroes.GetRandomSpecialAntByGroup(9), nullptr);
    // Without a filter the draw ranges over all four rows, and index 3 is the last one, 30101.
    NextInt(3, 0, 4);
    EXPECT_EQ(heroes.GetRandomSpecialAnt()->Id(), 30101);
}

TEST_F(Managers, HatchOddsByLevelAndNestIndex) {
    std::vector<std::string> cells = {"", "1", ""};
    // Forty odds cells follow the id, for positions 0 to 39. Only the second differs, so a lookup
    // that is off by one would return {10, 100}. Its doubled bar shows that an empty piece is
    // dropped: "50||80|100" reads as three numbers, not four.
    for (int i = 1; i <= 40; ++i)
        cells.push_back(i == 2 ? "50||80|100" : "10|100");
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i)
        line += (i ? "\t" : "") + cells[i];
    Fill<DRSpecialAntHatchProbability>(line + "\n");
    auto& odds = DTSpecialAntHatchProbabilityMgr::Instance();

    EXPECT_EQ(odds.GetPbl(1, 1), (std::vector<int>{50, 80, 100})); // position 1 is Boss2
    engine::LogCapture log;
    // Position 40 is one past the last cell. The caller still gets usable odds, a fixed fallback
    // list, together with an error. A level without a row takes the same fallback, and only the
    // message tells the two cases apart.
    EXPECT_EQ(odds.GetPbl(1, 40), (std::vector<int>{60, 90, 100, 100, 100}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SpecialAntHatchProbability 表boss超出此表最大id "));
    EXPECT_EQ(odds.GetPbl(2, 1), (std::vector<int>{60, 90, 100, 100, 100}));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "SpecialAntHatchProbability 表level超出此表最大id "));
}

TEST_F(Managers, CardOffersAndGuardSkills) {
    // Row 1 is a legend too, but of the hero group. The legend draws below range over 3 and not 4,
    // which shows that hero skills are left out of the card pool.
    Fill<DRSpecialAntSkill>(
        Text({SkillLine(1, "None", "hero", "Legend"), SkillLine(2, "Plant", "hero", "None"),
              SkillLine(2001, "None", "card", "Rare"), SkillLine(2002, "None", "card", "Epic"),
              SkillLine(2003, "None", "card", "Legend"), SkillLine(2004, "None", "card", "Legend"),
              SkillLine(2005, "None", "card", "Legend")}));
    auto& skills = DTSpecialAntSkillMgr::Instance();
    EXPECT_FALSE(skills.IsGuardSkillType(1));
    EXPECT_TRUE(skills.IsGuardSkillType(2));
    {
        engine::LogCapture log;
        EXPECT_FALSE(skills.IsGuardSkillType(3)); // no row: no guard skill, and a line saying so
        EXPECT_FALSE(skills.IsGuardSkillType(3));
        // Two misses on the same row leave a single error line, so repeated questions do not flood
        // the log.
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRSpecialAntSkill has no row 3"));
    }

    // Rolls 10 (rare), 50 (epic), 90 (legend): one card of each, drawn from the
    // remaining candidates of that quality.
    NextInt(10, 0, 100);
    // A card costs two draws: a roll from 0 to 99 that chooses the quality, then an index into the
    // candidates of that quality. The rare and the epic pool hold one card each, hence the range
    // of 1.
    NextInt(0, 0, 1);
    NextInt(50, 0, 100);
    NextInt(0, 0, 1);
    NextInt(90, 0, 100);
    // The legends stand as 2003, 2004, 2005, so index 2 gives 2005.
    NextInt(2, 0, 3);
    EXPECT_EQ(Ids(skills.GetPblCardSkill()), (std::vector<int>{2001, 2002, 2005}));
    // No rare card left after the first pick: the second rare roll takes any remaining card.
    NextInt(0, 0, 100);
    NextInt(0, 0, 1);
    NextInt(0, 0, 100);
    // With 2001 taken, the remaining cards are 2002 to 2005, and index 3 among these four is 2005.
    // That leaves 2003 and 2004 as legends, so the last index draw has a range of 2 and its 0
    // gives 2003.
    NextInt(3, 0, 4);
    NextInt(99, 0, 100);
    NextInt(0, 0, 2);
    EXPECT_EQ(Ids(skills.GetPblCardSkill()), (std::vector<int>{2001, 2005, 2003}));

    // Legends are drawn without replacement: index 2 of three is 2005, then index 0 of the
    // remaining two is 2003. Asking for 4 when only three exist returns them all in table order,
    // with no draw queued.
    NextInt(2, 0, 3);
    NextInt(0, 0, 2);
    EXPECT_EQ(Ids(skills.GetRandomLegendCardSkill(2)), (std::vector<int>{2005, 2003}));
    EXPECT_EQ(Ids(skills.GetRandomLegendCardSkill(4)), (std::vector<int>{2003, 2004, 2005}));
}

TEST_F(Managers, CardOffersFromASmallPool) {
    Fill<DRSpecialAntSkill>(
        Text({SkillLine(2001, "None", "card", "Epic"), SkillLine(2002, "None", "card", "Epic")}));
    NextInt(95, 0, 100); // asks for a legend: none, so any card
    NextInt(1, 0, 2);
    NextInt(95, 0, 100);
    NextInt(0, 0, 1);
    // An offer normally has three cards. Here the pool is empty after two, so the list is shorter
    // and no third roll takes place. Index 1 of {2001, 2002} comes first, then the one card left.
    EXPECT_EQ(Ids(DTSpecialAntSkillMgr::Instance().GetPblCardSkill()), (std::vector<int>{2002, 2001}));
}

TEST_F(Managers, ElementRowsByPropertyType) {
    auto line = [](int id, const std::string& type) {
        return Line({"", S(id), "", "n", "10", S(2000 + id), "1.5", type, "", "", ""});
    };
    Fill<DRSpecialAntProperty>(Text({line(1, "Fire"), line(2, "Ice"), line(7, "ice")}));
    auto& elements = DTSpecialAntPropertyMgr::Instance();
    // Rows 2 and 7 are both ice; the first in table order wins. An element without a row gives
    // null.
    EXPECT_EQ(elements.GetDataByPropertype(AttachedpropertyType::Ice)->Id(), 2);
    EXPECT_EQ(elements.GetDataByPropertype(AttachedpropertyType::Electric), nullptr);
}

TEST_F(Managers, StarFactorsAreRunningSinglePrecisionProducts) {
    Fill<DRStarUpGrade>(
        Text({Line({"", "1", "", "30", "10", "5", "0"}), Line({"", "2", "", "60", "20", "5", "0"}),
              Line({"", "3", "", "90", "50", "5", "3"})}));
    auto& stars = DTStarUpgradeMgr::Instance();
    // The expected factors are multiplied step by step in float because EXPECT_EQ compares
    // exactly, and a product taken in double or in another order could round differently. In round
    // numbers: 1.1, then 1.1 * 1.2 = 1.32, then 1.32 * 1.5 = 1.98.
    const float x1 = 1.0f * (10.0f / 100.0f + 1.0f);
    const float x2 = x1 * (20.0f / 100.0f + 1.0f);
    const float x3 = x2 * (50.0f / 100.0f + 1.0f);
    // Levels outside the table are clamped: 0 gets the factor of row 1, and 7 gets that of row 3,
    // the last one.
    EXPECT_EQ(stars.StarAdd(0), x1);
    EXPECT_EQ(stars.StarAdd(1), x1);
    EXPECT_EQ(stars.StarAdd(2), x2);
    EXPECT_EQ(stars.StarAdd(3), x3);
    EXPECT_EQ(stars.StarAdd(7), x3);
    EXPECT_NEAR(x3, 1.98f, 1e-6f);
}

TEST_F(Managers, StarMilestonesReachedAndNext) {
    Fill<DRStarCollection>(Text({Line({"", "1", "", "10", "5", "1"}), Line({"", "2", "", "20", "5", "1"}),
                                 Line({"", "3", "", "30", "5", "1"})}));
    auto& milestones = DTStarCollectMgr::Instance();
    // Each refresh asks for the milestone reached, then for the next one.
    struct Refresh {
        int total, previous, next;
    };
    // A previous value of 0 means that no milestone is reached yet, and a next value of -1 that
    // none is left. With 15 stars, 10 is reached and 20 comes next. The total 25 appears twice
    // because asking again without any change must not move the answer on.
    for (const Refresh& r :
         std::vector<Refresh>{{5, 0, 10}, {15, 10, 20}, {25, 20, 30}, {25, 20, 30}, {35, 30, -1}}) {
        EXPECT_EQ(milestones.PreLevel_StarNum(r.total), r.previous) << r.total;
        EXPECT_EQ(milestones.NextLevel_StarNum(r.total), r.next) << r.total;
    }
    EXPECT_EQ(milestones.AllDataRows().size(), 3u);
}

TEST_F(Managers, CollectionThresholdsReachedAndNext) {
    auto line = [](int id, int n) { return Line({"", S(id), "", S(n), "1", "1", "1", "1"}); };
    Fill<DRAntCollect>(Text({line(1, 5), line(2, 10), line(3, 20)}));
    auto& book = DTAntCollectMgr::Instance();
    EXPECT_EQ(book.PreLevel_CollectNum(3), 0);
    EXPECT_EQ(book.NextLevel_CollectNum(3), 5);
    EXPECT_EQ(book.PreLevel_CollectNum(12), 10);
    EXPECT_EQ(book.NextLevel_CollectNum(12), 20);
    // The manager remembers the zero-based index of the next threshold it found: for 12 that is
    // 20, at index 2. No threshold lies above 25, so the index stays at 2 and the lookups that
    // follow answer from it. The order of these calls is therefore part of the test.
    EXPECT_EQ(book.now_find_nextLevelId, 2);
    EXPECT_EQ(book.PreLevel_CollectNum(25), 10);  // the row before the index found last
    EXPECT_EQ(book.NextLevel_CollectNum(25), 20); // past the end: the last threshold
    EXPECT_EQ(book.now_find_nextLevelId, 2);
}

TEST_F(Managers, TaskNodesAndGuideGroups) {
    auto node = [](int id, const std::string& type, int world, int nodeId) {
        return Line({"", S(id), "", type, S(world), S(nodeId), "5", "410|1", "", ""});
    };
    // Type "0" reads as MainTask, so world 1 has three main nodes. Rows 2 and 3 both match world
    // 1, node 2; the lookup returns the earlier one.
    Fill<DRTaskNode>(Text({node(1, "MainTask", 1, 1), node(2, "MainTask", 1, 2), node(3, "0", 1, 2),
                           node(4, "GrowthTask", 1, 1)}));
    auto& nodes = DTTaskNodeMgr::Instance();
    EXPECT_EQ(nodes.GetDataByWorld(1, 2, TaskType::MainTask)->Id(), 2);
    EXPECT_EQ(nodes.GetDataByWorld(1, 2, TaskType::GrowthTask), nullptr);
    EXPECT_EQ(nodes.GetTotalNodeCountByWorldId(1, TaskType::MainTask), 3);
    EXPECT_EQ(nodes.GetTotalNodeCountByWorldId(2, TaskType::MainTask), 0);

    // Builds a guide row with only the id and group set. The four cells each end in a tab and 22
    // more tabs follow, which leaves the remaining columns empty.
    auto step = [](int id, const std::string& group) {
        std::vector<std::string> c = {"", S(id), "", group};
        std::string l;
        for (auto& x : c)
            l += x + "\t";
        for (int i = 0; i < 22; ++i)
            l += "\t";
        return l;
    };
    Fill<DRGuideConfig>(
        Text({step(10101, "100"), step(10102, "100"), step(10201, "Abc"), step(10103, "100")}));
    // The list starts with a null entry to prove that GetGroupGuide replaces its content instead
    // of appending; a leftover null would be dereferenced by Ids.
    std::vector<const DRGuideConfig*> steps = {nullptr};
    DTGuideConfigMgr::Instance().GetGroupGuide("100", steps);
    EXPECT_EQ(Ids(steps), (std::vector<int>{10101, 10102, 10103}));
    // Group names are compared with case: "abc" does not find "Abc". A group without steps still
    // clears the result of the call before.
    DTGuideConfigMgr::Instance().GetGroupGuide("abc", steps);
    EXPECT_TRUE(steps.empty());
}

TEST_F(Managers, InsectNestsByIndexWorldAndAdventure) {
    // Id 4 is left out so that ids and table indexes drift apart: nest 5 stands at index 3. With
    // six rows, index 6 is the first one past the end.
    Fill<DRInsectNest>(Text({NestLine(1, 1, 3, 150), NestLine(2, 1, 1, 260), NestLine(3, 1, 2, 5),
                             NestLine(5, 1, 1, 5), NestLine(6, 1, 4, 5), NestLine(1001, 2, 1, 5)}));
    auto& nests = DTInsectNestMgr::Instance();
    EXPECT_FALSE(nests.CanReborn(5));
    EXPECT_TRUE(nests.CanReborn(6));
    EXPECT_EQ(nests.GetIndexById(5), 3);
    EXPECT_EQ(nests.GetIndexById(4), -1);
    EXPECT_EQ(nests.GetInsectByIndex(6), nullptr);
    EXPECT_EQ(nests.GetInsectByIndex(-1), nullptr);
    EXPECT_EQ(nests.GetInsectNum(6, 99), 4);
    EXPECT_EQ(nests.GetInsectNum(4, 1), 0); // no nest 4: logged, no insects
    EXPECT_EQ(Ids(nests.GetDRInsectsNestByWorldId(2)), (std::vector<int>{1001}));

    // Invasions draw among the world's nests with an id up to max(1, highest - 1).
    for (int highest : {0, 1, 2}) {
        NextInt(0, 0, 1);
        EXPECT_EQ(nests.GetInvadeRandomNestID(1, highest)->Id(), 1) << highest;
    }
    // With 6 as the highest, ids up to 5 qualify. World 1 has 1, 2, 3 and 5 in that range, so the
    // draw is over four nests and index 3 is nest 5.
    NextInt(3, 0, 4);
    EXPECT_EQ(nests.GetInvadeRandomNestID(1, 6)->Id(), 5);
    NextInt(1, 0, 3);
    EXPECT_EQ(nests.GetRandomInsectOne()->Id(), 5);

    // Index max(0, highest + level/2 + r - 12), r in -3..0.
    state.curHighestNestIndex = 10;
    // The level is halved as an integer: 10 + 5/2 + 0 - 12 = 0, the first nest. With 15 and level
    // 7 the sum is 15 + 3 + 0 - 12 = 6, and a draw of -3 lowers it to 3.
    NextInt(0, -3, 1);
    EXPECT_EQ(nests.GetAdventureInsect(5)->Id(), 1);
    state.curHighestNestIndex = 15;
    NextInt(0, -3, 1);
    EXPECT_EQ(nests.GetAdventureInsect(7), nullptr); // index 6, past the table
    NextInt(-3, -3, 1);
    EXPECT_EQ(nests.GetAdventureInsect(7)->Id(), 5); // index 3
    state.curHighestNestIndex = 0;
    // The first part of the sum follows the LVOffset of the nest at the current index: 150 at
    // index 0 gives 1, and 260 at index 1 gives 60. Index 6 is past the table and falls back to
    // the last row, whose offset of 5 gives 1 again.
    EXPECT_EQ(nests.GetAdventureLevel(2), 1 + 20);
    state.curHighestNestIndex = 1;
    EXPECT_EQ(nests.GetAdventureLevel(2), 60 + 20);
    state.curHighestNestIndex = 6; // every nest cleared: the last one counts
    EXPECT_EQ(nests.GetAdventureLevel(2), 1 + 20);
}

TEST_F(Managers, ScenesDigPositionsSoilAndWorldFactors) {
    auto scene = [](int id, const std::string& asset, const std::string& type) {
        return Line({"", S(id), "", asset, "1", type, "0", "w"});
    };
    Fill<DRScene>(
        Text({scene(1, "Level01_World01", "World01"), scene(2, "level01_world02", "World02"),
              scene(3, "Level01_World03", "World03"), scene(9, "Hunt", "Hunting"), scene(10, "Hunt2", "6")}));
    auto& scenes = DTSceneMgr::Instance();
    EXPECT_EQ(scenes.GetMaxWolrdId(), 2);
    EXPECT_EQ(scenes.GetSceneIdBySceneType(SceneType::Hunting), 9);
    // A type without a scene gives id 0, but an empty optional for the name.
    EXPECT_EQ(scenes.GetSceneIdBySceneType(SceneType::Boss), 0);
    EXPECT_EQ(scenes.GetNameBySceneType(SceneType::Hunting), "Hunt");
    EXPECT_FALSE(scenes.GetNameBySceneType(SceneType::Boss).has_value());

    auto dig = [](int id, const std::string& room, const std::string& next) {
        return Line({"", S(id), "", room, "0", "", "0", "", "0", "", next, "1|2"});
    };
    Fill<DRDigSequence>(Text({dig(1, "Hall", ""), dig(2, "Hall", "3||5"), dig(3, "Queen", "x|4")}));
    auto& digs = DTDigSequenceMgr::Instance();
    EXPECT_TRUE(digs.GetNextOpenId(1).empty());
    // Empty pieces are dropped, so "3||5" opens two positions. The dig count for Hall further down
    // equals its two rows, 1 and 2.
    EXPECT_EQ(digs.GetNextOpenId(2), (std::vector<int>{3, 5}));
    EXPECT_EQ(digs.GetNextOpenId(3), (std::vector<int>{0, 4})); // a piece that is no number reads 0
    EXPECT_EQ(digs.GetNeedDigNum(RoomType::Hall), 2);

    auto soil = [](int id, const std::string& room) {
        return Line({"", S(id), "", room, "b", "", "1", "", "false"});
    };
    // Hall has the value 0, so "0" and "Hall" select alike. Matches keep the table order 12, 10,
    // 11 and are not sorted by id.
    Fill<DRSoilBlock>(Text({soil(12, "Hall"), soil(4, "Queen"), soil(10, "Hall"), soil(11, "0")}));
    EXPECT_EQ(Ids(DTSoilBlockMgr::Instance().GetSoilBlocksByType(0)), (std::vector<int>{12, 10, 11}));

    // Columns stand Fire, Ice, Poison, Physical, Electric; the lookups go by name.
    Fill<DRRebornAddition>(Text({Line({"", "1", "", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "2.1",
                                       "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "600"})}));
    auto& world = DTRebornAdditionMgr::Instance();
    struct Case {
        RebornAdditionType type;
        float output, cost;
    };
    // Every column holds a different number, 1.x for output and 2.x for cost, so an addition type
    // mapped to the wrong column cannot pass unnoticed.
    for (const Case& c : std::vector<Case>{{RebornAdditionType::Plant, 1.1f, 2.1f},
                                           {RebornAdditionType::Meat, 1.2f, 2.2f},
                                           {RebornAdditionType::MineFire, 1.3f, 2.3f},
                                           {RebornAdditionType::MineIce, 1.4f, 2.4f},
                                           {RebornAdditionType::MinePoison, 1.5f, 2.5f},
                                           {RebornAdditionType::MinePhysical, 1.6f, 2.6f},
                                           {RebornAdditionType::MineElectric, 1.7f, 2.7f}}) {
        EXPECT_EQ(world.GetAddition(1, c.type), c.output) << int(c.type);
        EXPECT_EQ(world.GetConsumeAddition(1, c.type), c.cost) << int(c.type);
    }
    EXPECT_EQ(world.GetAddition(1, RebornAdditionType::OfflineTime), 600.0f);
    // These values match no column and must throw, even though the row exists. A try block is used
    // because the message is checked as well; ADD_FAILURE is reached only if the call returns
    // normally.
    for (auto bad : {RebornAdditionType::None, static_cast<RebornAdditionType>(9)}) {
        try {
            world.GetAddition(1, bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::out_of_range& e) {
            EXPECT_TRUE(Contains(e.what(), "additionType"));
        }
    }
    // Offline time exists as an output only, so asking for its cost is an invalid argument and not
    // a factor of 1.
    EXPECT_THROW(world.GetConsumeAddition(1, RebornAdditionType::OfflineTime), std::out_of_range);

    // A dig position without its row opens nothing.
    engine::LogCapture log;
    EXPECT_TRUE(digs.GetNextOpenId(9).empty());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRDigSequence has no row 9"));
}

// A table with its heading lines and no rows: every world keeps factor 1 and no extra
// offline time, and the missing row is named once, however often it is asked for.
TEST_F(Managers, AWorldWithoutItsRebornRowKeepsFactorOneAndIsNamedOnce) {
    Fill<DRRebornAddition>(
        "#\tId\tComment\tPlant\tMeat\tMineFire\tMineIce\tMinePoison\tMinePhysical\tMineElectric\tPlantConsume"
        "\tMeatConsume\tMineFireConsume\tMineIceConsume\tMinePoisonConsume\tMinePhysicalConsume"
        "\tMineElectricConsume\tAddOfflineTime\n"
        "#\tint\t\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat\tfloat"
        "\tfloat\tint\n");
    engine::LogCapture log;
    auto& world = DTRebornAdditionMgr::Instance();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(world.GetAddition(1, RebornAdditionType::Meat), 1.f);
        EXPECT_EQ(world.GetConsumeAddition(1, RebornAdditionType::Plant), 1.f);
        EXPECT_EQ(world.GetAddition(1, RebornAdditionType::OfflineTime), 0.f);
    }
    EXPECT_EQ(world.GetAddition(2, RebornAdditionType::MineIce), 1.f);
    // Nine lookups miss row 1 and one misses row 2, which gives two lines: one per missing row,
    // not one per call or addition type.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Table DRRebornAddition has no row 1"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRRebornAddition has no row 2"));
}

// A chest record as the home-map fights keep it.
struct TestTreasure {
    // The manager functions accept this local struct, so they work on any type with these member
    // names. Items map an id to an amount, debris has one list entry per piece, and totalNum
    // counts entries, not amounts.
    OrderedDict<int, int> itemIdDic;
    std::vector<int> debrisList;
    int totalNum = 0;
};

TEST_F(Managers, ChestsAreTrimmedToSevenNeverFourOrSix) {
    struct Case {
        int debris, items, kept;
    };
    // Four entries shrink to 3, six shrink to 5, and anything above seven is cut to 7; other sizes
    // stay as they are. So {1, 3} keeps 3 and {5, 5} keeps 7, while {2, 3} is left alone at 5.
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {1, 0, 1},
                                           {1, 1, 2},
                                           {0, 3, 3},
                                           {1, 3, 3},
                                           {2, 3, 5},
                                           {3, 3, 5},
                                           {3, 4, 7},
                                           {5, 5, 7},
                                           {0, 12, 7}}) {
        TestTreasure chest;
        for (int i = 0; i < c.debris; ++i)
            chest.debrisList.push_back(i);
        for (int i = 0; i < c.items; ++i)
            chest.itemIdDic[500 + i] = 1;
        DTVictoryAwardMgr::Arrangement(chest);
        // Only the counts are compared here, since no draws are queued and which entries are
        // removed is left to chance.
        EXPECT_EQ(chest.totalNum, c.kept) << c.debris << "+" << c.items;
        EXPECT_EQ(int(chest.debrisList.size() + chest.itemIdDic.size()), c.kept)
            << c.debris << "+" << c.items;
    }
    // The removal draws pick the kind by position, then the entry.
    TestTreasure chest;
    chest.debrisList = {7};
    chest.itemIdDic[501] = 1;
    chest.itemIdDic[502] = 1;
    chest.itemIdDic[503] = 1;
    // One debris piece and three items make four entries, so exactly one must go. The first draw
    // ranges over all four but settles only the kind; the second ranges over the three items, and
    // index 1 is 502.
    NextInt(2, 0, 4); // an item ...
    NextInt(1, 0, 3); // ... the second one
    DTVictoryAwardMgr::Arrangement(chest);
    EXPECT_EQ(chest.debrisList, (std::vector<int>{7}));
    EXPECT_FALSE(chest.itemIdDic.contains(502));
    EXPECT_TRUE(chest.itemIdDic.contains(503));
}

TEST_F(Managers, ChestContentsFromTheirRow) {
    auto item = [](int id, const std::string& group, int lv) {
        return Line({"", S(id), "", "", "", "BagItem", "UpgradeAccelerate", group, "false", "0", "", "None",
                     "None", "0", S(lv), "true", "", "0", "false"});
    };
    // Item 502 fails on its level of 9 and item 503 on its group, which leaves 501 as the only
    // possible speed-up.
    Fill<DRItem>(Text({item(501, "Accelerate", 1), item(502, "Accelerate", 9), item(503, "Resource", 1)}));
    auto chest = [](int id, const std::string& speed, const std::string& eggNum, const std::string& eggPbl,
                    const std::string& diamond) {
        return Line({"", S(id), "", "70003", "1|1", "1", "1|1", "1", "", "", speed, "0|0", "0|0", "0|0",
                     diamond, "2", eggNum, eggPbl});
    };
    // Both ends of each amount range are equal, so the amounts are fixed without queued draws:
    // "3|3" is three speed-ups, "4|4" four diamonds and "1|1" one egg pass, while "0|0" gives
    // nothing.
    Fill<DRVictoryAward>(
        Text({chest(1, "3|3", "0|0", "100|100|100", "0|0"), chest(2, "0|0", "1|1", "0|100|0", "4|4")}));
    auto& awards = DTVictoryAwardMgr::Instance();

    // Three speed-up picks, all of the one item within the level limit; no egg pass runs.
    TestTreasure low;
    // The egg odds of chest 1 are all 100, yet no egg appears, because its number of passes is 0.
    awards.FallTreasure(low, 1, 0);
    EXPECT_EQ(low.itemIdDic, (OrderedDict<int, int>{{501, 3}}));
    EXPECT_EQ(low.totalNum, 1);

    // One egg pass: the orange egg's roll succeeds and draws 1; then 4 diamonds.
    TestTreasure middle;
    awards.FallTreasure(middle, 2, 0);
    EXPECT_EQ(middle.itemIdDic, (OrderedDict<int, int>{{421, 1}, {412, 4}}));
    // One egg and four diamonds count as 2, one for each distinct item id.
    EXPECT_EQ(middle.totalNum, 2);
}

} // namespace
