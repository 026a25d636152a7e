// The older hero roster, opened by its asset name on the real content.
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "engine/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIStarUp_new.h"
#include "shell/AssetUtility.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::QualityType;
using Moru::UISpecialAnt_new;

// Opens the real roster over a list of heroes that the test fills in itself. Heroes have to be
// added before OpenRoster.
class Roster : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
        // Cleared after the start, so that only the heroes a test adds are counted, grouped and
        // sorted.
        HeroData().antInfoList.clear();
    }
    void TearDown() override { GrowthFormTest::TearDown(); }
    // Opens the roster and waits until its logic exists. One that is still open is closed first,
    // with a few frames to go, so that a second call within a test builds its cards from the
    // present list. Returns null if the form doesn't come up in time.
    UISpecialAnt_new* OpenRoster() {
        auto* ui = framework::Svc<framework::UIService>();
        const std::string asset = Moru::AssetUtility::GetUIFormAsset(UISpecialAnt_new::kAsset);
        if (auto* open = ui->GetUIForm(asset)) {
            ui->CloseUIForm(open);
            Frames(5);
        }
        ui->OpenUIForm(asset, "Middle");
        UISpecialAnt_new* form = nullptr;
        RunUntil(
            [&] {
                auto* f = ui->GetUIForm(asset);
                return f && (form = dynamic_cast<UISpecialAnt_new*>(f->Logic())) != nullptr;
            },
            200);
        // Lets the fresh form run two frames before a test reads its cards.
        Frames(2);
        return form;
    }
    // Another saved record of a hero already owned (the merge panel's copies).
    static void Copy(int id, int star) {
        // Clones the first record with that id into an object of its own, so the new star number
        // leaves the original as it was. The return right after push_back matters: the list may
        // have moved its elements, and the loop must not go on over it.
        for (const auto& h : HeroData().antInfoList)
            if (h->Id == id) {
                auto copy = std::make_shared<Moru::SaveSpecialAntInfo>(*h);
                copy->starNum = star;
                HeroData().antInfoList.push_back(copy);
                return;
            }
        // Reached only if the hero wasn't added first; the test is marked as failed instead of
        // quietly running without the copy.
        ADD_FAILURE() << "hero " << id << " not owned";
    }
    // Gives the id of the k-th hero in the table of that quality. Asking beyond the end throws
    // from at() instead of reading past it.
    static int FirstOf(QualityType q, size_t k = 0) {
        return Moru::DTSpecialAntMgr::Instance().GetData(int(q)).at(k)->Id();
    }
};

// With an empty list the roster must still open, with no card, no selection and the info panel
// hidden.
TEST_F(Roster, NoHeroesSelectNothing) {
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    EXPECT_TRUE(roster->uiAntList.empty());
    EXPECT_EQ(roster->selectInfo, nullptr);
    EXPECT_FALSE(roster->antInfoTF->IsActiveSelf());
}

// The three epic records have stars 1, 2 and 2, the two rare ones 3 and 2. Each hero makes one
// card, however many copies are owned.
TEST_F(Roster, GroupsCountCopiesAndBadgeAMergeablePair) {
    const int epic = FirstOf(QualityType::Epic), rare = FirstOf(QualityType::Rare);
    Owned(epic, 1);
    Copy(epic, 2);
    Copy(epic, 2);
    Owned(rare, 3);
    Copy(rare, 2);
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    ASSERT_EQ(roster->uiAntList.size(), 2u);
    // Epic before Rare; each card shows its group's best copy with the copy count.
    EXPECT_EQ(roster->AntLists[0].size(), 3u);
    EXPECT_EQ(roster->uiAntList[0]->antNumber, 3);
    EXPECT_EQ(roster->uiAntList[0]->SaveInfo()->starNum, 2);
    // The two copies at star 2 make the pair that lights the badge.
    EXPECT_TRUE(roster->uiAntList[0]->IsRedPoint());
    EXPECT_EQ(roster->uiAntList[1]->antNumber, 2);
    EXPECT_FALSE(roster->uiAntList[1]->IsRedPoint()) << "a Rare at its top star 3 merges with nothing";
    // On opening, the best copy of the first group is selected without a tap.
    EXPECT_EQ(roster->selectInfo, roster->AntLists[0].front());
    // The saved list keeps the roster's order.
    EXPECT_EQ(HeroData().antInfoList.front()->Id, epic);
}

TEST_F(Roster, EqualHeroesOrderByIdHigherFirst) {
    const int low = FirstOf(QualityType::Rare, 0), high = FirstOf(QualityType::Rare, 1);
    // Quality, star and level are equal, which leaves the id to decide. The lower id is added
    // first, so the expected order can't come from the order of entry.
    Owned(std::min(low, high), 1, 5);
    Owned(std::max(low, high), 1, 5);
    Moru::UISpecialAnt_new::HeroList list = HeroData().antInfoList;
    auto groups = UISpecialAnt_new::SortAntLists(list);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].front()->Id, std::max(low, high));
}

// Four cards make a row, and the first three rows fit the visible area: 12 cards need nothing
// more, 13 to 16 one further row, 17 begin a second.
TEST_F(Roster, GridGrowsARowForEachFurtherRowBegun) {
    const auto rares = Moru::DTSpecialAntMgr::Instance().GetData(int(QualityType::Rare));
    const auto epics = Moru::DTSpecialAntMgr::Instance().GetData(int(QualityType::Epic));
    // Copies of a hero share a card, so 17 cards take 17 different heroes, gathered here from two
    // qualities.
    std::vector<int> ids;
    for (auto* r : rares)
        ids.push_back(r->Id());
    for (auto* r : epics)
        ids.push_back(r->Id());
    ASSERT_GE(ids.size(), 17u);
    struct Case {
        int cards;
        int extraRows;
    } cases[] = {{12, 0}, {13, 1}, {16, 1}, {17, 2}};
    for (const auto& c : cases) {
        // Each case starts from an empty list, and OpenRoster closes the previous case's form, so
        // nothing carries over.
        HeroData().antInfoList.clear();
        for (int i = 0; i < c.cards; ++i)
            Owned(ids[size_t(i)]);
        UISpecialAnt_new* roster = OpenRoster();
        ASSERT_NE(roster, nullptr);
        ASSERT_EQ(roster->ShownCards(), c.cards);
        // The height is measured against the mask around the grid, plus one cell and one spacing
        // for each further row, all read from the layout so that a change of its sizes doesn't
        // break the test.
        auto* grid = roster->grid->Get<engine::RectTransform>();
        auto* parent = roster->mask->Get<engine::RectTransform>();
        auto* layout = roster->grid->Get<engine::GridLayout>();
        EXPECT_FLOAT_EQ(grid->Size().y,
                        parent->Size().y + float(c.extraRows) * (layout->cellSize.y + layout->spacing.y))
            << c.cards << " cards";
    }
}

// The second card is used because the first is already selected on opening, which would blur what
// the first tap does.
TEST_F(Roster, TapsSelectThenOpenTheMergePanelThenSelect) {
    Owned(FirstOf(QualityType::Rare, 0));
    Owned(FirstOf(QualityType::Rare, 1));
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    int merges = 0;
    // Counts how often the merge panel is asked for, apart from whether it is visible.
    roster->onStarUp = [&](const auto&, const auto&) { ++merges; };
    Moru::UISpecial* second = roster->uiAntList[1].Get();
    driver->Click(second->button->gameObject());
    EXPECT_EQ(roster->selectInfo, roster->AntLists[1].front());
    EXPECT_EQ(merges, 0);
    EXPECT_FALSE(roster->starUp->IsActiveSelf());
    // Tapping the card that is already selected opens the merge panel.
    driver->Click(second->button->gameObject());
    EXPECT_EQ(merges, 1);
    EXPECT_TRUE(roster->starUp->IsActiveSelf());
    driver->Click(second->button->gameObject());
    EXPECT_EQ(merges, 1) << "the third tap only selects";
    // The third tap leaves the counter at 1, as the first of a new round.
    EXPECT_EQ(roster->touchTime, 1);
}

// The feed button reacts both to a click and to a short press. One tap sets off both ways, and
// still only one form may open.
TEST_F(Roster, FeedOpensOnClickOrQuickReleaseOnce) {
    Owned(FirstOf(QualityType::Rare));
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(TextAt(roster, "BG/Info/FeedBtn/NumTxt"),
              Moru::EquationUtility::UpSpecialAntPrice(1).ToString());
    // A slow release opens nothing.
    roster->PointerDown();
    // The press is timed by the real clock. Moving it on by half a second makes the release count
    // as slow without running a frame.
    engine::Time::realSinceStart += 0.5;
    roster->PointerUp();
    // Counts the open feeding forms by asset name, so a second opening would show as 2.
    auto feeds = [] {
        return framework::Svc<framework::UIService>()
            ->FormsOf(Moru::AssetUtility::GetUIFormAsset("UISpecialAntFeed"))
            .size();
    };
    Frames(5);
    EXPECT_EQ(feeds(), 0u);
    // A real tap is a click and a quick release: one opening.
    driver->Click(roster->feedBtn->gameObject());
    Frames(10);
    EXPECT_EQ(feeds(), 1u);
}

// The toggles 02, 03 and 04 stand for the classes 1, 2 and 3, and 01 shows all of them again.
TEST_F(Roster, ClassFilterShowsOneClass) {
    Owned(FirstOf(QualityType::Rare, 0));
    Owned(FirstOf(QualityType::Rare, 1));
    Owned(FirstOf(QualityType::Epic, 0));
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    EXPECT_EQ(roster->ShownCards(), 3);
    for (auto* toggle : {roster->toggle02.Get(), roster->toggle03.Get(), roster->toggle04.Get()}) {
        toggle->SetOn(true);
        const int type = toggle == roster->toggle02.Get() ? 1 : toggle == roster->toggle03.Get() ? 2 : 3;
        // The expected number is counted from the cards themselves, so the test holds whichever
        // classes the table gives these heroes, even if one has none.
        int expected = 0;
        for (auto& card : roster->uiAntList)
            expected += int(card->SaveInfo()->antType) == type ? 1 : 0;
        EXPECT_EQ(roster->ShownCards(), expected) << "class " << type;
    }
    roster->toggle01->SetOn(true);
    EXPECT_EQ(roster->ShownCards(), 3);
}

TEST_F(Roster, BadgesAreBoundAndThePropertyNodeLightsTheStarButton) {
    // Has to be installed before the roster opens, since the bindings checked below are made while
    // it does.
    auto red = std::make_shared<RedPoints>();
    Moru::Port<Moru::IRedPoints>::Install(red);
    Owned(FirstOf(QualityType::Rare, 0));
    Owned(FirstOf(QualityType::Rare, 1));
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    // The fragment button counts the heroes that can be fed; the star light button shows the property node.
    EXPECT_EQ(red->badges["specialAnt/Feed"], uitest::UiDriver::Find(roster, "BG/Info/FragmentBtn/RedPoint"));
    ASSERT_NE(red->countTexts["specialAnt/Feed"], nullptr);
    EXPECT_EQ(red->countTexts["specialAnt/Feed"]->gameObject(),
              uitest::UiDriver::Find(roster, "BG/Info/FragmentBtn/RedPoint/NumTxt"));
    // Neither hero has a pair to merge: the star button's badge follows the property node.
    EXPECT_FALSE(roster->starRedPoint->IsActiveSelf());
    // The merge panel binds its star light badge when it first shows.
    roster->OpenStarUp();
    // Gives the panel the frames it needs to show itself and bind.
    Frames(2);
    EXPECT_EQ(red->badges["specialAnt/Propertype"],
              uitest::UiDriver::Find(roster, "Star/StarLightProgress/StarLightBtn/RedPoint"));
    roster->starUp->Get<Moru::UIStarUp_new>()->CloseStarPanel();
    // Changing the state alone isn't what the test relies on: the tap that follows makes the
    // roster look at the node again. Each time a card other than the selected one is tapped, so
    // the tap selects and doesn't open the merge panel.
    red->states["specialAnt/Propertype"] = Moru::RedPointState::Show;
    driver->Click(roster->uiAntList[1]->button->gameObject());
    EXPECT_TRUE(roster->starRedPoint->IsActiveSelf());
    red->states["specialAnt/Propertype"] = Moru::RedPointState::Hide;
    driver->Click(roster->uiAntList[0]->button->gameObject());
    EXPECT_FALSE(roster->starRedPoint->IsActiveSelf());
}

// The feeding form remembers whom it fed. Closing it must bring the roster back to that hero,
// although another one was selected in the meantime.
TEST_F(Roster, ClosingTheFeedingFormSelectsTheFedHero) {
    Owned(FirstOf(QualityType::Rare, 0));
    Owned(FirstOf(QualityType::Rare, 1));
    // Enough meat has to be there before the feeding, or OnFeed couldn't succeed.
    SetMeat(Price(0, 20));
    UISpecialAnt_new* roster = OpenRoster();
    ASSERT_NE(roster, nullptr);
    // Kept as a record, not as a position: the checks after the level has changed don't depend on
    // where the hero then stands in the list.
    const auto fed = roster->AntLists[1].front();
    driver->Click(roster->uiAntList[1]->button->gameObject());
    roster->OpenFeed();
    auto* ui = framework::Svc<framework::UIService>();
    const std::string feedAsset = Moru::AssetUtility::GetUIFormAsset("UISpecialAntFeed");
    Moru::UISpecialAntFeed* feed = nullptr;
    // The form opens over several frames, so the test waits for its logic before it feeds.
    RunUntil(
        [&] {
            auto* f = ui->GetUIForm(feedAsset);
            return f && (feed = dynamic_cast<Moru::UISpecialAntFeed*>(f->Logic())) != nullptr;
        },
        200);
    ASSERT_NE(feed, nullptr);
    ASSERT_EQ(feed->Info(), fed);
    ASSERT_TRUE(feed->OnFeed());
    EXPECT_EQ(fed->lv, 2);
    // Meanwhile the roster moved on to the other hero.
    roster->SelectAnt(roster->uiAntList[0].Get(), roster->AntLists[0].front());
    driver->Click(feed, "BG/Close");
    Frames(10);
    // Selecting the hero again also refreshes the button, which now shows the price for level 2
    // instead of level 1.
    EXPECT_EQ(roster->selectInfo, fed);
    EXPECT_EQ(TextAt(roster, "BG/Info/FeedBtn/NumTxt"),
              Moru::EquationUtility::UpSpecialAntPrice(2).ToString());
}

} // namespace
} // namespace herotest
