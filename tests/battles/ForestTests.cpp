// The forest capture on the real content: the rules as tables, the spot form and the
// capture fight from a tap on a spot to the victory form and back, with a fresh process.
#include <set>

#include "battles/OccupyFormTestSupport.h"
#include "battles/forest/ForestFightSystem.h"
#include "battles/forest/ForestRules.h"
#include "battles/forest/UIForestAntMap.h"
#include "battles/forest/UIForestMap.h"
#include "battles/forest/UIForestResult.h"
#include "combat/fighters/SoldierSystem.h"
#include "events/ForestEvents.h"
#include "events/SaveEvents.h"
#include "save/records/SaveForestMapData.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/ForestRows.h"

namespace herotest {
namespace {

using Moru::ForestFightSystem;
namespace Rules = Moru::ForestRules;

// The helpers work on the save root directly, so a test can set up progress without playing for it
// and can read what the forms and the fight have written back.
class Forest : public OccupyForms {
protected:
    // Looked up anew on every call. The capture test asks again after each Restart instead of
    // relying on the record it held before.
    static Moru::SaveForestMapData& ForestData() { return Moru::SavePlayerMgr::Root().forestMapData; }
    // Adds the record as it is: no condition is checked, no ticket moves and a second call with
    // the same id adds a second record. The returned pointer shares the saved object, so later
    // changes to it show through.
    static std::shared_ptr<Moru::SaveForestAntMapInfo> UnlockMap(int id) {
        auto map = std::make_shared<Moru::SaveForestAntMapInfo>();
        map->mapId = id;
        ForestData().forestInfoList.push_back(map);
        return map;
    }
    // As the world form's tile opens it.
    Moru::UIForestAntMap* SpotForm(int map) {
        // The id goes two ways, as the saved current map and as the form's opening argument, and
        // the two have to agree.
        ForestData().mapId = map;
        return OpenForm<Moru::UIForestAntMap>(UIFormId::UIForestAntMap, map);
    }
    // Null while the form is not open, which the tests use as a condition to wait on.
    static Moru::UIForestAntMap* OpenSpots() {
        return dynamic_cast<Moru::UIForestAntMap*>(Form(UIFormId::UIForestAntMap));
    }
    // An item the bag does not hold counts as 0.
    static int Items(int id) {
        auto item = Moru::SaveBagMgr::Instance().GetItem(id, false);
        return item ? item->Num : 0;
    }
    static bool Kept(int id) {
        for (const auto& h : Moru::SavePlayerMgr::Root().specialAntData.antInfoList)
            if (h && h->Id == id) return true;
        return false;
    }
};

// At 2, 1.5 and 0.3 the boundary belongs to the lower band: 2.01 gives 100 but 2 gives 80, and
// 0.31 gives 10 but 0.3 gives 0.
TEST(ForestSkip, TheChanceOfEachPowerRatioBand) {
    const std::vector<std::pair<float, int>> cases = {{2.01f, 100}, {2.f, 80},  {1.6f, 80}, {1.5f, 60},
                                                      {1.f, 45},    {0.7f, 25}, {0.5f, 10}, {0.31f, 10},
                                                      {0.3f, 0},    {0.f, 0}};
    for (const auto& [ratio, chance] : cases)
        EXPECT_EQ(ForestFightSystem::SkipChance(ratio), chance) << ratio;
}

TEST(ForestCells, FragmentCellsParseStrictly) {
    // The cell reads as chance, then # and the smallest and largest count split by a bar: here 0.5
    // and 1 to 3.
    auto ok = Rules::ParseFragmentCell("0.5#1|3");
    ASSERT_TRUE(ok);
    EXPECT_FLOAT_EQ(ok->chance, 0.5f);
    EXPECT_EQ(ok->min, 1);
    EXPECT_EQ(ok->max, 3);
    // Refused are missing parts, letters in place of numbers, a smallest count above the largest,
    // a third count and a negative chance.
    for (const char* bad :
         {"", "0.5", "0.5#1", "0.5#1|", "x#1|2", "0.5#a|2", "0.5#3|1", "0.5#1|2|3", "-1#1|2"})
        EXPECT_FALSE(Rules::ParseFragmentCell(bad)) << bad;
    EXPECT_EQ(Rules::TicketItemOf(1), 405);
    EXPECT_EQ(Rules::TicketItemOf(3), 407);
    // A map without a ticket item of its own falls back to that of map 1.
    EXPECT_EQ(Rules::TicketItemOf(9), 405);
}

TEST(ForestLevels, WildLevelsStayInTheirBandAndAboveZero) {
    struct Case {
        int level, lo, hi;
    };
    // Level 1 shows the floor: its band is cut off at 1 below and still reaches 3 above.
    for (const Case& c : {Case{19, 17, 21}, Case{20, 18, 22}, Case{100, 89, 110}, Case{1, 1, 3}}) {
        // Both start values lie beyond any expected level, so the first draw replaces them.
        int seenLo = 1000, seenHi = 0;
        // Seeding inside the loop makes every case repeatable whatever ran before it. The checks
        // below ask for the exact ends of the band, so 4000 draws must reach both and never pass
        // them.
        engine::Rng::Seed(7);
        for (int i = 0; i < 4000; ++i) {
            const int lv = Rules::WildLevel(c.level);
            seenLo = std::min(seenLo, lv);
            seenHi = std::max(seenHi, lv);
        }
        EXPECT_EQ(seenLo, c.lo) << c.level;
        EXPECT_EQ(seenHi, c.hi) << c.level;
    }
}

TEST_F(Forest, FirstOpeningOfMapOneFillsSixDistinctSpotsWithTheFirstHeroAtArea1) {
    Start();
    // The record goes in without spots; opening the form is what fills them.
    UnlockMap(1);
    auto* form = SpotForm(1);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->forestAntList.size(), 6u);
    const auto& spots = form->mapInfo->antInfoList;
    ASSERT_EQ(spots.size(), 6u);
    std::set<int> kinds;
    for (size_t i = 0; i < spots.size(); ++i) {
        // Area ids count from 1, list positions from 0.
        EXPECT_EQ(spots[i]->areaId, int(i) + 1);
        EXPECT_FALSE(spots[i]->antInfoList.empty());
        // Compares neighbours, so equal stars are allowed and a group of one passes.
        for (size_t k = 1; k < spots[i]->antInfoList.size(); ++k)
            EXPECT_GE(spots[i]->antInfoList[k - 1]->starNum, spots[i]->antInfoList[k]->starNum)
                << "highest first";
        kinds.insert(spots[i]->antId);
    }
    // The first spot is not left to chance: it holds kind 10101, with its wild heroes at level 1.
    EXPECT_EQ(spots[0]->antId, 10101);
    for (const auto& wild : spots[0]->antInfoList)
        EXPECT_EQ(wild->lv, 1);
    // The set drops duplicates, so six entries mean six different kinds.
    EXPECT_EQ(kinds.size(), 6u) << "every spot holds its own kind";
}

TEST_F(Forest, ASpotRowWithTooFewKindsStillDrawsAndLogs) {
    Start();
    // Every spot of the map holds every rare kind: none is free.
    auto map = UnlockMap(1);
    Moru::SaveForestAntInfo spot;
    spot.areaId = 1;
    std::vector<std::shared_ptr<Moru::SaveForestAntInfo>> all;
    // With each rare kind taken by some spot, a draw that kept rejecting taken kinds would never
    // end. RefreshAnt has to settle for a kind already in use.
    for (const auto* row : Moru::DTSpecialAntMgr::Instance().GetData(int(Moru::QualityType::Rare))) {
        auto s = std::make_shared<Moru::SaveForestAntInfo>();
        s->antId = row->Id();
        all.push_back(s);
    }
    Rules::RefreshAnt(spot, 0, 0, all);
    EXPECT_NE(spot.antId, 0) << "the draw ends with a kind of the quality";
    Moru::SaveForestAntInfo nowhere;
    // No row belongs to area 999, so antId must keep the 0 it started with.
    nowhere.areaId = 999;
    Rules::RefreshAnt(nowhere, 0, 0, all);
    EXPECT_EQ(nowhere.antId, 0) << "no row: the spot keeps its group";
}

TEST_F(Forest, FreeTicketsOnceThenTheWaitTip) {
    Start();
    auto map = UnlockMap(1);
    auto* form = SpotForm(1);
    ASSERT_NE(form, nullptr);
    // The first call grants five tickets, starts the cool-down and opens one reward form.
    form->ReceiveTicket();
    Frames(3);
    EXPECT_EQ(map->ticket, 5);
    EXPECT_TRUE(map->isCD);
    EXPECT_EQ(TextAt(form, "TopPanel/NumTxt"), "5");
    EXPECT_EQ(OpeningsOf("UIReward").size(), 1u);
    // The cool-down is running now, so the count stays at 5 and a tip is shown instead.
    form->ReceiveTicket();
    Frames(2);
    EXPECT_EQ(map->ticket, 5) << "in the cool-down only the tip";
    EXPECT_TRUE(TipShows("25143"));
}

TEST_F(Forest, OpeningAMapTheFirstTimeMovesItsTicketsOnly) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Tickets wait in the bag as items, 405 for map 1 and 406 for map 2, until their map has a
    // record to hold them.
    bag.AddItem(405, 3, false);
    bag.AddItem(406, 2, false);
    // Map 1 was not unlocked beforehand: opening the form creates its record and moves the three
    // tickets into it.
    auto* form = SpotForm(1);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->mapInfo, nullptr);
    EXPECT_EQ(form->mapInfo->ticket, 3);
    EXPECT_EQ(Items(405), 0);
    EXPECT_EQ(Items(406), 2) << "map 2's tickets stay in the bag";
}

TEST_F(Forest, WorldFormShowsMapsAgainstTheTileOrderAndUnlocksAMapWithItsTickets) {
    Start();
    auto& bag = Moru::SaveBagMgr::Instance();
    bag.AddItem(405, 2, false);
    bag.AddItem(406, 4, false);
    auto* world = OpenForm<Moru::UIForestMap>(UIFormId::UIForestMap);
    ASSERT_NE(world, nullptr);
    ASSERT_EQ(world->forestsList.size(), 3u);
    // Tiles run against the table: with three maps, map 1 is on tile 2 and map 3 on tile 0.
    EXPECT_EQ(world->forestsList[2]->mapId, 1) << "three maps put row 1 on the third tile";
    EXPECT_EQ(world->forestsList[0]->mapId, 3);
    Moru::UIForest* first = world->forestsList[2].Get();
    EXPECT_TRUE(first->isFull) << "map 1 has no conditions";
    auto* lock = UiDriver::Find(first->gameObject(), "Lock/lock")->Get<engine::Image>();
    EXPECT_EQ(lock->spriteName(), "Common/icon_suotou_2");
    EXPECT_FALSE(world->forestsList[1]->isFull) << "map 2 asks for a hall level";

    // This button opens the tips with the unlock button; a click on the tile itself, further down,
    // opens the spots.
    driver->Click(first->gameObject(), "PopupBtn");
    Frames(3);
    ASSERT_TRUE(ShownAt(world, "BG/Tips"));
    EXPECT_TRUE(ShownAt(world, "BG/Tips/Button")) << "no condition: the unlock button shows";
    {
        // Listening starts before the click and ends with the block, so exactly the events of this
        // one unlock are counted.
        Heard<Moru::ForestMapUnlockEventArgs> unlocked(*events());
        driver->Click(world, "BG/Tips/Button");
        Frames(2);
        ASSERT_EQ(unlocked.Events().size(), 1u);
        EXPECT_EQ(unlocked.Events()[0].mapId, 1);
    }
    ASSERT_EQ(ForestData().forestInfoList.size(), 1u);
    // The two tickets have left the bag for the new record.
    EXPECT_EQ(ForestData().forestInfoList[0]->ticket, 2);
    EXPECT_EQ(Items(405), 0);
    EXPECT_EQ(Items(406), 4) << "another map's tickets stay";
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(first->gameObject(), "Lock")));

    driver->Click(first->gameObject());
    auto* spots = OpenSpots();
    ASSERT_TRUE(RunUntil([&] { return (spots = OpenSpots()) != nullptr; }, 200))
        << "the tile opens its spots";
    EXPECT_EQ(spots->Id(), 1);
    EXPECT_EQ(ForestData().mapId, 1);
}

TEST_F(Forest, CaptureFightWonQuickCaptureAndAFreshProcess) {
    Start(true);
    Owned(10201, 1, 30)->isFightLst = true;
    Owned(10301, 1, 30)->isFightLst = true;
    Moru::SavePlayerMgr::Root().soldierJoinCatch = true;
    UnlockMap(1);
    // What was set up above now has to come through a save and a load, so the map record is
    // fetched after this, from the data the running game uses.
    Restart();
    Moru::Port<Moru::IRedPoints>::Install(red);
    auto map = ForestData().forestInfoList.at(0);

    auto* form = SpotForm(1);
    ASSERT_NE(form, nullptr);
    // Kept to the end of the test: the later checks of isCD, antId and finishTime count on the
    // game changing this record in place.
    auto spot = form->mapInfo->antInfoList[0];
    ASSERT_EQ(spot->antId, 10101);
    // Tap the first spot: its popup shows the wild heroes; the quick capture is hidden.
    driver->Click(form, "BG/Grid/Ant1/Info/Image");
    auto* popup = form->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(UiDriver::Shown(popup->gameObject()));
    EXPECT_EQ(popup->posIndex, 1);
    EXPECT_FALSE(ShownAt(form, "PopUp/BtnGrid/Button02")) << "a spot never won has no quick capture";

    auto* soldiers = Moru::SoldierSystem::Existing();
    ASSERT_NE(soldiers, nullptr);
    // Remembered so that the same number can be asked for once the fight has handed the soldiers
    // back.
    const size_t followers = soldiers->FollowLst()->size();
    driver->Click(form, "PopUp/BtnGrid/Button01");
    ASSERT_TRUE(RunUntil([] { return ForestFightSystem::instance() != nullptr; }, 600)) << "scene 9 loads";
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UISkillPanel) != nullptr; }, 600)) << "with the HUD";
    EXPECT_EQ(Form(UIFormId::UIForestAntMap), nullptr) << "the spot form closes as the fight starts";
    EXPECT_EQ(ForestFightSystem::instance()->GetFightType(), Moru::SceneType::ForestAnt);
    EXPECT_FALSE(ForestFightSystem::instance()->IsSkippable()) << "never won before";
    // Two heroes are on the fight list, so more than two ants means that soldiers came along.
    // Without followers there is nothing to check.
    if (followers > 0) {

        EXPECT_GT(ForestFightSystem::instance()->GetAnts()->size(), 2u) << "the following soldiers join";
    }

    // The heroes win on their trees; the victory opens a second later.
    Moru::UIForestVictory* victory = nullptr;
    // Nothing is steered from here on, so the limit is generous: the fight takes as long as the
    // trees need.
    ASSERT_TRUE(RunUntil(
        [&] { return (victory = dynamic_cast<Moru::UIForestVictory*>(Form(UIFormId::UIForestVictory))); },
        60 * 200))
        << "the fight was never won";
    EXPECT_TRUE(Kept(10101)) << "the first capture always captures";
    // Joining holds for one capture; the victory clears the choice made above.
    EXPECT_FALSE(Moru::SavePlayerMgr::Root().soldierJoinCatch);
    EXPECT_FALSE(ForestData().isFirstEnter);
    EXPECT_TRUE(spot->isCD);
    EXPECT_TRUE(spot->isDefeat);

    Frames(20);
    // Closing saves, hands the soldiers back and reopens the spot form, the spot resting.
    {
        // Set up before the click because the save is expected within the click itself: no frame
        // runs between it and the check.
        Heard<Moru::SaveEventArgs> saved(*events());
        driver->Click(victory, "BG01");
        EXPECT_GE(saved.Events().size(), 1u);
    }
    // Both must hold, the fight gone and the spot form back, since the checks after this read the
    // reopened form.
    ASSERT_TRUE(RunUntil([] { return !ForestFightSystem::instance() && OpenSpots(); }, 600));
    Frames(5);
    EXPECT_EQ(soldiers->FollowLst()->size(), followers) << "the soldiers follow the colony again";
    EXPECT_TRUE(ShownAt(OpenSpots(), "BG/Grid/Ant1/CD"));
    EXPECT_FALSE(ShownAt(OpenSpots(), "BG/Grid/Ant1/Info"));

    // The rest runs out: the spot holds a new kind; a quick capture with one ticket.
    spot->finishTime = 0;
    // A finish time of 0 has long passed, so the open form ends the rest within these frames and
    // fills the same spot anew.
    Frames(3);
    EXPECT_FALSE(spot->isCD);
    EXPECT_NE(spot->antId, 10101);
    // Exactly one ticket, so the capture must bring the count to 0.
    map->ticket = 1;
    OpenSpots()->OpenPopup(1);
    Frames(2);
    // The button hidden at the first tap now shows, as this spot has been won once.
    EXPECT_TRUE(ShownAt(OpenSpots(), "PopUp/BtnGrid/Button02"));
    {
        Heard<Moru::ForestMapSweepEventArgs> swept(*events());
        driver->Click(OpenSpots(), "PopUp/BtnGrid/Button02");
        Frames(3);
        EXPECT_EQ(swept.Events().size(), 1u);
    }
    EXPECT_EQ(map->ticket, 0);
    EXPECT_EQ(ForestData().sweepCount, 1);
    EXPECT_TRUE(spot->isCD);
    const auto* area = Moru::TableManagers::RowOf<Moru::Rows::DRForestAntMap>(1);
    ASSERT_NE(area, nullptr);
    // The finish time is the current time plus the area's sweep cool-down; the 2 seconds allow for
    // the time spent since the click.
    EXPECT_NEAR(spot->finishTime - Moru::GameDataUtils::GetCurDayTotalSecondsDouble(), area->SweepCD(), 2.0);
    victory = dynamic_cast<Moru::UIForestVictory*>(Form(UIFormId::UIForestVictory));
    ASSERT_NE(victory, nullptr);
    // Which of the two buttons closes the form depends on whether the victory carries info, and a
    // quick capture may end either way.
    driver->Click(victory, victory->info ? "BG01" : "BG02");
    Frames(30);
    EXPECT_NE(OpenSpots(), nullptr) << "a quick capture leaves the spot form open";

    // Noted before the restart, as the running rest has to come back from the save with the same
    // finish time and not begin again.
    const double rest = spot->finishTime;
    Restart();
    EXPECT_TRUE(Kept(10101));
    const auto& back = ForestData().forestInfoList;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->ticket, 0);
    EXPECT_EQ(ForestData().sweepCount, 1);
    EXPECT_DOUBLE_EQ(back[0]->antInfoList[0]->finishTime, rest);
}

} // namespace
} // namespace herotest
