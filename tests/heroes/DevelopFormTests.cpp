// The breakthrough form (416) on the real content, opened from the feeding form.
#include <string>
#include <vector>

#include "GrowthFormTestSupport.h"
#include "shell/forms/FormTips.h"
#include "events/HeroGrowthEvents.h"
#include "heroes/growth/UISpecialAntDevelop.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace herotest {
namespace {

using Moru::IdleNum;
using Moru::UISpecialAntDevelop;
using Moru::UISpecialAntFeed;

// Compared with the raw label text, so the colour tags are part of it.
constexpr const char* MaxText = "<color=#FF9F49>Max</color>";

// Opens the form as a player would, through the feeding form, and measures what a breakthrough
// does to the hero record, the honeydew and the forms beneath it. The records are shared with the
// forms, so a test can read the results directly from its own pointer.
class DevelopForm : public GrowthFormTest {
protected:
    void SetUp() override {
        GrowthFormTest::SetUp();
        Prepare(false);
        StartGrowth();
    }
    // The feeding form of the hero, then its breakthrough button.
    UISpecialAntDevelop* OpenFromFeed(std::shared_ptr<Moru::SaveSpecialAntInfo> hero) {
        // The feeding form is kept in the fixture so that a test can look at its buttons after the
        // breakthrough form has closed.
        feed = Open<UISpecialAntFeed>(Moru::UIFormId::UISpecialAntFeed, std::move(hero));
        EXPECT_NE(feed, nullptr);
        driver->Click(feed, "BG/Button02");
        UISpecialAntDevelop* form = nullptr;
        // The result of the wait is dropped: if the form does not appear within 200 frames the
        // pointer stays null, so callers have to check it before use.
        RunUntil(
            [&] {
                return (form = dynamic_cast<UISpecialAntDevelop*>(Form(Moru::UIFormId::UISpecialAntDevelop)));
            },
            200);
        Frames(2);
        return form;
    }
    // The growth part of a stat: the stat less its value at level 0.
    static IdleNum Growth(const IdleNum& stat, const Moru::SaveSpecialAntInfo& hero,
                          IdleNum Moru::SaveSpecialAntInfo::*field) {
        // Works on a copy, so the hero keeps its level. The copy also keeps the breakthrough
        // count, which means the subtraction takes away the level 0 value that belongs to the
        // hero's present state.
        Moru::SaveSpecialAntInfo base = hero;
        base.lv = 0;
        Moru::SaveSpecialAntMgr::Instance().RecomputeStats(base);
        return stat - base.*field;
    }
    UISpecialAntFeed* feed = nullptr;
};

TEST_F(DevelopForm, ABreakthroughLiftsTheCapAndTheGrowthPartByATenth) {
    auto hero = Owned(10101, 1, 30);
    hero->isFightLst = true;
    Moru::SaveSpecialAntMgr::Instance().RecomputeStats(*hero);
    // Enough for both breakthroughs of this test: 170 - 10 leaves 160 after the first, and the
    // second costs 150 and leaves 10.
    SetHoneydew(170);
    UISpecialAntDevelop* form = OpenFromFeed(hero);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextAt(form, "Info/Grid01/NumTxt"), "0");
    EXPECT_EQ(TextAt(form, "Info/Grid02/NumTxt"), "1");
    EXPECT_EQ(TextAt(form, "Info/Grid01/LvTxt"), "30");
    EXPECT_EQ(TextAt(form, "Info/Grid02/LvTxt"), "100");
    EXPECT_EQ(TextAt(form, "Info/Button/NumTxt"), "10");
    // Taken before the click, because the breakthrough changes these stats and the ratios below
    // need the old growth as divisor.
    const IdleNum atkGrowth = Growth(hero->ATK, *hero, &Moru::SaveSpecialAntInfo::ATK);
    const IdleNum hpGrowth = Growth(hero->HP, *hero, &Moru::SaveSpecialAntInfo::HP);
    {
        Heard<Moru::SpecialAntDevelopEventArgs> developed(*events());
        driver->Click(form, "Info/Button");
        driver->Click(form, "Info/Button"); // ignored until the form closes
        EXPECT_EQ(Playing(UISpecialAntDevelop::DevelopSoundId), 1);
        ASSERT_EQ(developed.Events().size(), 1u);
        // The event carries the hero's total number of breakthroughs, not the step: 1 here and 2
        // after the second one.
        EXPECT_EQ(developed.Events()[0].starUpgradeCount, 1);
        EXPECT_EQ(developed.Events()[0].qualityType, Moru::QualityType::Rare);
    }
    EXPECT_EQ(hero->developNum, 1);
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 160);
    // A growth of 100 has to become 110. Comparing whole stats would give less than 1.1 wherever
    // the level 0 value is above zero, since that part does not grow.
    const float atkRatio = Growth(hero->ATK, *hero, &Moru::SaveSpecialAntInfo::ATK) / atkGrowth;
    const float hpRatio = Growth(hero->HP, *hero, &Moru::SaveSpecialAntInfo::HP) / hpGrowth;
    EXPECT_NEAR(atkRatio, 1.1f, 1e-3f);
    EXPECT_NEAR(hpRatio, 1.1f, 1e-3f);
    EXPECT_EQ(Openings("UICEChange"), 1);
    // It shows the following step until it closes itself 0.2 s later.
    EXPECT_EQ(TextAt(form, "Info/Grid02/LvTxt"), "200");
    EXPECT_TRUE(RunUntil([&] { return Form(Moru::UIFormId::UISpecialAntDevelop) == nullptr; }, 30));
    // The feeding form offers feeding again below the new cap.
    EXPECT_TRUE(ShownAt(feed, "BG/Button01"));
    EXPECT_FALSE(ShownAt(feed, "BG/Button02"));

    // The second breakthrough carries 2.
    hero->lv = 100;
    feed->Refresh();
    {
        Heard<Moru::SpecialAntDevelopEventArgs> developed(*events());
        UISpecialAntDevelop* again = OpenFromFeed(hero);
        ASSERT_NE(again, nullptr);
        driver->Click(again, "Info/Button");
        ASSERT_EQ(developed.Events().size(), 1u);
        EXPECT_EQ(developed.Events()[0].starUpgradeCount, 2);
    }
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 10);
}

TEST_F(DevelopForm, TooLittleHoneydewTipsAndChangesNothing) {
    auto hero = Owned(10101, 1, 30);
    // One less than the price of 10, the closest amount that must still be refused.
    SetHoneydew(9);
    UISpecialAntDevelop* form = OpenFromFeed(hero);
    ASSERT_NE(form, nullptr);
    driver->Click(form, "Info/Button");
    EXPECT_TRUE(RunUntil([] { return TipShows("25140"); }, 30));
    EXPECT_EQ(hero->developNum, 0);
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 9);
    EXPECT_NE(Form(Moru::UIFormId::UISpecialAntDevelop), nullptr);
}

// There is no cap after the last breakthrough: the form shows Max and its button does nothing.
TEST_F(DevelopForm, AfterTheLastBreakthroughTheFormShowsMaxAndBuysNothing) {
    auto hero = Owned(10101, 1, 9300);
    hero->developNum = 29;
    // Far more than a breakthrough costs, so an unchanged amount cannot come from a lack of
    // honeydew.
    SetHoneydew(20000000);
    // Opened directly and given its hero by hand: at level 9300, below the cap of 100000, the
    // feeding form would offer feeding and not the breakthrough button.
    auto* form = Open<UISpecialAntDevelop>(Moru::UIFormId::UISpecialAntDevelop);
    ASSERT_NE(form, nullptr);
    form->info = hero;
    form->RefreshInfo();
    EXPECT_EQ(TextAt(form, "Info/Grid01/LvTxt"), "100000");
    EXPECT_EQ(TextAt(form, "Info/Grid02/NumTxt"), MaxText);
    EXPECT_EQ(TextAt(form, "Info/Grid02/LvTxt"), MaxText);
    driver->Click(form, "Info/Button");
    EXPECT_EQ(hero->developNum, 29);
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 20000000);
}

// From a showcase slot: the breakthrough and the feeding both redraw the slot on closing.
TEST_F(DevelopForm, AShowcaseSlotShowsItsNewCapAndLevelsWhenTheFormsClose) {
    // Level 30 is the first cap, so the slot reads 30/30 and its second button leads to the
    // breakthrough. The fight flag puts the hero into the first slot.
    auto hero = Owned(10101, 1, 30);
    hero->isFightLst = true;
    SetHoneydew(10);
    auto* showcase = Open<Moru::UISpecialAntRaise>(Moru::UIFormId::UISpecialAntRaise);
    ASSERT_NE(showcase, nullptr);
    Frames(10);
    engine::GameObject* slot = showcase->raiseLst[0]->gameObject();
    EXPECT_EQ(uitest::UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "30/30");
    driver->Click(slot->FindChild("Info/Button02"));
    UISpecialAntDevelop* form = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            return (form = dynamic_cast<UISpecialAntDevelop*>(Form(Moru::UIFormId::UISpecialAntDevelop)));
        },
        200));
    Frames(2);
    driver->Click(form, "Info/Button");
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().HoneydewNum(), 0);
    ASSERT_TRUE(RunUntil([&] { return Form(Moru::UIFormId::UISpecialAntDevelop) == nullptr; }, 30));
    EXPECT_EQ(uitest::UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "30/100");
    EXPECT_TRUE(slot->FindChild("Info/Button01")->IsActiveSelf());

    // The amount the price formula asks for at level 30, enough for the one feeding that leads to
    // 31.
    SetMeat(Moru::EquationUtility::UpSpecialAntPrice(30));
    // The data passed here is the slot, not the hero record. The form has to find the hero through
    // it, which the check of its info below confirms.
    auto* fed = Open<UISpecialAntFeed>(Moru::UIFormId::UISpecialAntFeed, showcase->raiseLst[0].Get());
    ASSERT_NE(fed, nullptr);
    Frames(2);
    EXPECT_EQ(fed->Info(), hero);
    driver->Click(fed, "BG/Button01");
    Frames(3);
    EXPECT_EQ(hero->lv, 31);
    driver->Click(fed, "BG/Close");
    Frames(3);
    // Read after the feeding form has closed, since closing is what redraws the slot: the level
    // went from 30 to 31 and the cap stays 100.
    EXPECT_EQ(uitest::UiDriver::TextOf(slot->FindChild("Info/progress/LvTxt")), "31/100");
}

} // namespace
} // namespace herotest
