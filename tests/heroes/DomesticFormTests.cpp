/*
 * Checks the insect form against the insect records it shows. A test first prepares the player's
 * insect list, then opens the form, clicks through it and compares labels, bar, stars and panels
 * with the records. The list has to be filled before opening, because the form draws what it finds
 * then. Widgets are reached by the path constants of the form itself, so the tests follow a change
 * of layout. The star board is replaced by a probe that records its opening and the data it was
 * given.
 */
#include <string>

#include "HeroUiTest.h"
#include "shell/forms/FormTips.h"
#include "core/Format.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "heroes/insects/UIDomestic.h"
#include "save/records/SaveDomesticMgr.h"

namespace herotest {
namespace {

using Moru::UIDomestic;
using uitest::UiDriver;

class DomesticForm : public HeroUiTest {
protected:
    void SetUp() override {
        HeroUiTest::SetUp();
        Prepare(false);
        StartWithProbes({"UIEvolution"});
    }
    UIDomestic* OpenForm() { return Open<UIDomestic>(Moru::UIFormId::UIDomestic); }
    static engine::GameObject* At(UIDomestic* form, const Moru::WidgetPath& p) {
        return form->gameObject()->FindChild(p.path);
    }
    static std::string TextAt(UIDomestic* form, const Moru::WidgetPath& p) {
        return UiDriver::TextOf(At(form, p));
    }
    // Builds the expected label from the game's own text table, so the checks hold whatever
    // language the texts are in.
    static std::string Labelled(const std::string& key, const std::string& value) {
        return Moru::Format("{0}: {1}", Moru::FormTips::Text(key), value);
    }
    // Two frames follow each click so that the form has redrawn before a test reads it.
    void Click(UIDomestic* form, const Moru::WidgetPath& p) {
        driver->Click(form, p.path);
        Frames(2);
    }
    Moru::SaveDomesticMgr& Mgr() { return Moru::SaveDomesticMgr::Instance(); }
};

TEST_F(DomesticForm, WithNoInsectTheArrowsHideAndFeedingDoesNothing) {
    UIDomestic* form = OpenForm();
    ASSERT_TRUE(form);
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kLeftBtn)));
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kRightBtn)));
    // With an empty list there is no insect to feed: the click must neither fail nor create one,
    // and level and power stay at 0.
    Click(form, UIDomestic::kFeedButton);
    EXPECT_TRUE(Mgr().DomesticData()->insectList.empty());
    EXPECT_EQ(TextAt(form, UIDomestic::kLvText), Labelled("15008", "0"));
    EXPECT_EQ(TextAt(form, UIDomestic::kTotalCE), Labelled("15016", "0"));
}

TEST_F(DomesticForm, FeedingRaisesTheShownInsectAndItsPower) {
    // Raising a kind the player does not have yet adds it to the list with that many stars.
    Mgr().InsectRisingStar(nullptr, Moru::InsectType::Spider, 1);
    // Set before the form opens, so the first drawing already shows level 9 with the bar at 9 /
    // 10. One feeding then reaches 10 and the other way of counting, 1 / 11.
    Mgr().DomesticData()->insectList[0]->level = 9;
    UIDomestic* form = OpenForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(TextAt(form, UIDomestic::kNameText), Moru::FormTips::Text("10006"));
    auto* bar = At(form, UIDomestic::kProgressImg)->Get<engine::Image>();
    EXPECT_FLOAT_EQ(bar->fill(), 0.9f);
    Click(form, UIDomestic::kFeedButton);
    EXPECT_EQ(Mgr().DomesticData()->insectList[0]->level, 10);
    EXPECT_EQ(TextAt(form, UIDomestic::kCEText), Labelled("15019", Moru::IdleNum(6000, 0, 0, 0).ToString()));
    EXPECT_EQ(TextAt(form, UIDomestic::kLvText), Labelled("15008", "10"));
    EXPECT_FLOAT_EQ(bar->fill(), 1.f / 11.f);
    // Stars: the first `star` images clear, the rest grey.
    EXPECT_EQ(At(form, UIDomestic::kStar1)->Get<engine::Image>()->color, glm::vec4(0.f));
    EXPECT_EQ(At(form, UIDomestic::kStar2)->Get<engine::Image>()->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.f));
}

TEST_F(DomesticForm, TheFillBarStepsThroughTensAndElevenths) {
    struct Case {
        int level;
        float fill;
    };
    // Below 10 the fill is level / 10. From 10 on it is (level % 10 + 1) / 11, so 19 gives 10 / 11
    // and 20 falls back to 1 / 11. A full bar is not reached at any of these levels.
    for (const Case c : {Case{1, 0.1f}, Case{9, 0.9f}, Case{10, 1.f / 11}, Case{11, 2.f / 11},
                         Case{19, 10.f / 11}, Case{20, 1.f / 11}, Case{30, 1.f / 11}})
        EXPECT_FLOAT_EQ(UIDomestic::ProgressFill(c.level), c.fill) << "level " << c.level;
}

TEST_F(DomesticForm, ArrowsSwitchBetweenInsectsAndTheTotalAddsThemUp) {
    // With two insects each is at one end of the list, so one arrow is hidden at a time: left at
    // index 0, right at index 1. The total adds both powers and does not depend on the one shown.
    Mgr().InsectRisingStar(nullptr, Moru::InsectType::Locust, 1);
    Mgr().InsectRisingStar(nullptr, Moru::InsectType::Wasp, 1);
    UIDomestic* form = OpenForm();
    ASSERT_TRUE(form);
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kLeftBtn)));
    EXPECT_TRUE(UiDriver::Shown(At(form, UIDomestic::kRightBtn)));
    EXPECT_EQ(TextAt(form, UIDomestic::kTotalCE), Labelled("15016", Moru::IdleNum(4400, 0, 0, 0).ToString()));
    Click(form, UIDomestic::kRightBtn);
    EXPECT_EQ(form->index, 1);
    EXPECT_TRUE(UiDriver::Shown(At(form, UIDomestic::kLeftBtn)));
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kRightBtn)));
    EXPECT_EQ(TextAt(form, UIDomestic::kNameText), Moru::FormTips::Text("10008"));
}

TEST_F(DomesticForm, TogglesSwitchPanelsAndTheStarPanelOpensTheBoard) {
    UIDomestic* form = OpenForm();
    ASSERT_TRUE(form);
    At(form, UIDomestic::kToggle02)->Get<engine::Toggle>()->SetOn(true);
    Frames(1);
    EXPECT_TRUE(UiDriver::Shown(At(form, UIDomestic::kStarPanel)));
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kCulturePanel)));
    Click(form, UIDomestic::kStarButton);
    // The board opens some frames after the click, so the test waits for the probe's record before
    // comparing it.
    RunUntil([] { return !ProbeForm::Openings().empty(); }, 100);
    ASSERT_EQ(Opened(), (std::vector<std::string>{"UIEvolution"}));
    // The cast gives null unless the data holds exactly this pointer type. The form must therefore
    // pass itself as the interface, and passing its own class pointer would fail here.
    const auto* view = std::any_cast<Moru::IDomesticView*>(&ProbeForm::Openings().back().data);
    ASSERT_TRUE(view);
    EXPECT_EQ(*view, static_cast<Moru::IDomesticView*>(form));
    At(form, UIDomestic::kToggle01)->Get<engine::Toggle>()->SetOn(true);
    Frames(1);
    EXPECT_TRUE(UiDriver::Shown(At(form, UIDomestic::kCulturePanel)));
    EXPECT_FALSE(UiDriver::Shown(At(form, UIDomestic::kStarPanel)));
}

} // namespace
} // namespace herotest
