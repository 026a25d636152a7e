// The hero collection page (405) on the real content: 11 Rare, 12 Epic and 17 Legend heroes.
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "core/CommonUtility.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecialAntNew.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::QualityType;
using Moru::UICollectViewItemNew;
using Moru::UISpecialAntNew;
using uitest::UiDriver;

// Each test gives the player heroes first and opens the page afterwards, because the rows are
// built from what is owned at opening. Row 0 holds the owned heroes; rows 1 to 3 hold the Rare,
// Epic and Legend heroes still missing.
class CollectionPage : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
    }
    static void OwnAll(QualityType q) {
        for (const auto* row : Moru::DTSpecialAntMgr::Instance().GetData(int(q)))
            Owned(row->Id());
    }
    // A page left open by an earlier case is closed and given 30 frames to go, so that the next
    // opening builds its rows from the heroes owned now.
    UISpecialAntNew* OpenPage() {
        if (auto* open = Form(Moru::UIFormId::UISpecialAnt)) {
            Moru::GameUIMgr::Instance()->CloseUI(open);
            Frames(30);
        }
        return Open<UISpecialAntNew>(Moru::UIFormId::UISpecialAnt);
    }
    static UICollectViewItemNew* Row(UISpecialAntNew* page, int i) {
        return page->collectViewList[size_t(i)].Get();
    }
    static bool RowShown(UISpecialAntNew* page, int i) { return Row(page, i)->gameObject()->IsActiveSelf(); }
    // Keeps the order of the cards in the row, so a comparison checks the sorting as well as the
    // content.
    static std::vector<int> Ids(UICollectViewItemNew* row) {
        std::vector<int> out;
        for (auto& c : row->gridLst)
            out.push_back(c->SaveInfo()->Id);
        return out;
    }
    // A hidden title gives a marker text, which keeps it apart from a title that is shown but
    // empty.
    static std::string Title(UICollectViewItemNew* row) {
        return row->title->gameObject()->IsActiveSelf() ? row->title->text() : std::string("(hidden)");
    }
    static int StarsShown(Moru::UISpecial* card) {
        int n = 0;
        for (size_t i = 0; i < card->starGrid->transform()->ChildCount(); ++i)
            n += card->starGrid->transform()->Child(i)->gameObject()->IsActiveSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(CollectionPage, RowsAndTitlesFollowWhatIsStillToCollect) {
    const std::string firstLock = Moru::DictionaryText("76029");
    // The cases build on each other, since heroes owned in one stay owned in the next. Their order
    // matters: the second needs Epic and Legend still missing. The lock title stands on the first
    // missing row that is shown, so it moves from Rare to Epic.
    struct Case {
        const char* what;
        std::vector<QualityType> owned;
        std::vector<bool> shown;
        std::vector<std::string> titles; // owned, Rare, Epic, Legend (shown rows only)
    } cases[] = {
        {"nothing owned",
         {},
         {true, true, true, true},
         {Moru::DictionaryText("76028"), firstLock, "(hidden)", "(hidden)"}},
        {"every Rare owned",
         {QualityType::Rare},
         {true, false, true, true},
         {Moru::DictionaryText("76028"), "", firstLock, "(hidden)"}},
        {"every hero owned",
         {QualityType::Rare, QualityType::Epic, QualityType::Legend},
         {true, false, false, false},
         {Moru::DictionaryText("76028"), "", "", ""}},
    };
    for (const auto& c : cases) {
        for (QualityType q : c.owned)
            OwnAll(q);
        UISpecialAntNew* page = OpenPage();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->collectViewList.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(RowShown(page, i), c.shown[size_t(i)]) << c.what << " row " << i;
            // Titles of hidden rows are not compared; their empty strings just keep the indexes in
            // step.
            if (c.shown[size_t(i)]) {
                EXPECT_EQ(Title(Row(page, i)), c.titles[size_t(i)]) << c.what << " row " << i;
            }
        }
        // Adds up the expected scroll height: every shown row counts its own height, rows 0 to 2
        // add a gap of 150, the last row adds none, and 200 closes the list. With row 0 alone that
        // is its height + 150 + 200, the 350 checked below.
        float height = Row(page, 0)->Height() + 150.f;
        for (int i = 1; i < 4; ++i)
            if (c.shown[size_t(i)]) height += Row(page, i)->Height() + (i < 3 ? 150.f : 0.f);
        EXPECT_FLOAT_EQ(page->CollectViec_Content->Get<engine::RectTransform>()->Size().y, height + 200.f)
            << c.what;
    }
    // Owning everything: the owned row's height and 350.
    UISpecialAntNew* page = OpenPage();
    EXPECT_FLOAT_EQ(page->CollectViec_Content->Get<engine::RectTransform>()->Size().y,
                    Row(page, 0)->Height() + 350.f);
    // 11 + 12 + 17 heroes. The Rare ones were given twice, in the second and third case, and still
    // have one card each.
    EXPECT_EQ(Row(page, 0)->gridLst.size(), 40u);
    // The grid of the layout: 900 wide, cells 120 + 10 with margins of 10, 60 below the
    // row's top, which the owned row's title moves up by 50: 6 cards a line, 7 lines of 44.
    EXPECT_EQ(Row(page, 0)->rowNum, 6);
    // Forty cards at 6 a line fill six lines and leave 4 for a seventh: 20 + 308 + 60 + 10 = 398.
    // A seventh card in a line would need 7 * 120 + 6 * 10 + 20 = 920, more than the 900 there is.
    EXPECT_FLOAT_EQ(Row(page, 0)->Height(), 20.f + 7 * 44.f + 6 * 10.f + 10.f);
}

TEST_F(CollectionPage, OwnedHeroesComeLegendFirstThenByStarAndLevelAndPreviewsStandAtTheCaps) {
    // Given out of order on purpose. Quality decides first, so 10101 comes last in spite of level
    // 20; then stars, so 10202 with 4 stars and level 1 precedes 10201 with 2 stars and level 5;
    // then level, which puts 10302 before 10301.
    Owned(10101, 3, 20);
    Owned(10201, 2, 5);
    Owned(10202, 4, 1);
    Owned(10301, 1, 1);
    Owned(10302, 1, 9);
    UISpecialAntNew* page = OpenPage();
    EXPECT_EQ(Ids(Row(page, 0)), (std::vector<int>{10302, 10301, 10202, 10201, 10101}));
    EXPECT_EQ(Row(page, 0)->gridLst.front()->gameObject()->name(), "10302");
    // The value tells the panel's arrows where the card stands: -1 for the first, 1 for the last,
    // 0 between them, and 2 when it is alone in the row.
    EXPECT_EQ(Row(page, 0)->gridLst.front()->pageBothends, -1);
    EXPECT_EQ(Row(page, 0)->gridLst.back()->pageBothends, 1);
    EXPECT_EQ(Row(page, 0)->gridLst[1]->pageBothends, 0);

    // A Legend preview: 40 stars (five of the last band) and the level cap of star row 40.
    UICollectViewItemNew* legends = Row(page, 3);
    ASSERT_FALSE(legends->gridLst.empty());
    Moru::UISpecial* preview = legends->gridLst.front().Get();
    EXPECT_FALSE(preview->SaveInfo()->unLockState);
    EXPECT_EQ(preview->SaveInfo()->starNum, 40);
    EXPECT_EQ(StarsShown(preview), 5);
    EXPECT_EQ(UiDriver::SpriteOf(preview->starGrid->transform()->Child(0)->gameObject()),
              "SpecialAnt/icon_xingxing05");
    // The expected level is read from the star table, so the check follows the content when the
    // cap changes.
    EXPECT_EQ(UiDriver::TextOf(preview->lvTxt->gameObject()),
              Moru::Format("Lv.{0}", Moru::DTStarUpgradeMgr::Instance().GetDataById(40)->LevelMax()));
    EXPECT_EQ(Ids(Row(page, 1)).size(), 10u); // the Rare previews: every Rare but 10101
}

TEST_F(CollectionPage, FeedingAndStarUpRedrawOnlyTheirCardAndPagingStopsAtTheEnds) {
    // Equal stars and levels leave the id to decide, which fixes the indexes used for the cards
    // below.
    auto a = Owned(10201, 3, 1);
    auto b = Owned(10202, 3, 1);
    auto c = Owned(10203, 3, 1);
    UISpecialAntNew* page = OpenPage();
    UICollectViewItemNew* owned = Row(page, 0);
    ASSERT_EQ(Ids(owned), (std::vector<int>{10201, 10202, 10203}));
    auto card = [&](int i) { return owned->gridLst[size_t(i)].Get(); };

    a->lv = 7;
    b->lv = 9; // not fed through the panel: no event
    Moru::FireEvent<Moru::SpecialAntFeedEventArgs>(this, a, 6, 7);
    Frames(2);
    EXPECT_EQ(UiDriver::TextOf(card(0)->lvTxt->gameObject()), "Lv.7");
    EXPECT_EQ(UiDriver::TextOf(card(1)->lvTxt->gameObject()), "Lv.1");

    a->starNum = 4;
    a->cardCount = 5; // enough for star 4's count of 2
    // The record already has its fifth card, but the mark waits for the event: changing the record
    // alone redraws nothing.
    EXPECT_FALSE(card(0)->IsRedPoint());
    Moru::FireEvent<Moru::SpecialAntStarUpEventArgs>(this, a->Id);
    Frames(2);
    EXPECT_EQ(StarsShown(card(0)), 4);
    EXPECT_EQ(StarsShown(card(1)), 3);
    EXPECT_TRUE(card(0)->IsRedPoint());
    EXPECT_FALSE(card(1)->IsRedPoint());

    // The card opens the panel and clears the new mark; the arrows page through the row.
    ASSERT_TRUE(a->IsNew);
    card(0)->clickBackAction();
    auto* panel = dynamic_cast<Moru::UISpecialAntUp*>(Form(Moru::UIFormId::UISpecialAntUp));
    ASSERT_TRUE(RunUntil(
        [&] {
            // The assignment inside the condition stores the panel as soon as it appears, so the
            // pointer is set once the wait succeeds. Opening takes some frames, hence the wait of
            // up to 100.
            return (panel = dynamic_cast<Moru::UISpecialAntUp*>(Form(Moru::UIFormId::UISpecialAntUp))) !=
                   nullptr;
        },
        100));
    Frames(2);
    EXPECT_FALSE(a->IsNew);
    EXPECT_EQ(panel->saveDataInfo, a);
    // Starting at the first hero, -1 stays on it, two steps forward reach the third, another stays
    // there, and -1 goes back to the second, which has neighbours on both sides and so ends with
    // 0.
    struct Step {
        int dir;
        std::shared_ptr<Moru::SaveSpecialAntInfo> shows;
    } steps[] = {{-1, a}, {1, b}, {1, c}, {1, c}, {-1, b}};
    for (const auto& s : steps) {
        // The hero now shown goes along with the direction, so each step starts where the one
        // before it ended.
        Moru::FireEvent<Moru::PageEventArgs>(this, s.dir, panel->saveDataInfo.get());
        Frames(2);
        EXPECT_EQ(panel->saveDataInfo, s.shows) << s.dir;
    }
    EXPECT_EQ(panel->pageBothends, 0);
}

TEST_F(CollectionPage, ASingleCardIsMarkedTheOnlyOne) {
    Owned(10101);
    UISpecialAntNew* page = OpenPage();
    ASSERT_EQ(Row(page, 0)->gridLst.size(), 1u);
    EXPECT_EQ(Row(page, 0)->gridLst.front()->pageBothends, 2);
}

} // namespace
} // namespace herotest
