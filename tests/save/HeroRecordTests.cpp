/*
 * Tests the hero roster manager: creating heroes, stats, skills, star-ups, fragments, guard buffs,
 * adventure enemies, card pools and the save itself. Some tests let the manager create heroes from
 * the fixture tables, while others build bare records and put them into the roster to control
 * every input. Queries read the live roster in the save data, so a change to a record's fields
 * shows in the next call. Queued events are checked after a frame has run, whereas those fired at
 * once can be checked on the next line. Persistence tests save, restart and fetch the roster
 * again, keeping plain values from before for comparison.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeroRecordFixture.h"
#include "engine/Log.h"
#include "events/HeroFightEvents.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace {
using namespace Moru;
using savetest::Heard;

// Keeps the names in the order they arrive, so a test can compare the whole sequence once this is
// installed at the port.
class Analytics : public IGameRecord {
public:
    void NormalRecord(const std::string& eventName) override { names.push_back(eventName); }
    std::vector<std::string> names;
};

// A permanent buff with a new id, as a garrison placement grants it.
int GrantGarrisonBuff() {
    return SaveBuffMgr::Instance().AddBuff(BuffType::WorkAntCarryCapacity, "8");
}

// Skill id to skill level, in list order.
std::vector<std::pair<int, int>> Skills(const SaveSpecialAntInfo& hero) {
    std::vector<std::pair<int, int>> out;
    for (const auto& s : hero.skillList)
        out.emplace_back(s->Id, s->lv);
    return out;
}

// Builds a record without the manager or the table: it has no serial number, skills or computed
// stats, and is not in the roster until a test adds it. Class and quality are what the caller
// passes, whatever the row for the id says.
std::shared_ptr<SaveSpecialAntInfo> Hero(int id, int lv, int star,
                                         SpecialAntType kind = SpecialAntType::ShortTank,
                                         QualityType quality = QualityType::Rare, int cards = 0) {
    auto h = std::make_shared<SaveSpecialAntInfo>();
    h->Id = id;
    h->lv = lv;
    h->starNum = star;
    h->antType = kind;
    h->qualityType = quality;
    h->cardCount = cards;
    return h;
}

// The id must exist in the fixture tables, because the result of the lookup is dereferenced at
// once.
const Rows::DRSpecialAnt& Row(int id) {
    return *DTSpecialAntMgr::Instance().GetDataById(id);
}

// Both helpers go through the manager on each call, so they also work after a restart. Roster
// returns the live list by reference, so a test can clear it or assign a whole new one.
class HeroRoster : public savetest::HeroRecordGame {
protected:
    SaveSpecialAntMgr& Mgr() { return SaveSpecialAntMgr::Instance(); }
    std::vector<std::shared_ptr<SaveSpecialAntInfo>>& Roster() { return Mgr().SaveData()->antInfoList; }
};

TEST_F(HeroRoster, ANewHeroStartsAtLevelOneAndDuplicatesBecomeCardsThatOnlyRaiseTheStar) {
    Heard<CreateNewSpecialAntEventArgs> made(*events);

    auto hero = Mgr().CreateNewSpecialAnt(101, 2, true);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->lv, 1);
    EXPECT_EQ(hero->starNum, 2);
    EXPECT_EQ(hero->cardCount, 0);
    EXPECT_TRUE(hero->unLockState);
    EXPECT_TRUE(hero->IsNew);
    EXPECT_EQ(hero->qualityType, QualityType::Rare);
    EXPECT_EQ(hero->antType, SpecialAntType::ShortTank);
    EXPECT_EQ(hero->serialId, 0);
    EXPECT_GT(hero->ATK, IdleNum(50, 0, 0, 0)); // the row's base plus the level and star growth
    EXPECT_GT(hero->HP, IdleNum(500, 0, 0, 0));
    // Skill 1002 unlocks at level 10 and is not there yet.
    EXPECT_EQ(Skills(*hero), (std::vector<std::pair<int, int>>{{1001, 1}}));
    EXPECT_TRUE(hero->skillList[0]->isNew);
    EXPECT_EQ(hero->skillList[0]->lvRangeIndex, 1);

    const IdleNum atk = hero->ATK;
    // Written without a recompute. The duplicates below must therefore leave both this level and
    // the attack kept above as they are.
    hero->lv = 7; // fed meanwhile
    struct Case {
        int star;
        int expectedStar;
        int expectedCards;
    };
    // The star becomes the higher of the old and the new one: 2 rises to 4, then a star 1 copy and
    // an equal star 4 copy change nothing. Each copy still adds a card, which gives 1, 2 and 3.
    for (const Case c : {Case{4, 4, 1}, Case{1, 4, 2}, Case{4, 4, 3}}) {
        auto again = Mgr().CreateNewSpecialAnt(101, c.star, false);
        EXPECT_EQ(again, hero);
        EXPECT_EQ(hero->starNum, c.expectedStar) << "duplicate at star " << c.star;
        EXPECT_EQ(hero->cardCount, c.expectedCards);
        EXPECT_EQ(hero->lv, 7);
        // The star has risen from 2 to 4, yet the attack stays: a duplicate does not recompute the
        // stats.
        EXPECT_EQ(hero->ATK, atk);
        EXPECT_EQ(hero->skillList.size(), 1u);
    }
    EXPECT_EQ(Roster().size(), 1u);

    // The counter holds the next free number. The first hero took 0, the three duplicates took
    // none, so this one gets 1 and the counter moves to 2.
    EXPECT_EQ(Mgr().CreateNewSpecialAnt(102, 1, true)->serialId, 1);
    EXPECT_EQ(Mgr().SaveData()->AntSerialIdId, 2);
    // A failed creation must leave no trace: no roster entry and no serial number used up, as the
    // two checks below confirm.
    EXPECT_EQ(Mgr().CreateNewSpecialAnt(999, 1, true), nullptr); // no such row
    EXPECT_EQ(Mgr().CreateNewSpecialAnt(501, 1, true), nullptr); // its defence cell is no amount
    EXPECT_EQ(Roster().size(), 2u);
    EXPECT_EQ(Mgr().SaveData()->AntSerialIdId, 2);

    // Both heroes entered the collection book.
    std::vector<int> book;
    for (const auto& [id, state] : Player().saveIllustratedData.AntCollect_States)
        book.push_back(id);
    EXPECT_EQ(book, (std::vector<int>{101, 102}));
    runtime->RunFrames(1);
    // Two events for two new heroes. The three duplicates and the two failures announce nothing.
    ASSERT_EQ(made.Events().size(), 2u);
    EXPECT_EQ(made.Events()[0].info, hero);
}

// Puts the parts of an amount back into one number: V2 counts thousandths of V1, V3 millionths,
// and T1 is the power of 1000. For example, V1 2, V2 500, V3 0 and T1 1 give 2.5 x 1000 = 2500.
double AsDouble(const IdleNum& n) {
    return (double(n.V1) + double(n.V2) / 1e3 + double(n.V3) / 1e6) * std::pow(1000.0, n.T1);
}

TEST_F(HeroRoster, StatsFollowTheRecordsOwnQualityWhateverItsRowSays) {
    // Hero 101's row is Rare with bases ATK 50, DEF 20, HP 500 and factors 1. With g the
    // growth k x lv x (lv / d + 1 + lv div 10) x 1.1^b x the star factor, a stat is
    // base x m + c x g (c = 5, 3, 25); m only scales the attack.
    struct Case {
        QualityType quality;
        double k, d, m; // d 0: no lv / d term
        int lv, star, breakthroughs;
    } cases[] = {
        {QualityType::Rare, 1, 5, 1, 10, 1, 0},   {QualityType::Epic, 3, 4, 1.5, 10, 1, 0},
        {QualityType::Legend, 8, 3, 2, 30, 3, 0}, {QualityType::Legend, 8, 3, 2, 12, 2, 2},
        {QualityType::Myth, 1, 0, 1, 10, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.quality));
        // A copy that never enters the roster, which shows that the stats depend on the record
        // passed in and its row alone.
        SaveSpecialAntInfo hero = *Hero(101, c.lv, c.star, SpecialAntType::ShortTank, c.quality);
        hero.developNum = c.breakthroughs;
        // Capturing starts just before the call and anew for each case, so the count covers the
        // errors of one recompute.
        engine::LogCapture log;
        ASSERT_TRUE(Mgr().RecomputeStats(hero));
        // Any quality but the three logs its lack of a curve.
        EXPECT_EQ(log.Count(engine::LogType::Error), c.d == 0 ? 3 : 0);
        // The first division is in floating point and the last in whole numbers. Level 12 with d 3
        // gives 4 + 1 + 1 = 6, and Myth at level 10 gives 0 + 1 + 1 = 2.
        const double curve = (c.d == 0 ? 0 : c.lv / c.d) + 1 + c.lv / 10;
        const double g = c.k * c.lv * curve * std::pow(1.1, c.breakthroughs) *
                         DTStarUpgradeMgr::Instance().StarAdd(c.star);
        const double atk = 50 * c.m + 5 * g, def = 20 + 3 * g, hp = 500 + 25 * g;
        // The tolerance is a share of the value, 1 in 20000, so small and large stats are held to
        // the same precision.
        EXPECT_NEAR(AsDouble(hero.ATK), atk, atk * 5e-5);
        EXPECT_NEAR(AsDouble(hero.DEF), def, def * 5e-5);
        EXPECT_NEAR(AsDouble(hero.HP), hp, hp * 5e-5);
    }
}

TEST_F(HeroRoster, PreviewRecordsStayOutOfTheRosterButTakeASerialNumber) {
    Mgr().CreateNewSpecialAnt(101, 1, false);
    // A preview of a hero already owned is not treated as a duplicate: it gets a record of its
    // own, and the owned hero gains no card.
    auto first = Mgr().GetNewSpecialAntInfo(Row(101), 3, 30, 2, false);
    auto all = Mgr().GetNewSpecialAntInfo(Row(101), 3, 30, 2, true);
    auto bare = Mgr().GetNewSpecialAntInfo(Row(401), 1, 5, 1, false);

    EXPECT_EQ(Roster().size(), 1u);
    EXPECT_EQ(first->cardCount, -1);
    EXPECT_FALSE(first->unLockState);
    EXPECT_FALSE(first->IsNew);
    EXPECT_EQ(first->lv, 30);
    EXPECT_EQ(first->starNum, 3);
    EXPECT_EQ(first->serialId, 1);
    EXPECT_EQ(all->serialId, 2);
    // The owned hero took 0 and the three previews 1, 2 and 3, so 4 comes next.
    EXPECT_EQ(Mgr().SaveData()->AntSerialIdId, 4);
    EXPECT_EQ(Skills(*first), (std::vector<std::pair<int, int>>{{1001, 2}}));
    // The last argument decides whether one skill or all skills of the row are given. Their level
    // is the 2 passed in and does not follow the hero's level: by the unlock levels, skill 1002
    // would be at 1 for a level 30 hero.
    EXPECT_EQ(Skills(*all), (std::vector<std::pair<int, int>>{{1001, 2}, {1002, 2}}));
    EXPECT_TRUE(bare->skillList.empty());
    // A higher level gives higher stats from the same row.
    EXPECT_GT(first->ATK, Mgr().GetSpecialAntById(101)->ATK);
}

TEST_F(HeroRoster, ARandomHeroIsDrawnFromTheTableRowsOfItsQuality) {
    std::set<int> drawn;
    // Enough draws to see both Rare heroes. If the two are equally likely, the chance of missing
    // one in 40 draws is 2 / 2^40, about 1 in 550 billion.
    for (int i = 0; i < 40; ++i) {
        auto hero = Mgr().GetRandomNewSpecialAnt(QualityType::Rare, 2);
        ASSERT_TRUE(hero);
        EXPECT_EQ(hero->qualityType, QualityType::Rare);
        drawn.insert(hero->Id);
    }
    EXPECT_EQ(drawn, (std::set<int>{101, 102}));
    EXPECT_EQ(Roster().size(), 2u); // the draws after the first of each are duplicates
    EXPECT_EQ(Mgr().GetRandomNewSpecialAnt(QualityType::Myth, 1), nullptr); // the table has none
}

TEST_F(HeroRoster, SkillsFollowTheLevel) {
    // Hero 101: skill 1001 unlocks at 1, 20, 50; skill 1002 at 10, 40.
    auto hero = Mgr().CreateNewSpecialAnt(101, 1, false);
    auto foreign = std::make_shared<SaveSkillInfo>();
    foreign->Id = 9999; // not a skill of the hero's row: left alone
    foreign->lv = 4;
    // Added behind skill 1001, so skill 1002 lands after it when it unlocks. The expected lists
    // below depend on that order.
    hero->skillList.push_back(foreign);
    struct Case {
        int lv;
        std::vector<std::pair<int, int>> skills;
    };
    // The cases run on the same hero, each starting from the result of the one before. At level 50
    // skill 1001 has passed 1, 20 and 50 and stands at 3, while 1002 has passed 10 and 40 and
    // stands at 2. A lower level takes skill levels away again.
    const std::vector<Case> cases = {
        {10, {{1001, 1}, {9999, 4}, {1002, 1}}},
        {50, {{1001, 3}, {9999, 4}, {1002, 2}}},
        {5, {{1001, 1}, {9999, 4}}}, // below every unlock level of 1002: it goes
        {0, {{9999, 4}}},
    };
    for (const auto& c : cases) {
        hero->lv = c.lv;
        Mgr().RefrestSkill(*hero);
        EXPECT_EQ(Skills(*hero), c.skills) << "level " << c.lv;
    }

    // The badge is raised by a rise, and a seen skill stays seen when nothing changes.
    hero->lv = 20;
    Mgr().RefrestSkill(*hero);
    for (auto& s : hero->skillList)
        s->isNew = false;
    // A second refresh at the same level must not bring the badge back.
    Mgr().RefrestSkill(*hero);
    EXPECT_FALSE(hero->skillList[1]->isNew);
    hero->lv = 50;
    Mgr().RefrestSkill(*hero);
    EXPECT_TRUE(hero->skillList[1]->isNew);  // 1001 rose to 3
    EXPECT_FALSE(hero->skillList[0]->isNew); // 9999 untouched
}

TEST_F(HeroRoster, BreakthroughsFromTheLevelAndWhatTheyCost) {
    struct Case {
        int lv;
        int developBefore;
        int developAfter;
    };
    // Level 30 brings the first breakthrough and level 29 none. The count is never lowered: a hero
    // that already has 5 keeps them, though level 100 alone gives 2.
    for (const Case c : {Case{29, 0, 0}, Case{30, 0, 1}, Case{100, 0, 2}, Case{100, 5, 5}}) {
        auto hero = Hero(101, c.lv, 1);
        hero->developNum = c.developBefore;
        Mgr().SetSkillAndDev(*hero);
        EXPECT_EQ(hero->developNum, c.developAfter) << "level " << c.lv;
    }
    struct Honey {
        int develop;
        int honey;
    };
    // Zero and negative counts cost nothing. After that the price climbs far faster than the
    // count, from 10 for one breakthrough to 160 for two.
    for (const Honey c : {Honey{0, 0}, Honey{-1, 0}, Honey{1, 10}, Honey{2, 160}, Honey{31, 18420760}}) {
        auto hero = Hero(101, 1, 1);
        hero->developNum = c.develop;
        EXPECT_EQ(Mgr().GetHoneyNum(*hero), c.honey) << "breakthroughs " << c.develop;
    }
    EXPECT_EQ(Mgr().GetMeatNum(*Hero(101, 1, 1)), IdleNum());
}

TEST_F(HeroRoster, FragmentsMergePerHeroAndStar) {
    auto analytics = std::make_shared<Analytics>();
    Port<IGameRecord>::Install(analytics);
    Heard<SpecialAntFragmentEventArgs> gained(*events);

    // Grants merge when both hero and star match: 5 and 7 at star 1 become one entry of 12, and
    // the 4 at star 3 stay apart. The overall count is 12 + 4 = 16.
    Mgr().GetFragment(Row(101), 1, 5);
    Mgr().GetFragment(Row(101), 3, 4);
    auto third = Mgr().GetFragment(Row(101), 1, 7);

    const auto& data = Mgr().SaveData()->fragmentData;
    ASSERT_EQ(data.fragmentList.size(), 2u);
    EXPECT_EQ(data.fragmentList[0]->star, 1);
    EXPECT_EQ(data.fragmentList[0]->num, 12);
    EXPECT_EQ(data.fragmentList[0]->qualityType, QualityType::Rare);
    EXPECT_EQ(data.fragmentList[1]->star, 3);
    EXPECT_EQ(data.fragmentList[1]->num, 4);
    EXPECT_EQ(data.count, 16);
    EXPECT_EQ(third->num, 7); // this grant, not the merged total
    EXPECT_EQ(analytics->names,
              (std::vector<std::string>{"SpAnt_Fragment_Get_101_1_5", "SpAnt_Fragment_Get_101_3_4",
                                        "SpAnt_Fragment_Get_101_1_7"}));
    runtime->RunFrames(1);
    ASSERT_EQ(gained.Events().size(), 3u);
    // There is one event per grant, carrying the 7 just granted and not the merged 12.
    EXPECT_TRUE(gained.Events()[2].isFragment);
    EXPECT_EQ(gained.Events()[2].count, 7);
}

TEST_F(HeroRoster, StarUpNeedsMatchingHeroesOfTheSameStar) {
    using K = SpecialAntType;
    struct Case {
        std::string what;
        int star;
        std::vector<std::shared_ptr<SaveSpecialAntInfo>> others;
        bool allowed;
    };
    // Stars 2 and 4 need another copy of the same hero, stars 3 and 5 two more heroes of the same
    // class, and all of them must have the hero's own star. A copy of the hero also counts as one
    // of its class.
    const std::vector<Case> cases = {
        {"star 2: one copy of the same hero", 2, {Hero(101, 1, 2)}, true},
        {"star 2: the copy has another star", 2, {Hero(101, 1, 1), Hero(101, 1, 3)}, false},
        {"star 2: same class is not enough", 2, {Hero(102, 1, 2)}, false},
        {"star 3: one of the class is too few", 3, {Hero(102, 1, 3)}, false},
        {"star 3: two of the class", 3, {Hero(102, 1, 3), Hero(101, 1, 3)}, true},
        {"star 3: one of them of another class", 3, {Hero(102, 1, 3), Hero(201, 1, 3, K::RemoteTank)}, false},
        {"star 5: two of the class", 5, {Hero(102, 1, 5), Hero(102, 1, 5)}, true},
        {"star 4: same hero needed", 4, {Hero(102, 1, 4), Hero(101, 1, 4)}, true},
        {"alone", 2, {}, false},
    };
    for (const auto& c : cases) {
        Roster().clear();
        auto hero = Hero(101, 1, c.star);
        // The hero stands in the roster beside the others, as in a real game, and must not count
        // as its own material. Otherwise one more of the class would be enough at star 3.
        Roster().push_back(hero);
        for (const auto& o : c.others)
            Roster().push_back(o);
        EXPECT_EQ(Mgr().IsCanStarUp(*hero), c.allowed) << c.what;
    }

    Roster() = {Hero(101, 1, 2, K::ShortTank, QualityType::Rare, 1),
                Hero(102, 1, 4, K::ShortTank, QualityType::Rare, 0),
                Hero(201, 1, 5, K::RemoteTank, QualityType::Epic, 2)};
    // Hero 102 has star 4 but no cards, so it is missing from both results. With 3 as the
    // argument, hero 101 drops out too, as its star is 2, and 201 remains.
    EXPECT_EQ(Mgr().GetStarUpMaterials(0).size(), 2u);
    ASSERT_EQ(Mgr().GetStarUpMaterials(3).size(), 1u);
    EXPECT_EQ(Mgr().GetStarUpMaterials(3)[0]->Id, 201);
}

TEST_F(HeroRoster, LineUpAndGuardLists) {
    auto tank = Mgr().CreateNewSpecialAnt(101, 1, false);
    auto guard = Mgr().CreateNewSpecialAnt(301, 3, false);
    auto ranged = Mgr().CreateNewSpecialAnt(201, 2, false);
    // The flags alone decide the lists. The results keep roster order, so the guard between the
    // two fighters is simply skipped.
    tank->isFightLst = true;
    ranged->isFightLst = true;
    guard->isGuard = true;
    EXPECT_EQ(Mgr().GetFightAntLst(), (SaveSpecialAntMgr::HeroList{tank, ranged}));
    EXPECT_EQ(Mgr().SaveData()->GetFightArrangeCount(), 2);
    EXPECT_EQ(Mgr().GetGuradLst(), (SaveSpecialAntMgr::HeroList{guard}));
    // Hero 301 has two plant guard skills and is listed for each.
    EXPECT_EQ(Mgr().GetGuradByType(BuffType::Plant), (SaveSpecialAntMgr::HeroList{guard, guard}));
    EXPECT_TRUE(Mgr().GetGuradByType(BuffType::Meat).empty());
}

TEST_F(HeroRoster, GuardBuffsOfAHeroPlacedAgainAfterARestartDoNotStack) {
    Mgr().CreateNewSpecialAnt(101, 1, false); // an earlier hero: the guard's serial id is not 0
    auto guard = Mgr().CreateNewSpecialAnt(301, 3, false);
    guard->isGuard = true;
    // Kept as a plain number because the restart replaces the hero records, while the saved buffs
    // are still found under this serial id.
    const int serial = guard->serialId;
    const int first = GrantGarrisonBuff();
    Mgr().RecordGarrisonBuffs(serial, {first});
    SaveNow();

    RestartGame();
    ASSERT_EQ(Player().saveBuffDatasLst.size(), 1u);
    // The save now holds the old buff and the new one together. Recording the new id for the same
    // hero withdraws the ids recorded before, which brings the list back to one.
    const int second = GrantGarrisonBuff();
    Mgr().RecordGarrisonBuffs(serial, {second});
    ASSERT_EQ(Player().saveBuffDatasLst.size(), 1u);
    EXPECT_EQ(Player().saveBuffDatasLst[0]->Id, second);
    EXPECT_EQ(*Mgr().SaveData()->garBuffIdDic.TryGet(serial), std::vector<int>{second});

    // Withdrawing removes both the buffs and the entry that lists them, so nothing is left to
    // withdraw a second time.
    Mgr().WithdrawGarrisonBuffs(serial);
    EXPECT_TRUE(Player().saveBuffDatasLst.empty());
    EXPECT_FALSE(Mgr().SaveData()->garBuffIdDic.contains(serial));
}

// Saves made before the buffs were kept by serial id hold them under the hero's table id:
// they go to the guarding copy, which can then withdraw them. Counts below zero read as 0.
TEST_F(HeroRoster, AnOlderSavesGuardBuffsMoveToTheGuardingCopyAndCountsReadAtLeastZero) {
    Mgr().CreateNewSpecialAnt(101, 1, false);
    auto guard = Mgr().CreateNewSpecialAnt(301, 3, false);
    guard->isGuard = true;
    const int buff = GrantGarrisonBuff();
    // Writes the older layout by hand, with the table id 301 as key. The guard's serial id is 1,
    // since the hero created before it took 0.
    Mgr().SaveData()->garBuffIdDic.insert_or_assign(301, std::vector<int>{buff});
    Mgr().SaveData()->fightCount = -1;
    Player().occupyData.stamina = -1;
    SaveNow();

    RestartGame();
    EXPECT_FALSE(Mgr().SaveData()->garBuffIdDic.contains(301));
    ASSERT_EQ(Mgr().SaveData()->antInfoList.size(), 2u);
    // The record from before the restart still supplies the serial id, which does not change with
    // a save and a load.
    EXPECT_TRUE(Mgr().SaveData()->garBuffIdDic.contains(guard->serialId));
    Mgr().WithdrawGarrisonBuffs(guard->serialId);
    EXPECT_TRUE(Player().saveBuffDatasLst.empty());
    EXPECT_EQ(Mgr().SaveData()->fightCount, 0);
    EXPECT_EQ(Player().occupyData.stamina, 0);
}

TEST_F(HeroRoster, AdventureEnemiesFollowTheTopThreeHeroes) {
    Roster() = {Hero(101, 60, 4, SpecialAntType::ShortTank, QualityType::Epic),
                Hero(102, 40, 3, SpecialAntType::ShortTank, QualityType::Rare),
                Hero(201, 30, 3, SpecialAntType::RemoteTank, QualityType::Legend),
                Hero(301, 5, 1, SpecialAntType::Garrison, QualityType::Rare)};
    // The three best levels average (60 + 40 + 30) / 3 = 43.3. The expected values fit a twentieth
    // of that cut down to 2, and a half of it, 21.7, rounded up to 22. The fourth hero at level 5
    // would pull the average down to 33.8 if it counted.
    EXPECT_EQ(Mgr().CalculateAdventrueAddLevel(), 2);
    EXPECT_EQ(Mgr().CalculateAdventrueEnemyLevelInit(), 22);
    EXPECT_EQ(Mgr().CalculateAdventrueEnemyStarInit(0), 3);
    // The best quality among the heroes wins, even though the Legend hero has a lower level than
    // the Epic and the Rare one.
    EXPECT_EQ(Mgr().GetAdventureEnemyQualityType(), QualityType::Legend);
    // Plain steps would give 22 + 7 x 2 = 36, and the result is one step of 2 higher. With 12 it
    // is two steps higher: 22 + 24 + 4 = 50.
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(22, 7, 2), 38);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(3, 7), 3);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(22, 12, 2), 50);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(3, 12), 4);
    // Gives the same 50 as above, because the start level of 22 is worked out from the roster
    // first.
    EXPECT_EQ(Mgr().CalculateAdventrueSelectLevel(12, 2), 50);

    struct Case {
        std::string what;
        std::vector<int> levels;
        int step;
        int startLevel;
    };
    // With fewer than three heroes the average is taken over those present: 20 and 10 average 15,
    // and half of that rounds up to 8. Low levels still give a step of 1.
    const std::vector<Case> cases = {
        {"one hero at level 9", {9}, 1, 5},
        {"two heroes: both count", {20, 10}, 1, 8},
        {"level step from 20 on", {200, 200, 200, 1}, 10, 100},
        {"no hero: as one new hero", {}, 1, 1},
    };
    for (const auto& c : cases) {
        Roster().clear();
        for (int lv : c.levels)
            Roster().push_back(Hero(101, lv, 2));
        EXPECT_EQ(Mgr().CalculateAdventrueAddLevel(), c.step) << c.what;
        EXPECT_EQ(Mgr().CalculateAdventrueEnemyLevelInit(), c.startLevel) << c.what;
    }
    EXPECT_EQ(Mgr().CalculateAdventrueEnemyStarInit(0), 1); // the empty roster of the last case

    // A hero without a quality still yields Rare enemies, so Rare is the lowest result.
    Roster() = {Hero(101, 1, 1, SpecialAntType::ShortTank, QualityType::None)};
    EXPECT_EQ(Mgr().GetAdventureEnemyQualityType(), QualityType::Rare);
    Roster().push_back(Hero(102, 1, 1, SpecialAntType::ShortTank, QualityType::Myth));
    EXPECT_EQ(Mgr().GetAdventureEnemyQualityType(), QualityType::Myth);

    // The star holds through 9 and rises by one at 10.
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(3, 9), 3);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(3, 10), 4);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(1, 0, 1), 1);
    // The level never falls below 1: here -30 plus three steps would still be negative.
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(-30, 3, 1), 1);
    EXPECT_EQ(SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(2, 0, 1), 2);
}

TEST_F(HeroRoster, CardPoolsOpenOneStepPerEvent) {
    Mgr(); // subscribes the handlers
    // A reference into the save data, so each change made by the handlers is visible here without
    // fetching it again.
    int& pool = Player().hatchInfo.cardPoolNum;
    struct Kill {
        InsectType insect;
        int lv;
        int poolAfter;
    };
    // The kills run in order on one pool number. Each step waits for its own insect and level: a
    // spider of 220 opens 3, a mantis of 300 opens 4 and a beetle of 540 opens 5. Levels 219 and
    // 539 fall just short, and 5 is the end.
    const std::vector<Kill> kills = {
        {InsectType::Beatle, 540, 2}, // only one step, though it passes the fourth threshold too
        {InsectType::Beatle, 540, 2}, // pool 2 waits for a spider
        {InsectType::Spider, 219, 2}, {InsectType::Spider, 220, 3}, {InsectType::Beatle, 300, 3},
        {InsectType::Mantis, 300, 4}, {InsectType::Beatle, 539, 4}, {InsectType::Beatle, 540, 5},
        {InsectType::Beatle, 999, 5},
    };
    for (const auto& k : kills) {
        events->FireNow(this, KillInsectEventAgrs::Create(k.lv, k.insect));
        EXPECT_EQ(pool, k.poolAfter) << EnumName(k.insect) << " at " << k.lv;
    }

    pool = 1;
    // Occupy progress opens pools as well. A level of 25 is enough for every step, but each event
    // still moves just one, and the fifth event finds nothing left to open.
    for (int expected : {2, 3, 4, 5, 5}) {
        events->FireNow(this, OccupyFightEventArgs::Create(25));
        EXPECT_EQ(pool, expected);
    }
    pool = 1;
    // From pool 1 the limit lies between 5 and 6.
    events->FireNow(this, OccupyFightEventArgs::Create(5));
    EXPECT_EQ(pool, 1);
    events->FireNow(this, OccupyFightEventArgs::Create(6));
    EXPECT_EQ(pool, 2);

    // A disposed manager hears nothing more.
    Mgr().Dispose();
    events->FireNow(this, OccupyFightEventArgs::Create(25));
    EXPECT_EQ(pool, 2);
}

TEST_F(HeroRoster, TheRosterWithFragmentsAndGuardBuffsSurvivesASaveAndAFreshLoad) {
    auto hero = Mgr().CreateNewSpecialAnt(101, 2, false);
    hero->lv = 12;
    // Level 12 is past the unlock level 10 of skill 1002, so the saved hero carries two skills.
    Mgr().RefrestSkill(*hero);
    hero->pos = glm::vec3(1.5f, 0.f, -2.f);
    // A duplicate at a higher star: the saved hero should come back with star 3 and one card.
    Mgr().CreateNewSpecialAnt(101, 3, false);
    Mgr().CreateNewSpecialAnt(201, 1, false)->isFightLst = true;
    Mgr().GetFragment(Row(301), 3, 25);
    // No hero 301 is in this roster, so loading has no guarding copy to move the entry to and must
    // leave it under the same key.
    Mgr().RecordGarrisonBuffs(301, {7, 8});
    const int instance = hero->InstanceId;
    const IdleNum atk = hero->ATK;
    SaveNow();

    RestartGame();
    ASSERT_EQ(Roster().size(), 2u);
    auto back = Mgr().GetSpecialAntById(101);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->InstanceId, instance);
    EXPECT_EQ(back->lv, 12);
    EXPECT_EQ(back->starNum, 3);
    EXPECT_EQ(back->cardCount, 1);
    EXPECT_EQ(back->ATK, atk);
    EXPECT_EQ(back->pos, glm::vec3(1.5f, 0.f, -2.f));
    EXPECT_EQ(Skills(*back), (std::vector<std::pair<int, int>>{{1001, 1}, {1002, 1}}));
    EXPECT_EQ(Mgr().GetFightAntLst().size(), 1u);
    // The counter has to be saved too, or heroes created after a load would take serial numbers
    // already in use.
    EXPECT_EQ(Mgr().SaveData()->AntSerialIdId, 2);
    const auto& fragments = Mgr().SaveData()->fragmentData;
    ASSERT_EQ(fragments.fragmentList.size(), 1u);
    EXPECT_EQ(fragments.fragmentList[0]->id, 301);
    EXPECT_EQ(fragments.fragmentList[0]->num, 25);
    EXPECT_EQ(fragments.count, 25);
    EXPECT_EQ(*Mgr().SaveData()->garBuffIdDic.TryGet(301), (std::vector<int>{7, 8}));
    // The cloud copy still leaves the fragments and the buff index out.
    const std::string cloud = NetJsonHelper::ToJson(*Mgr().SaveData(), JsonSettingsCustom::Settings);
    // Searching the text for the field names also catches a field that is written out empty.
    EXPECT_EQ(cloud.find("fragmentData"), std::string::npos);
    EXPECT_EQ(cloud.find("garBuffIdDic"), std::string::npos);
}

} // namespace
