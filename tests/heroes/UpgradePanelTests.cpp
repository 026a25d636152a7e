// The hero upgrade panel (436) and its element property panel on the real content.
#include <any>
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "core/Format.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroGrowthEvents.h"
#include "core/CommonUtility.h"
#include "heroes/growth/UIPropertyPanelUp.h"
#include "heroes/growth/UISpecialAntStarUp.h"
#include "heroes/growth/UISpecialSkill.h"
#include "shell/forms/RedPointHelper.h"
#include "shell/forms/UICEChangeData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/MergedTableMgrs.h"

namespace herotest {
namespace {

using Moru::Format;
using Moru::IdleNum;
using Moru::UISpecialAntUp;
using uitest::UiDriver;

// Panel texts are compared whole, colour tag included, so this must match the panel's markup
// character for character.
constexpr const char* MaxNext = "<color=#FF9F49>Max</color>";

// The table edits sit between Prepare and StartGrowth, so every test here and in PropertyPanel,
// which derives from this fixture, runs on the edited rows and not on the shipped ones.
class UpgradePanel : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        // This factor is why the property panel tests expect twice MatNum as the price.
        EditRow("RebornAddition", 1, {{5, "2"}});           // fire crystals cost twice the table price
        EditRow("SpecialAnt", 10104, {{17, "60|9999|62"}}); // a skill id without a skill row
        EditRow("SpecialAnt", 10103, {{17, "9998"}});       // no skill with a row at all
        StartGrowth();
    }
    // The next-level stats the formulas give the hero at level lv.
    static std::vector<std::string> StatsAt(const Moru::SaveSpecialAntInfo& hero, int lv) {
        // Works on a copy, because RecomputeStats writes into the record it is given and the hero
        // under test must keep its real level and stats.
        Moru::SaveSpecialAntInfo copy = hero;
        copy.lv = lv;
        Moru::SaveSpecialAntMgr::Instance().RecomputeStats(copy);
        auto tag = [](const IdleNum& n) { return "<color=#FF9F49>" + n.ToString() + "</color>"; };
        return {tag(copy.ATK), tag(copy.DEF), tag(copy.HP)};
    }
    // Keeps the order ATK, DEF, HP of StatsAt, so that the two vectors can be compared directly.
    static std::vector<std::string> NextStats(UISpecialAntUp* panel) {
        return {TextAt(panel, "Info/Grid03/ATKTxt"), TextAt(panel, "Info/Grid03/DEFTxt"),
                TextAt(panel, "Info/Grid03/HPTxt")};
    }
};

// Hero 10101: Rare, fire; at 3 stars its level cap is 25.
TEST_F(UpgradePanel, ThePlanBuysWhatTheMeatPaysUpToTheMultipleAndTheStarCap) {
    // Each case fixes a level, a multiple and a budget, and names the level the plan must reach.
    // The first one starts at 5 with x10 and can pay up to 8, so it stops at 8 and shows Lv+3. The
    // third could go 50 levels up from 20 but ends at the cap of 25, hence Lv+5.
    struct Case {
        const char* what;
        int lv;
        int raiseIndex;
        int affordTo; // meat for the levels up to this one (lv: none)
        std::string addLv;
        int plannedTo;
    } cases[] = {
        {"meat for 3 of the next 10 with x10", 5, 1, 8, "Lv+3", 8},
        {"no meat plans one level", 5, 1, 5, "Lv+1", 6},
        {"5 below the cap with x50", 20, 2, 25, "Lv+5", 25},
        {"the showcase's stored x50 plans x50", 20, 3, 25, "Lv+5", 25},
        {"a stored index out of every range reads x1", 5, -4, 25, "Lv+1", 6},
    };
    for (const auto& c : cases) {
        auto hero = Owned(10101, 3, c.lv);
        // Set before the panel opens, since the label is checked straight after opening with no
        // click on the multiple in between.
        HeroData().raiseIndex = c.raiseIndex;
        // The one extra meat keeps the budget from matching the price exactly; it must not buy a
        // further level.
        SetMeat(Price(c.lv, c.affordTo) + IdleNum(1.f, 0));
        UISpecialAntUp* panel = OpenUpgrade(Card(hero));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(TextAt(panel, "BG/FeedBtn/AddLv"), c.addLv) << c.what;
        // The price shown is that of the planned levels, not of all the meat could buy: the last
        // case can pay up to 25 but expects Price(5, 6). Without meat the price of one level is
        // still shown, so the player sees what is lacking.
        EXPECT_EQ(panel->needNum, c.affordTo > c.lv ? Price(c.lv, c.plannedTo) : Price(c.lv, c.lv + 1))
            << c.what;
        EXPECT_EQ(NextStats(panel), StatsAt(*hero, c.plannedTo)) << c.what;
        EXPECT_EQ(TextAt(panel, "LvTxt"), Format("{0}/25", c.lv)) << c.what;
        driver->Click(panel, "BG/Close");
        // Lets the closing finish before the next case opens the same form again.
        Frames(30);
        // Empties the hero list so that heroes of earlier cases do not pile up in the save.
        Moru::SaveSpecialAntMgr::Instance().SaveData()->antInfoList.clear();
    }
}

TEST_F(UpgradePanel, FeedingTenLevelsSpendsTheSumAndTellsTheLevelsGainedOnce) {
    auto hero = Owned(10101, 3, 5);
    HeroData().raiseIndex = 1;
    HeroData().feedCount = 4;
    // Price of the ten levels 5 to 15. The 2 meat added on top must be exactly what remains, which
    // proves the sum was charged once and in full.
    const IdleNum price = Price(5, 15);
    SetMeat(price + IdleNum(2.f, 0));
    UISpecialAntUp* panel = OpenUpgrade(Card(hero));
    // Must be taken before the click, because feeding changes the stats of this same record.
    const IdleNum ceBefore = Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    {
        // Listens only inside this block, so the count covers this one click. Ten levels must give
        // a single event with count 10, not ten events.
        Heard<Moru::SpecialAntFeedEventArgs> fed(*events());
        driver->Click(panel, "BG/FeedBtn");
        ASSERT_EQ(fed.Events().size(), 1u);
        EXPECT_EQ(fed.Events()[0].info, hero);
        EXPECT_EQ(fed.Events()[0].count, 10);
        EXPECT_EQ(fed.Events()[0].lv, 15);
    }
    EXPECT_EQ(hero->lv, 15);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), IdleNum(2.f, 0));
    // The counter grows by levels and not by clicks: 4 + 10 = 14.
    EXPECT_EQ(HeroData().feedCount, 14);
    EXPECT_EQ(TextAt(panel, "LvTxt"), "15/25");
    // Recomputing a copy from the new level gives an independent value, so a feeding that raised
    // lv but left old stats would fail here.
    Moru::SaveSpecialAntInfo recomputed = *hero;
    Moru::SaveSpecialAntMgr::Instance().RecomputeStats(recomputed);
    EXPECT_EQ(hero->ATK, recomputed.ATK);
    EXPECT_EQ(TextAt(panel, "Info/Grid02/ATKTxt"), hero->ATK.ToString());
    ASSERT_EQ(Openings("UICEChange"), 1);
    // The cast throws if the form was opened with another data type. The reference points into the
    // recorded opening, so it is read before anything else opens.
    const auto& change = std::any_cast<const Moru::UICEChangeData&>(ProbeForm::Openings().back().data);
    const IdleNum ceAfter = Moru::EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    // CE01 carries the new total and CE02 only the gain.
    EXPECT_EQ(change.CE01, ceAfter);
    EXPECT_EQ(change.CE02, ceAfter - ceBefore);
    EXPECT_EQ(change.addLv, 0);

    // Now the 2 meat left pays nothing: one level planned, feeding refused.
    EXPECT_EQ(TextAt(panel, "BG/FeedBtn/AddLv"), "Lv+1");
    driver->Click(panel, "BG/FeedBtn");
    EXPECT_TRUE(TipShows("25111"));
    EXPECT_EQ(hero->lv, 15);
    // Still the one opening from the successful feeding; a refused one must not announce a change.
    EXPECT_EQ(Openings("UICEChange"), 1);
}

TEST_F(UpgradePanel, AtTheCapEverythingReadsMaxAndFeedingIsRefused) {
    auto hero = Owned(10101, 3, 25);
    // Far more meat than a level costs, so the refusal and the missing red point can only come
    // from the level cap.
    SetMeat(Price(0, 40));
    UISpecialAntUp* panel = OpenUpgrade(Card(hero));
    EXPECT_EQ(TextAt(panel, "BG/FeedBtn/AddLv"), "Max");
    EXPECT_EQ(NextStats(panel), (std::vector<std::string>{MaxNext, MaxNext, MaxNext}));
    driver->Click(panel, "BG/FeedBtn");
    EXPECT_TRUE(TipShows("25121"));
    EXPECT_EQ(hero->lv, 25);
    EXPECT_FALSE(ShownAt(panel, "BG/FeedBtn/RedPoint"));
}

TEST_F(UpgradePanel, ArrowsFollowTheCardsPlaceAndFireThePageEvent) {
    // -1 hides the left arrow, 1 the right one, 2 both and 0 neither.
    struct Case {
        int pageBothends;
        bool left, right;
    } cases[] = {{-1, false, true}, {1, true, false}, {2, false, false}, {0, true, true}};
    auto hero = Owned(10101, 3, 5);
    for (const auto& c : cases) {
        UISpecialAntUp* panel = OpenUpgrade(Card(hero, c.pageBothends));
        EXPECT_EQ(ShownAt(panel, "BG/LeftBtn"), c.left) << c.pageBothends;
        EXPECT_EQ(ShownAt(panel, "BG/RightBtn"), c.right) << c.pageBothends;
        // Only this case shows both arrows, so only here can both be clicked.
        if (c.pageBothends == 0) {
            Heard<Moru::PageEventArgs> paged(*events());
            driver->Click(panel, "BG/LeftBtn");
            driver->Click(panel, "BG/RightBtn");
            ASSERT_EQ(paged.Events().size(), 2u);
            EXPECT_EQ(paged.Events()[0].dir, -1);
            EXPECT_EQ(paged.Events()[1].dir, 1);
            // The event names the hero being left by plain pointer, so it must be the very record
            // the card holds and not a copy.
            EXPECT_EQ(paged.Events()[1].preSaveSpecialAntInfo, hero.get());
        }
        driver->Click(panel, "BG/Close");
        Frames(30);
    }
}

TEST_F(UpgradePanel, SkillsOwnedFirstAndAHeroWithoutElementHasNoPropertyButton) {
    // 10202: Epic without element, skills 9|10; it owns only 10 here.
    auto hero = Owned(10202, 2, 5);
    // Drops skill 9, the first in the table's order. Since 10 alone is owned, it has to move ahead
    // of 9 in the widget list.
    hero->skillList.erase(hero->skillList.begin());
    ASSERT_EQ(hero->skillList.size(), 1u);
    UISpecialAntUp* panel = OpenUpgrade(Card(hero));
    EXPECT_FALSE(ShownAt(panel, "PropertyBtn"));
    ASSERT_EQ(panel->skillLst.size(), 2u);
    EXPECT_EQ(panel->skillLst[0]->skillId, 10);
    // The second unlocks itself on showing: level 5 has passed its first threshold.
    EXPECT_EQ(panel->skillLst[1]->skillId, 9);
    // Opening the panel has changed the save: the unlocked skill is now in the hero's own list.
    EXPECT_EQ(hero->skillList.size(), 2u);
    EXPECT_EQ(UiDriver::TextOf(panel->skillLst[0]->gameObject()->FindChild("Image/LvTxt")), "Lv.1");
    EXPECT_EQ(TextAt(panel, "WorkState/Text"), Moru::DictionaryText("76034"));
    EXPECT_EQ(TextAt(panel, "Num/NumTxt"), "数量：0");
}

TEST_F(UpgradePanel, ASkillIdWithoutASkillRowIsLoggedAndGetsNoWidget) {
    // Hero 10104 names the skills 60|9999|62 here.
    UISpecialAntUp* panel = OpenUpgrade(Card(Owned(10104, 3, 5)));
    // Three ids are named but only 60 and 62 have rows, so the unknown one in the middle must not
    // end the loop or leave an empty widget.
    ASSERT_EQ(panel->skillLst.size(), 2u);
    std::vector<int> ids{panel->skillLst[0]->skillId, panel->skillLst[1]->skillId};
    // Sorted because this test is about which skills get a widget, not about their order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{60, 62}));

    // A hero without any skill row hides the last widget and keeps it for the next hero.
    driver->Click(panel, "BG/Close");
    Frames(30);
    panel = OpenUpgrade(Card(Owned(10103, 3, 5)));
    // The list is reused between openings: it shrinks from two widgets to one, which is hidden
    // rather than removed.
    ASSERT_EQ(panel->skillLst.size(), 1u);
    EXPECT_FALSE(panel->skillLst[0]->gameObject()->IsActiveSelf());
    driver->Click(panel, "BG/Close");
    Frames(30);
    panel = OpenUpgrade(Card(Owned(10101, 3, 5)));
    ASSERT_EQ(panel->skillLst.size(), 2u);
    // The kept widget was switched off for the previous hero, so it has to be switched on again
    // when it is reused.
    for (auto& w : panel->skillLst)
        EXPECT_TRUE(w->gameObject()->IsActiveSelf());
}

TEST_F(UpgradePanel, APreviewRecordOnlyShowsTheNotOwnedTip) {
    const auto* row = Moru::DTSpecialAntMgr::Instance().GetDataById(10101);
    auto preview = Moru::SaveSpecialAntMgr::Instance().GetNewSpecialAntInfo(*row, 3, 25, 4, true);
    ASSERT_FALSE(preview->unLockState);
    // With level 5 and ample meat, neither the level cap nor the price can be the reason for a
    // refusal, which leaves only the missing ownership.
    preview->lv = 5;
    SetMeat(Price(0, 40));
    UISpecialAntUp* panel = OpenUpgrade(Card(preview));
    for (const char* button : {"BG/FeedBtn", "StarBtn", "PropertyBtn"}) {
        // Without the wait, the tip of the previous button could satisfy the check for this one.
        Seconds(3.f); // the last tip has gone
        driver->Click(panel, button);
        EXPECT_TRUE(TipShows("76042")) << button;
    }
    EXPECT_EQ(preview->lv, 5);
    EXPECT_EQ(preview->propertyLevel, 0);
    EXPECT_FALSE(ShownAt(panel, "PropertyPanel"));
    EXPECT_EQ(Form(Moru::UIFormId::UISpecialAntStarUp), nullptr);
}

TEST_F(UpgradePanel, TheStarButtonOpensTheStarUpWithTheHeroAndItsEventRedrawsThePanel) {
    auto hero = Owned(10201, 3, 5); // Epic: stars up to 5
    hero->cardCount = 2;
    UISpecialAntUp* panel = OpenUpgrade(Card(hero));
    EXPECT_TRUE(ShownAt(panel, "StarBtn/RedPoint")); // 2 own cards reach row 3's count of 1
    driver->Click(panel, "StarBtn");
    Moru::UISpecialAntStarUp* starUp = nullptr;
    // The form does not exist right after the click, so frames are run until it does. The
    // condition also stores the cast result, which is used once the assertion has passed.
    ASSERT_TRUE(RunUntil(
        [&] {
            return (starUp = dynamic_cast<Moru::UISpecialAntStarUp*>(
                        Form(Moru::UIFormId::UISpecialAntStarUp))) != nullptr;
        },
        200));
    EXPECT_EQ(starUp->saveDataInfo, hero);
    starUp->Close(true);
    Frames(3);

    // What a star-up does to the record; the panel hears the event.
    hero->starNum = 4;
    hero->cardCount = 0;
    Moru::FireEvent<Moru::SpecialAntStarUpEventArgs>(this, hero->Id);
    Frames(2);
    // The fourth star lifts the level cap to 30 while the level itself stays at 5.
    EXPECT_EQ(TextAt(panel, "LvTxt"), "5/30");
    EXPECT_EQ(TextAt(panel, "Num/NumTxt"), "数量：0");
    EXPECT_FALSE(ShownAt(panel, "StarBtn/RedPoint"));
    int stars = 0;
    for (int i = 1; i <= 5; ++i)
        stars += ShownAt(panel, Format("StarGrid/Star{0}", i)) ? 1 : 0;
    EXPECT_EQ(stars, 4);
}

class PropertyPanel : public UpgradePanel {
protected:
    // Goes through the upgrade form's own button, as the property panel lives inside that form.
    // The form is kept in upgrade so a test can press the button again.
    Moru::UIPropertyPanelUp* OpenPanel(std::shared_ptr<Moru::SaveSpecialAntInfo> hero) {
        UISpecialAntUp* form = OpenUpgrade(Card(std::move(hero)));
        upgrade = form;
        driver->Click(form, "PropertyBtn");
        return form->propertyPanel->Get<Moru::UIPropertyPanelUp>();
    }
    // Sets an exact stock: whatever the bag holds is removed first, then n is added. Zero skips
    // the adding and leaves none.
    static void SetCrystals(int n) {
        auto& bag = Moru::SaveBagMgr::Instance();
        bag.RemoveItem(2001, bag.GetItem(2001, false)->bigNum, false);
        if (n > 0) bag.AddItem(2001, IdleNum(float(n), 0), false);
    }
    // Tests pick entries by index: 0 and 1 are the current and next level, 2 and 3 the ATK rates,
    // 4 and 5 the DEF rates.
    std::vector<std::string> Texts(Moru::UIPropertyPanelUp* p) {
        std::vector<std::string> out;
        for (const char* path :
             {"Bg/InfoLayout/Lv/CurLvTxt", "Bg/InfoLayout/Lv/NextLvTxt", "Bg/InfoLayout/ATK/CurTxt",
              "Bg/InfoLayout/ATK/NextTxt", "Bg/InfoLayout/DEF/CurTxt", "Bg/InfoLayout/DEF/NextTxt"})
            out.push_back(UiDriver::TextOf(p->gameObject()->FindChild(path)));
        return out;
    }
    // Always the fire row, which fits because the tests here use the fire hero 10101.
    static const Moru::DRCrystalProperty* Level(int l) {
        return Moru::DTCrystalPropertyMgr::Instance().GetDataById(l, Moru::AttachedpropertyType::Fire);
    }
    UISpecialAntUp* upgrade = nullptr;
};

TEST_F(PropertyPanel, FirstShownAtLevelZeroItReadsTheFirstLevelAndLearnsTheMaximum) {
    auto hero = Owned(10101, 3, 5);
    SetCrystals(0);
    auto* p = OpenPanel(hero);
    ASSERT_TRUE(p->gameObject()->IsActiveInTree());
    const int rows =
        int(Moru::DTCrystalPropertyMgr::Instance().GetAllDataRows(Moru::AttachedpropertyType::Fire)->size());
    // The test never sets this field, so showing the panel must have filled it from the number of
    // fire rows.
    EXPECT_EQ(hero->propertyMaxLevel, rows);
    EXPECT_EQ(Texts(p), (std::vector<std::string>{"0", "1", "0%", Format("{0}%", Level(1)->AtkRate()), "0%",
                                                  Format("{0}%", Level(1)->DefRate())}));
    EXPECT_EQ(p->matNeedNum, IdleNum(Level(1)->MatNum()) * 2.f);
    driver->Click(p->gameObject()->FindChild("Bg/btnPropertyUp"));
    EXPECT_TRUE(TipShows("98059"));
    EXPECT_EQ(hero->propertyLevel, 0);
}

TEST_F(PropertyPanel, APurchaseAddsTheNextRatesChargesItsPriceAndLocksForAWhile) {
    auto hero = Owned(10101, 3, 5);
    hero->propertyLevel = 1;
    hero->propertyMaxLevel = 20;
    // The hero's rates are running sums over the levels bought, so at level 1 they equal the first
    // row.
    hero->ATK_PropertyUP = Level(1)->AtkRate();
    hero->DEF_PropertyUP = Level(1)->DefRate();
    SetCrystals(1000);
    auto* p = OpenPanel(hero);
    const IdleNum need = IdleNum(Level(2)->MatNum()) * 2.f;
    EXPECT_EQ(p->matNeedNum, need);
    engine::GameObject* up = p->gameObject()->FindChild("Bg/btnPropertyUp");
    driver->Click(up);
    EXPECT_TRUE(TipShows("98058"));
    EXPECT_EQ(hero->propertyLevel, 2);
    // Bought rates add up and do not replace the earlier ones, so level 2 gives row 1 plus row 2.
    EXPECT_EQ(hero->ATK_PropertyUP, Level(1)->AtkRate() + Level(2)->AtkRate());
    EXPECT_EQ(hero->DEF_PropertyUP, Level(1)->DefRate() + Level(2)->DefRate());
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetItem(2001, false)->bigNum, IdleNum(1000.f, 0) - need);
    driver->Click(up); // within 0.7 s
    EXPECT_EQ(hero->propertyLevel, 2);
    // Passes the 0.7 s lock; the next click then buys level 3, which shows that the ignored click
    // was held back by time and not by price.
    GameSeconds(0.8f);
    EXPECT_EQ(Texts(p)[0], "2");
    driver->Click(up);
    EXPECT_EQ(hero->propertyLevel, 3);
}

TEST_F(PropertyPanel, AtTheTopEverythingReadsMaxAndTheCloseButtonWaitsItsGuard) {
    auto hero = Owned(10101, 3, 5);
    hero->propertyLevel = 20;
    hero->propertyMaxLevel = 20;
    hero->ATK_PropertyUP = 100;
    hero->DEF_PropertyUP = 60;
    SetCrystals(0);
    auto* p = OpenPanel(hero);
    const auto texts = Texts(p);
    EXPECT_EQ(texts[1], "Max");
    EXPECT_EQ(texts[2], "100%");
    EXPECT_EQ(texts[3], "Max");
    EXPECT_EQ(texts[5], "Max");
    EXPECT_EQ(p->matNeedNum, IdleNum());
    driver->Click(p->gameObject()->FindChild("Bg/btnPropertyUp"));
    EXPECT_TRUE(TipShows("98057"));
    EXPECT_FALSE(Moru::RedPointHelper::CheckPropertype(*hero));

    // Reopened within the first guard: the close button is inert for 0.6 s from the
    // reopening, also once the first guard has run out.
    GameSeconds(0.2f);
    driver->Click(upgrade, "PropertyBtn");
    GameSeconds(0.3f);
    // Only 0.3 s after the reopening, so the click must do nothing. After the further 0.5 s below,
    // 0.8 s have passed and the same click closes the panel.
    driver->Click(p->gameObject()->FindChild("CloseButton"));
    EXPECT_TRUE(p->gameObject()->IsActiveInTree());
    GameSeconds(0.5f);
    driver->Click(p->gameObject()->FindChild("CloseButton"));
    EXPECT_FALSE(p->gameObject()->IsActiveInTree());
}

TEST_F(PropertyPanel, TheUpgradePanelsBadgeAndLevelFollowCrystalChanges) {
    auto hero = Owned(10101, 3, 5);
    hero->propertyLevel = 1;
    hero->propertyMaxLevel = 20;
    SetCrystals(0);
    UISpecialAntUp* panel = OpenUpgrade(Card(hero));
    EXPECT_FALSE(ShownAt(panel, "PropertyBtn/RedPoint"));
    EXPECT_EQ(TextAt(panel, "PropertyBtn/TextNum"), "1");
    // The badge reads the table price, without the world's factor.
    Moru::SaveBagMgr::Instance().AddItem(2001, IdleNum(Level(2)->MatNum()), true);
    Frames(2);
    EXPECT_TRUE(ShownAt(panel, "PropertyBtn/RedPoint"));
}

} // namespace
} // namespace herotest
