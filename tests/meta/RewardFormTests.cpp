// The reward form (427) and its cells: awards then items, then fragments, then heroes,
// taps after half a second, the close action and one report per opening, half a second
// after the icons fly when there is a target.
#include <gtest/gtest.h>

#include <memory>

#include "battles/BattleTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "save/records/SaveSpecialAntData.h"
#include "framework/UIService.h"
#include "meta/rewards/UIReward.h"
#include "meta/rewards/UITreasureReward.h"
#include "shell/GameEntry.h"
#include "shell/forms/UIExtension.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ShellRows.h"

namespace metatest {
namespace {

using Moru::UIFormId;

// The real reward prefab runs here against small hand-made tables, so a test knows each icon and
// text a cell can take. Tests fill a UIRewardData, open the form with it and tap through its
// button handlers.
class RewardForm : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        folders.UseContent(
            harness::FixtureWithGameContent("combat", {"Assets/GameMain/Prefabs/UI/UIReward.prefab"}));
        ui = &fw->Add<framework::UIService>();
        // The helper type is set before the group is added, so the group can be made with it.
        ui->SetGroupHelperType("Moru.UGuiGroupHelper");
        ui->AddGroup("Popup");
        // GameEntry keeps these for the whole process, which is why TearDown has to clear them.
        Moru::GameEntry::SetDataTable(tables);
        Moru::GameEntry::SetUI(ui);
        // The form's row names the "Popup" group, so it must match the group added above.
        Fill<Moru::Rows::DRUIForm>(
            {combattest::Row(427, {"UIReward", "Popup", "False", "False", "True", "None", "", "None"})});
        // The three items share one name key and differ in their icon, so the icon is what tells
        // their cells apart.
        Fill<Moru::Rows::DRItem>({ItemRow(500, "Award/Item/icon_daoju_sushi"),
                                  ItemRow(501, "Award/icon_Honey"), ItemRow(502, "Award/icon_Diamond")});
        // Rows 7 and 9 name texts that get no dictionary entry, because their cells are expected
        // to show numbered keys such as <30003> and <3005>. Row 1 is expected to show its own
        // "speed" and "speedMsg".
        Fill<Moru::Rows::DRAward>(
            {combattest::Row(7, {"Diamond", "n7", "m7", "Award/icon_Diamond", "t7", "f7"}),
             combattest::Row(9, {"FoodNum", "n9", "m9", "Award/icon_Food", "t9", "f9"}),
             combattest::Row(1, {"AntWorkMoveRate", "speed", "speedMsg", "Award/icon_Move", "t1", "f1"})});
        dictionary->AddText("item", "Seeds");
        // Each text is its key in angle brackets, so an expected string shows which key the form
        // looked up.
        for (const char* key : {"30003", "40013", "3005", "40014", "speed", "speedMsg", "title"})
            dictionary->AddText(key, std::string("<") + key + ">");
        Frames(1);
    }
    void TearDown() override {
        // Cleared before the base class tears down, so GameEntry doesn't outlive the tables and
        // the service it points to.
        Moru::GameEntry::ClearAll();
        BattleTest::TearDown();
    }
    static std::string ItemRow(int id, const std::string& icon) {
        return combattest::Row(id, {"item", "msg", "0", "3", "0", "False", "0", "0", "0", "0", "", "0",
                                    "False", icon, "0", "False"});
    }
    // Returns null if the form isn't open after three frames or is of another type. Three frames
    // are well under the half second in which taps are ignored, so a tap straight after Open
    // counts as too early.
    Moru::UIReward* Open(std::shared_ptr<Moru::UIRewardData> data) {
        Moru::UIExtension::OpenUIForm(*ui, UIFormId::UIReward, data);
        Frames(3);
        return dynamic_cast<Moru::UIReward*>(Moru::UIExtension::GetUIForm(*ui, UIFormId::UIReward));
    }
    // Amounts stay strings because they may be in the big-number form, such as "12_1". A repeated
    // id keeps its last amount.
    static std::shared_ptr<Moru::UIRewardData>
    Items(std::initializer_list<std::pair<int, const char*>> items) {
        auto data = std::make_shared<Moru::UIRewardData>();
        for (const auto& [id, amount] : items)
            data->itemDic.insert_or_assign(id, std::string(amount));
        return data;
    }
    static std::shared_ptr<Moru::UIRewardData>
    Awards(std::initializer_list<std::pair<int, const char*>> awards) {
        auto data = std::make_shared<Moru::UIRewardData>();
        for (const auto& [id, amount] : awards)
            data->awardDic.insert_or_assign(id, std::string(amount));
        return data;
    }
    static float Height(engine::GameObject* go) { return go->Get<engine::RectTransform>()->rect().height; }
    // Calls the button's handler directly, so a tap reaches the form's code even when the form has
    // already closed.
    static void TapBackground(Moru::UIReward* form) {
        form->gameObject()->FindChild("BG")->Get<engine::Button>()->OnClick().Invoke();
    }
    void Seconds(float s) { runtime->RunGameSeconds(s, harness::kStep); }
    framework::UIService* ui = nullptr;
};

TEST_F(RewardForm, OneCellPerItemTapsWaitHalfASecondAndTheReportFollowsTheFlyByHalfASecond) {
    auto target = engine::GameObject::Create("Target");
    auto data = Items({{500, "3"}, {501, "12_1"}});
    // Having a target is what delays the report; without one it comes at the tap.
    data->FlyTaget = target->transform();
    auto* form = Open(data);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->itemLst.size(), 2u);
    EXPECT_EQ(form->itemLst[0]->NumStr, "x3");
    EXPECT_EQ(form->itemLst[0]->NameStr, "Seeds");
    EXPECT_EQ(form->itemLst[0]->IconName, "Award/Item/icon_daoju_sushi");
    EXPECT_EQ(form->itemLst[1]->NumStr, "x" + Moru::IdleNum(std::string("12_1")).ToString())
        << "a big number reads short";
    // Taken before the close, so it stays tied to this opening when the form is opened again
    // below.
    const platform::Task<void> done = form->Completion();
    TapBackground(form);
    EXPECT_FALSE(form->isClose) << "too early";
    // Together with the frames run by Open, this puts the next tap past the delay.
    Seconds(Moru::UIReward::TouchDelay);
    TapBackground(form);
    EXPECT_TRUE(form->isClose);
    // Stops 0.1 s short of the gap; the 0.15 s that follow end 0.05 s past it, so the report is
    // pinned between the two.
    Seconds(Moru::UIReward::FlyGap - 0.1f);
    EXPECT_FALSE(done.IsCompleted()) << "the icons fly first";
    Seconds(0.15f);
    EXPECT_TRUE(done.IsSucceeded());

    // The next opening has its own report, and the cells follow the count.
    auto* again = Open(Items({{502, "1"}}));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Completion().IsCompleted());
    // The first opening had two cells, so the spare one must be gone from the list.
    EXPECT_EQ(again->itemLst.size(), 1u);
    Seconds(Moru::UIReward::TouchDelay + 0.05f);
    TapBackground(again);
    EXPECT_TRUE(again->Completion().IsSucceeded()) << "no target: at once";
}

TEST_F(RewardForm, NothingToShowReportsAtOnce) {
    auto* form = Open(std::make_shared<Moru::UIRewardData>());
    ASSERT_NE(form, nullptr);
    // No tap was made: with nothing to show, the form closes itself during the frames that Open
    // runs.
    EXPECT_TRUE(form->Completion().IsSucceeded());
    EXPECT_TRUE(form->isClose);
}

TEST_F(RewardForm, AwardsComeFirstAndEachAwardSpeaksThroughItsOwnRow) {
    auto data = Awards({{1, "2"}, {9, "1.5_2"}});
    // Two awards and three items make five cells: awards in 0 and 1, items from 2 to 4.
    for (int id : {500, 501, 502})
        data->itemDic.insert_or_assign(id, "1");
    auto* form = Open(data);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->itemLst.size(), 5u);
    struct Case {
        size_t cell;
        const char *num, *name, *msg, *icon;
    };
    // The amount "1.5_2" is shown as x1.5M. Awards repeat the amount in their message.
    for (const Case& c : {Case{0, "x2", "<speed>", "<speedMsg> x2", "Award/icon_Move"},
                          Case{1, "x1.5M", "<3005>", "<40014> x1.5M", "Award/icon_Food"},
                          Case{2, "x1", "Seeds", nullptr, "Award/Item/icon_daoju_sushi"},
                          Case{4, "x1", "Seeds", nullptr, "Award/icon_Diamond"}}) {
        const Moru::UITreasureReward& cell = *form->itemLst[c.cell];
        EXPECT_EQ(cell.NumStr, c.num) << c.cell;
        EXPECT_EQ(cell.NameStr, c.name) << c.cell;
        // The item cases carry no message to compare, and a null must not reach the string
        // comparison.
        if (c.msg) {
            EXPECT_EQ(cell.MsgStr, c.msg) << c.cell;
        }
        EXPECT_EQ(cell.IconName, c.icon) << c.cell;
    }
    // A cell tap shows that cell in the info panel; a tap on the panel hides it.
    form->itemLst[1]->gameObject()->Get<engine::Button>()->OnClick().Invoke();
    engine::GameObject* panel = form->gameObject()->FindChild("RewardInfoPanel");
    ASSERT_NE(panel, nullptr);
    // Cell 1 is the food award, so the panel must show that cell's name and message, not those of
    // the first cell.
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(panel->FindChild("NameTxt")->Get<engine::Text>()->text(), "<3005>");
    EXPECT_EQ(panel->FindChild("Msg/Txt")->Get<engine::Text>()->text(), "<40014> x1.5M");
    panel->Get<engine::Button>()->OnClick().Invoke();
    EXPECT_FALSE(panel->IsActiveSelf());

    // A reused cell takes the new award's own texts.
    Seconds(Moru::UIReward::TouchDelay);
    // The first form has to close, and a second has to pass, before the next opening can take over
    // its cells.
    TapBackground(form);
    Seconds(1.f);
    auto* again = Open(Awards({{7, "5"}}));
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->itemLst.size(), 1u);
    // Cell 0 showed <speed> in the first opening; a leftover name or message would show up here.
    EXPECT_EQ(again->itemLst[0]->NameStr, "<30003>");
    EXPECT_EQ(again->itemLst[0]->MsgStr, "<40013> x5");
}

TEST_F(RewardForm, FourRowsOfThreeFitAndEveryStartedRowPastThemGrowsTheGrid) {
    struct Case {
        int cells, extraRows;
    };
    // Twelve cells fill four rows and fit. Thirteen and fifteen both need a fifth row, which adds
    // 230, and sixteen need a sixth, which adds 460.
    for (const Case& c : {Case{12, 0}, Case{13, 1}, Case{15, 1}, Case{16, 2}}) {
        auto data = std::make_shared<Moru::UIRewardData>();
        for (int i = 0; i < c.cells; ++i)
            data->awardDic.insert_or_assign(100 + i, "1");
        auto* form = Open(data);
        ASSERT_NE(form, nullptr);
        engine::GameObject* grid = form->gameObject()->FindChild("BG/Mask/Grid01");
        // Measured against the parent's height, so the test doesn't depend on the size set in the
        // prefab.
        EXPECT_FLOAT_EQ(Height(grid), Height(grid->parent()) + 230.f * float(c.extraRows)) << c.cells;
        EXPECT_EQ(form->itemLst[0]->IconName, "") << "award rows 100 on are missing: an empty cell";
        // Each case closes its form, so the next one starts from a fresh opening.
        Seconds(Moru::UIReward::TouchDelay);
        TapBackground(form);
        Seconds(1.f);
    }
}

TEST_F(RewardForm, PagesTurnOnTapsSkipEmptyOnesAndTheCloseActionRunsOnce) {
    // The reward maps are keyed by these shared pointers, so one object of each kind serves all
    // the cases.
    auto fragment = std::make_shared<Moru::SaveAntFragmentInfo>();
    auto hero = std::make_shared<Moru::SaveSpecialAntInfo>();
    struct Case {
        bool items, fragments, heroes;
        // One tap per filled page, as the last page's tap closes the form. With no pages it is 0,
        // because the form closes by itself.
        int taps; // taps until closed
    };
    for (const Case& c : {Case{true, true, true, 3}, Case{false, true, true, 2}, Case{true, false, true, 2},
                          Case{false, false, true, 1}, Case{false, false, false, 0}}) {
        auto data = c.items ? Items({{500, "1"}}) : std::make_shared<Moru::UIRewardData>();
        if (c.fragments) data->antFragmentDic.insert_or_assign(fragment, 1);
        if (c.heroes) data->antInfoLst.insert_or_assign(hero, 1);
        int closed = 0;
        // The action refers to a variable of this loop pass, so it must have run before the pass
        // ends; the checks below make sure that it has run once.
        data->closeAct = [&closed] { ++closed; };
        auto* form = Open(data);
        ASSERT_NE(form, nullptr);
        // Failure messages carry the case as three digits, such as 101 for items and heroes
        // without fragments.
        const std::string at =
            std::to_string(c.items) + std::to_string(c.fragments) + std::to_string(c.heroes);
        TapBackground(form);
        // The form is already closed only in the case without pages; in the others this early tap
        // must be ignored.
        EXPECT_EQ(form->isClose, c.taps == 0) << at << ": taps wait half a second";
        Seconds(Moru::UIReward::TouchDelay);
        // The taps follow one another without a pause, so the half-second wait applies once per
        // opening and not to each page.
        for (int tap = 0; tap < c.taps; ++tap) {
            EXPECT_EQ(closed, 0) << at;
            // With fragments and heroes but no items, the form starts on page 2, the first tap
            // turns to page 3 and the second closes it.
            const char* grid = form->gridIndex == 1   ? "BG/Mask/Grid01"
                               : form->gridIndex == 2 ? "BG/Mask/Grid02"
                                                      : "BG/Mask/Grid03";
            EXPECT_TRUE(form->gameObject()->FindChild(grid)->IsActiveSelf())
                << at << " page " << form->gridIndex;
            TapBackground(form);
        }
        EXPECT_TRUE(form->isClose) << at;
        EXPECT_EQ(closed, 1) << at;
        EXPECT_TRUE(form->Completion().IsSucceeded()) << at;
        TapBackground(form);
        EXPECT_EQ(closed, 1) << at << ": a second close does nothing";
        // The list sizes are checked only for the kinds this case filled.
        if (c.fragments) {
            EXPECT_EQ(form->fragmentLst.size(), 1u) << at;
        }
        if (c.heroes) {
            EXPECT_EQ(form->antLst.size(), 1u) << at;
        }
        Seconds(1.f);
    }
}

TEST_F(RewardForm, WithAFlyTargetTheCloseActionWaitsForTheFlyAndATitleKeyReplacesThePicture) {
    auto target = engine::GameObject::Create("Target");
    auto data = Items({{500, "3"}});
    data->FlyTaget = target->transform();
    data->titleKey = "title";
    int closed = 0;
    data->closeAct = [&closed] { ++closed; };
    auto* form = Open(data);
    ASSERT_NE(form, nullptr);
    // The title text and the picture exclude each other, so both are checked.
    EXPECT_FALSE(form->gameObject()->FindChild("BG/Image")->IsActiveSelf());
    engine::GameObject* title = form->gameObject()->FindChild("BG/TitleText");
    EXPECT_TRUE(title->IsActiveSelf());
    EXPECT_EQ(title->Get<engine::Text>()->text(), "<title>");
    Seconds(Moru::UIReward::TouchDelay);
    TapBackground(form);
    // The second tap falls while the icons are flying. It must neither run the close action early
    // nor queue it twice, so closed goes from 0 to 1 after the gap.
    TapBackground(form);
    EXPECT_EQ(closed, 0) << "the icons fly first";
    Seconds(Moru::UIReward::FlyGap + 0.05f);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(form->Completion().IsSucceeded());

    Seconds(1.f);
    // The same form without a title key must bring the picture back, so no title state may carry
    // over from the opening before.
    auto* plain = Open(Items({{500, "1"}}));
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->gameObject()->FindChild("BG/Image")->IsActiveSelf()) << "no title key: the picture";
    EXPECT_FALSE(plain->gameObject()->FindChild("BG/TitleText")->IsActiveSelf());
}

} // namespace
} // namespace metatest
