/*
 * Drives the hero line-up form with clicks and frame steps, then checks three results against each
 * other: the saved heroes, the cards on the form and the events or records sent out. The usual
 * path is to put heroes into the save, open the form, tap cards and read the outcome back. The
 * form and the tests share HeroData(), so isFightLst, slot and fightCount are set before the form
 * opens and picks them up. Clicks need frames to take effect, which is why checks follow a Frames
 * or RunUntil call.
 */
#include <string>
#include <vector>

#include "HeroUiTest.h"
#include "combat/fighters/InsectBaseData.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "engine/Log.h"
#include "events/FightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "shell/forms/UICEChangeData.h"
#include "save/records/RecordServices.h"

namespace herotest {
namespace {

using uitest::UiDriver;

using Moru::UIArrangeOpenData;
using Moru::UISpecialAntArrangeNew;
using HeroPtr = std::shared_ptr<Moru::SaveSpecialAntInfo>;

// Keeps the analytics event names.
class Records : public Moru::IGameRecord {
public:
    // In call order with repeats kept, so a test can compare the whole sequence.
    std::vector<std::string> names;
    void NormalRecord(const std::string& name) override { names.push_back(name); }
};

// Adds fakes for the badge and record ports to the base UI fixture, plus helpers that look a card
// up by hero id or by place. The fixture keeps its own shared pointers to the fakes, so tests can
// read what was written through the ports.
class LineUpForm : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes({"UIMonsterInfo"});
        badges = std::make_shared<RedPoints>();
        Moru::Port<Moru::IRedPoints>::Install(badges);
        records = std::make_shared<Records>();
        Moru::Port<Moru::IGameRecord>::Install(records);
    }
    void TearDown() override { HeroUiTest::TearDown(); }
    // Without a request the user data stays empty, which is the plain opening with no enemies and
    // no callback.
    UISpecialAntArrangeNew* OpenLineUp(std::shared_ptr<UIArrangeOpenData> request = nullptr) {
        framework::UserData data;
        if (request) data = request;
        return Open<UISpecialAntArrangeNew>(Moru::UIFormId::UISpecialAntArrange, data);
    }
    // A request that records what its callback was given.
    std::shared_ptr<UIArrangeOpenData> Request() {
        // The callback captures the fixture and appends to one list, so requests made in the same
        // test share calls; clear it between openings.
        auto r = std::make_shared<UIArrangeOpenData>();
        r->callBack = [this](int v) { calls.push_back(v); };
        return r;
    }
    // Follows the form's list order and includes cards hidden by the class filter.
    static std::vector<int> GridIds(UISpecialAntArrangeNew* form) {
        std::vector<int> ids;
        for (auto& c : form->gridHeroList)
            ids.push_back(c->SaveInfo()->Id);
        return ids;
    }
    // Returns the first match, so two records with one id can't be told apart here. A miss is a
    // non-fatal failure and gives null, which Tap then catches.
    static Moru::UISpecial* GridCard(UISpecialAntArrangeNew* form, int id) {
        for (auto& c : form->gridHeroList)
            if (c->SaveInfo()->Id == id) return c.Get();
        ADD_FAILURE() << "no grid card of hero " << id;
        return nullptr;
    }
    // The hero whose card stands in place i, or 0.
    static int InPlace(UISpecialAntArrangeNew* form, int i) {
        // The place is read from the name of the card's parent object, so i counts from 1, as in
        // "Place1".
        for (auto& c : form->topHerosLst)
            if (c && c->gameObject()->parent()->name() == "Place" + std::to_string(i))
                return c->SaveInfo()->Id;
        return 0;
    }
    // The assertion on null leaves only this helper; the calling test carries on.
    void Tap(Moru::UISpecial* card) {
        ASSERT_NE(card, nullptr);
        driver->Click(card->gameObject()->FindChild("Button"));
        Frames(10); // the punch
    }
    // Reads the flags in save order, which need not be the order of the places.
    std::vector<int> LineUp() {
        std::vector<int> ids;
        for (auto& h : HeroData().antInfoList)
            if (h->isFightLst) ids.push_back(h->Id);
        return ids;
    }
    std::shared_ptr<RedPoints> badges;
    std::shared_ptr<Records> records;
    // Values handed to the callback of Request(), oldest first.
    std::vector<int> calls;
};

TEST_F(LineUpForm, FivePlacesFillOnceEachAndTheRecordFiresOnlyWhenItRises) {
    const int ids[] = {10101, 10102, 10103, 10104, 20101, 20102};
    for (int id : ids)
        Owned(id);
    ASSERT_EQ(HeroData().slot, 5);
    // Starts the record at zero so that each of the first five placements raises it: 1, 2, 3, 4,
    // 5.
    HeroData().fightCount = 0;
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    Heard<Moru::SpecialAntArrangeEventArgs> arranged(*events());
    for (int i = 0; i < 4; ++i)
        Tap(GridCard(form, ids[i]));
    EXPECT_EQ(HeroData().fightCount, 4);
    ASSERT_EQ(arranged.Events().size(), 4u);
    EXPECT_EQ(arranged.Events().back().count, 4);

    // The fifth: the record rises to 5 and the event says so on the next update.
    Moru::UISpecial* fifth = GridCard(form, ids[4]);
    // Clicked without Tap so the test can stop partway: after 8 frames the record is already 5,
    // and the event is checked after 2 more.
    driver->Click(fifth->gameObject()->FindChild("Button"));
    Frames(8);
    EXPECT_EQ(HeroData().fightCount, 5);
    Frames(2);
    ASSERT_EQ(arranged.Events().size(), 5u);
    EXPECT_TRUE(arranged.Events().back().isFightArrange);
    EXPECT_EQ(arranged.Events().back().count, 5);
    EXPECT_EQ(LineUp(), (std::vector<int>{10101, 10102, 10103, 10104, 20101}));

    // Full: a sixth tap is refused and changes nothing.
    Tap(GridCard(form, ids[5]));
    EXPECT_TRUE(TipShows("25131"));
    EXPECT_EQ(LineUp().size(), 5u);
    EXPECT_FALSE(GridCard(form, ids[5])->isSelect);

    // Out and in again: the record stands, nothing fires.
    Tap(GridCard(form, ids[2]));
    EXPECT_EQ(LineUp().size(), 4u);
    // The total is 1 after five placements, a refused tap and one removal, so the badge check is
    // not made on every tap.
    EXPECT_EQ(badges->arrangeChecks, 1);
    Tap(GridCard(form, ids[2]));
    EXPECT_EQ(LineUp().size(), 5u);
    Frames(2);
    // The line-up went 5, 4, 5 and never passed the record of 5, so no sixth event is due.
    EXPECT_EQ(arranged.Events().size(), 5u);
    EXPECT_EQ(HeroData().fightCount, 5);
}

TEST_F(LineUpForm, ASecondRecordOfAPlacedIdIsRefused) {
    Owned(10101);
    // A separate object with the same Id; the refusal must therefore compare ids, not pointers.
    auto twin = std::make_shared<Moru::SaveSpecialAntInfo>(*HeroData().antInfoList[0]);
    HeroData().antInfoList.push_back(twin);
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    // Cards are taken by index because GridCard would return the first one for both.
    Tap(form->gridHeroList[0].Get());
    Tap(form->gridHeroList[1].Get());
    EXPECT_TRUE(TipShows("25130"));
    // The two cards keep their save order, so the original is placed and the twin refused.
    EXPECT_TRUE(HeroData().antInfoList[0]->isFightLst);
    EXPECT_FALSE(twin->isFightLst);
    EXPECT_EQ(form->topHerosLst.size(), 1u);
}

TEST_F(LineUpForm, AHeroTakenOutOfPlaceOneLeavesItForTheNext) {
    for (int id : {10101, 10102, 10103, 10104})
        Owned(id);
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    for (int id : {10101, 10102, 10103})
        Tap(GridCard(form, id));
    EXPECT_EQ(InPlace(form, 1), 10101);
    EXPECT_EQ(InPlace(form, 3), 10103);
    // Taken out by its place card.
    Moru::UISpecial* first = nullptr;
    // The place card is a different object from the grid card of the same hero, so GridCard can't
    // find it.
    for (auto& c : form->topHerosLst)
        if (c->SaveInfo()->Id == 10101) first = c.Get();
    Tap(first);
    // The others don't move up: place 1 stays empty and shows its empty sprite until it is filled.
    EXPECT_EQ(InPlace(form, 1), 0);
    EXPECT_EQ(UiDriver::SpriteOf(form->gridPlayer->FindChild("Place1")), "SpecialAnt/tianjia");
    EXPECT_FALSE(GridCard(form, 10101)->isSelect);
    // Places 2 and 3 are taken and 1 and 4 are free; the lowest free one wins.
    Tap(GridCard(form, 10104));
    EXPECT_EQ(InPlace(form, 1), 10104);
    EXPECT_EQ(InPlace(form, 3), 10103);
    EXPECT_EQ(UiDriver::SpriteOf(form->gridPlayer->FindChild("Place1")), "SpecialAnt/shangzhenNew");
}

TEST_F(LineUpForm, OpeningListsTheLineUpFirstAndKeepsTheSavedOrderOnTies) {
    Owned(10101, 1, 5);                    // Rare
    Owned(10102, 1, 5);                    // Rare, same keys as 10101
    Owned(10201, 1, 1);                    // Epic
    Owned(10103, 1, 5)->isFightLst = true; // Rare, placed
    Owned(10104, 2, 1);                    // Rare with two stars
    // Reverse the two equal heroes in the save: the form follows the save.
    auto& list = HeroData().antInfoList;
    // The save now reads 10102, 10101, 10201, 10103, 10104.
    std::swap(list[0], list[1]);
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    // The placed 10103 leads. Rarity then beats stars (10201 before 10104), stars beat level
    // (10104 at level 1 before two heroes at level 5), and the tied pair keeps its save order.
    EXPECT_EQ(GridIds(form), (std::vector<int>{10103, 10201, 10104, 10102, 10101}));
    EXPECT_TRUE(form->gridHeroList[0]->isSelect);
    EXPECT_EQ(InPlace(form, 1), 10103);
    // The saved list itself is not reordered, and a card shows power where the level was.
    EXPECT_EQ(list[0]->Id, 10102);
    // Index 3 is still 10103, since the swap touched only the first two entries.
    const auto& h = *list[3];
    EXPECT_EQ(UiDriver::TextOf(GridCard(form, 10103)->gameObject()->FindChild("LvTxt")),
              Moru::EquationUtility::GetCE(h.ATK, h.DEF, h.HP).ToString());
}

TEST_F(LineUpForm, TheButtonsCallTheOpenerBackOnceClosed) {
    Owned(10101);
    // One opening: the button pressed, whether a hero is placed first, the callback values
    // expected and whether the form survives the click.
    struct Case {
        const char* button;
        bool placeFirst;
        std::vector<int> calls;
        bool staysOpen;
    };
    // Battle with nobody placed is refused and calls nothing back; battle with a hero gives 1, and
    // closing gives 0.
    const Case cases[] = {
        {"BG/BattleButton", false, {}, true},
        {"BG/BattleButton", true, {1}, false},
        {"Close", false, {0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        calls.clear();
        // The second case leaves the hero placed, so the flag is cleared before each opening to
        // start from an empty line-up.
        HeroData().antInfoList[0]->isFightLst = false;
        auto* form = OpenLineUp(Request());
        ASSERT_NE(form, nullptr);
        if (c.placeFirst) Tap(form->gridHeroList[0].Get());
        driver->Click(form, c.button);
        Frames(15);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntArrange) != nullptr, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_TRUE(TipShows("25129"));
            // The refused case leaves the form up; it is closed here so the next case gets a new
            // opening.
            form->Close(true);
            Frames(3);
        }
    }
    // A forest request carries no callback: the buttons only close.
    HeroData().antInfoList[0]->isFightLst = true;
    // The hero is flagged before this opening because the battle button refuses an empty line-up,
    // as in the first case.
    auto forest = std::make_shared<UIArrangeOpenData>();
    forest->lastId = Moru::UIFormId::UIForestAntMap;
    forest->lastOtherId01 = 2;
    auto* form = OpenLineUp(forest);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->topEnemysLst.empty());
    driver->Click(form, "BG/BattleButton");
    Frames(15);
    EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntArrange), nullptr);
}

TEST_F(LineUpForm, EverySoldierOfALevelIsAnEnemyCardOfItsRecord) {
    auto soldier = std::make_shared<Moru::InsectBaseData>(-1, 21001, Moru::FightType::Level);
    soldier->m_CE = Moru::IdleNum(1234.f, 0);
    auto request = Request();
    // Six entries share one pointer, so cards are made per entry and not per distinct record.
    request->enemyDataLst.assign(6, soldier);
    // Deliberately unlike the sum of the cards (6 x 1234 = 7404), which shows that the total is
    // taken from the request.
    request->enemyCE = Moru::IdleNum(9999.f, 0);
    auto* form = OpenLineUp(request);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->topEnemysLst.size(), 6u);
    for (auto& card : form->topEnemysLst) {
        EXPECT_EQ(UiDriver::TextOf(card->gameObject()->FindChild("LvTxt")),
                  Moru::IdleNum(1234.f, 0).ToString());
        // A card sits in a place object, and the place sits in the grid, hence two parents up.
        EXPECT_EQ(card->gameObject()->parent()->parent(), form->gridEnemy.Get());
    }
    EXPECT_EQ(UiDriver::TextOf(form->CEEnemyTxt->gameObject()), Moru::IdleNum(9999.f, 0).ToString());
    // Reopened with fewer: the old places go.
    form->Close(true);
    Frames(3);
    // The same request object is reused, now with two entries.
    request->enemyDataLst.resize(2);
    form = OpenLineUp(request);
    int places = 0;
    // Counts active children only, so leftover places may be either hidden or destroyed.
    for (size_t i = 0; i < form->gridEnemy->transform()->ChildCount(); ++i)
        if (form->gridEnemy->transform()->Child(i)->gameObject()->IsActiveSelf()) ++places;
    EXPECT_EQ(places, 2);
}

TEST_F(LineUpForm, TheClassFilterKeepsItsToggleAcrossOpenings) {
    Owned(10101);              // ranged
    Owned(20101);              // melee
    auto guard = Owned(30101); // support, on guard
    guard->isGuard = true;
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    // Hidden cards stay in gridHeroList, so GridCard still finds them and only their active state
    // changes.
    driver->Click(form, "ToggleMask/AntType/Toggle02");
    auto shown = [&](int id) { return GridCard(form, id)->gameObject()->IsActiveSelf(); };
    EXPECT_TRUE(shown(20101));
    EXPECT_FALSE(shown(10101));
    EXPECT_FALSE(shown(30101));
    form->Close(true);
    Frames(3);
    form = OpenLineUp();
    // The list counts from 0 and the object names from 1: antToggles[1] is Toggle02.
    EXPECT_TRUE(form->antToggles[1]->on());
    EXPECT_FALSE(form->antToggles[0]->on());
    // All again; the guard can be placed and stays a guard.
    driver->Click(form, "ToggleMask/AntType/Toggle01");
    EXPECT_TRUE(shown(30101));
    Tap(GridCard(form, 30101));
    EXPECT_TRUE(guard->isFightLst);
    EXPECT_TRUE(guard->isGuard);
}

TEST_F(LineUpForm, PlacingShowsThePowerChangeOfTheWholeLineUp) {
    auto a = Owned(10101, 1, 10);
    auto b = Owned(10102, 1, 20);
    a->isFightLst = true;
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    const auto ce = [](const HeroPtr& h) { return Moru::EquationUtility::GetCE(h->ATK, h->DEF, h->HP); };
    EXPECT_EQ(UiDriver::TextOf(form->CEHeroTxt->gameObject()), ce(a).ToString());
    // Drops forms opened so far, so the list below holds only what the tap opens.
    ProbeForm::Openings().clear();
    Tap(GridCard(form, 10102));
    Frames(3);
    ASSERT_EQ(Opened(), std::vector<std::string>{"UICEChange"});
    const auto& change = std::any_cast<const Moru::UICEChangeData&>(ProbeForm::Openings()[0].data);
    EXPECT_TRUE(change.isAdd);
    // CE01 is the new total of the line-up and CE02 is the part just added.
    EXPECT_EQ(change.CE01, ce(a) + ce(b));
    EXPECT_EQ(change.CE02, ce(b));
    EXPECT_EQ(UiDriver::TextOf(form->CEHeroTxt->gameObject()), (ce(a) + ce(b)).ToString());
}

TEST_F(LineUpForm, MoreFlaggedHeroesThanPlacesAreListedWithoutCardsAndTheLineUpStaysFull) {
    const int ids[] = {10101, 10102, 10103, 10104, 20101, 20102, 20103};
    for (int id : ids)
        Owned(id)->isFightLst = true; // a guide step flagged seven
    Owned(20104);
    // Asks for nine, but PlaceCount stays at the five places that exist.
    HeroData().slot = 9; // more than the layout's five places
    // Must exist before the opening, as the warning for the sixth hero is logged while the cards
    // are being placed.
    engine::LogCapture log;
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PlaceCount(), 5);
    // All seven flagged heroes stay in the list, while only the first five get place cards.
    EXPECT_EQ(form->saveArrangeHeroList.size(), 7u);
    EXPECT_EQ(form->topHerosLst.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "no place 6"));
    Tap(GridCard(form, 20104));
    EXPECT_TRUE(TipShows("25131"));
    // The seventh, without a card, can still be taken out from the grid.
    Tap(GridCard(form, 20103));
    // Entry 6 is 20103, the last of the seven added. Clearing its flag removes no place card, so
    // five remain.
    EXPECT_FALSE(HeroData().antInfoList[6]->isFightLst);
    EXPECT_EQ(form->topHerosLst.size(), 5u);
}

TEST_F(LineUpForm, ClosingAnnouncesThePowerAndRecordsTheLineUpAndTheGuards) {
    auto a = Owned(10101, 2, 7);
    a->isFightLst = true;
    auto g = Owned(30101, 1, 3);
    g->isGuard = true;
    g->roomType = Moru::RoomType::WorkAnt;
    auto p = Owned(30102, 1, 4);
    p->isGuard = true; // a plant-room guard
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    Heard<Moru::CEChangeEventArgs> ce(*events());
    // Leaves out records made while opening, so the comparison covers the closing alone.
    records->names.clear();
    driver->Click(form, "Close");
    Frames(3);
    EXPECT_EQ(ce.Events().size(), 1u);
    // Hero entries end in id, stars and level, so 10101 with two stars at level 7 gives 10101_2_7.
    // Guards add a room letter: W for the WorkAnt room, P for the one left at its default. The
    // close record comes first, then the line-up, then the guards.
    EXPECT_EQ(records->names,
              (std::vector<std::string>{"Main_Deployment_close", "BattleArrayAnt_10101_2_7",
                                        "GarrisonArrayAnt_30101_1_3_W", "GarrisonArrayAnt_30102_1_4_P"}));
}

TEST_F(LineUpForm, ANestBossRequestSharesTheNestsPowerAmongItsMonsters) {
    auto* monsters = Moru::MonsterSystem::Existing();
    ASSERT_NE(monsters, nullptr);
    // Gives the first nest with a non-empty monster list, or a null list if there is none yet.
    auto shownNest = [&]() -> std::pair<int, platform::TransformListPtr> {
        for (auto& [pos, list] : monsters->NestDic())
            if (list && !list->empty()) return {pos, list};
        return {0, nullptr};
    };
    ASSERT_TRUE(RunUntil([&] { return shownNest().second != nullptr; }, 900)) << "no nest shows its monsters";
    auto [pos, list] = shownNest();
    auto* first = list->front()->gameObject()->Get<Moru::MonsterBaseEntity>();
    ASSERT_NE(first, nullptr);
    const Moru::IdleNum nestCE = first->GetUITipInfo()->fightNum;
    const size_t n = list->size();

    // The info form is opened first so that the test can later see it go together with the line-up
    // form.
    Moru::GameUIMgr::Instance()->OpenUI(Moru::UIFormId::UIMonsterInfo, first->GetUITipInfo());
    Frames(3);
    ASSERT_NE(Form(Moru::UIFormId::UIMonsterInfo), nullptr);
    Moru::GameUIMgr::Instance()->OpenUISpecialAntArrange(pos);
    UISpecialAntArrangeNew* form = nullptr;
    // The form doesn't have to exist right after the call, so the predicate retries the lookup and
    // stores the pointer once the cast succeeds.
    RunUntil(
        [&] {
            return (form = dynamic_cast<UISpecialAntArrangeNew*>(Form(Moru::UIFormId::UISpecialAntArrange)));
        },
        200);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->topEnemysLst.size(), n);
    // Each monster shows an equal share: with four monsters, a quarter of the nest's power each,
    // while the total text shows all of it.
    for (auto& card : form->topEnemysLst)
        EXPECT_EQ(UiDriver::TextOf(card->gameObject()->FindChild("LvTxt")),
                  (nestCE * (1.f / float(n))).ToString());
    EXPECT_EQ(UiDriver::TextOf(form->CEEnemyTxt->gameObject()), nestCE.ToString());
    // Closed: the monster's info form goes a frame later, and no fight starts.
    Heard<Moru::EnterFightEventArgs> fights(*events());
    driver->Click(form, "Close");
    Frames(3);
    EXPECT_EQ(Form(Moru::UIFormId::UIMonsterInfo), nullptr);
    EXPECT_TRUE(fights.Events().empty());

    // A nest without monsters opens nothing.
    Moru::GameUIMgr::Instance()->OpenUISpecialAntArrange(987);
    Frames(5);
    EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntArrange), nullptr);
}

TEST_F(LineUpForm, ACardPutBackGoesBeforeTheFirstUnselectedCardRankingBelowIt) {
    Owned(10301); // Legend
    Owned(10201); // Epic
    Owned(10101); // Rare
    auto* form = OpenLineUp();
    ASSERT_NE(form, nullptr);
    // A reference to the form's own list, so moves made through it show up in GridIds.
    auto& list = form->gridHeroList;
    Moru::UISpecial* legend = GridCard(form, 10301);
    // An explicit index overrides ranking. The Legend goes from first to last, and both the list
    // and the transform order must follow.
    Moru::ArrangeCards::SetSiblingIndex(legend, list, 2);
    EXPECT_EQ(GridIds(form), (std::vector<int>{10201, 10101, 10301}));
    EXPECT_EQ(legend->transform()->SiblingIndex(), 2);
    // The selected Epic is passed over; the Legend goes before the Rare.
    GridCard(form, 10201)->SetSelect(true);
    // With no index the position is searched for: 10201 is selected and skipped, 10101 is
    // unselected and ranks lower, so the Legend lands at index 1.
    Moru::ArrangeCards::SetSiblingIndex(legend, list);
    EXPECT_EQ(GridIds(form), (std::vector<int>{10201, 10301, 10101}));
    // Nothing unselected ranks below the Rare: it goes to the end.
    Moru::ArrangeCards::SetSiblingIndex(GridCard(form, 10101), list);
    // The Rare was already last, so the order is unchanged.
    EXPECT_EQ(GridIds(form), (std::vector<int>{10201, 10301, 10101}));
    EXPECT_EQ(GridCard(form, 10101)->transform()->SiblingIndex(), 2);
}

} // namespace
} // namespace herotest
