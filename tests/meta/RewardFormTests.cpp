// The reward form (427) and its cells: one cell per item, taps after half a second, and
// one report per opening, half a second after the icons fly when there is a target.
#include <gtest/gtest.h>

#include <memory>

#include "battles/BattleTestSupport.h"
#include "engine/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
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

class RewardForm : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        folders.UseContent(
            harness::FixtureWithGameContent("combat", {"Assets/GameMain/Prefabs/UI/UIReward.prefab"}));
        ui = &fw->Add<framework::UIService>();
        ui->SetGroupHelperType("Moru.UGuiGroupHelper");
        ui->AddGroup("Popup");
        Moru::GameEntry::SetDataTable(tables);
        Moru::GameEntry::SetUI(ui);
        Fill<Moru::Rows::DRUIForm>(
            {combattest::Row(427, {"UIReward", "Popup", "False", "False", "True", "None", "", "None"})});
        Fill<Moru::Rows::DRItem>({ItemRow(500, "Award/Item/icon_daoju_sushi"),
                                  ItemRow(501, "Award/icon_Honey"), ItemRow(502, "Award/icon_Diamond")});
        dictionary->AddText("item", "Seeds");
        Frames(1);
    }
    void TearDown() override {
        Moru::GameEntry::ClearAll();
        BattleTest::TearDown();
    }
    static std::string ItemRow(int id, const std::string& icon) {
        return combattest::Row(id, {"item", "msg", "0", "3", "0", "False", "0", "0", "0", "0", "", "0",
                                    "False", icon, "0", "False"});
    }
    Moru::UIReward* Open(std::shared_ptr<Moru::UIRewardData> data) {
        Moru::UIExtension::OpenUIForm(*ui, UIFormId::UIReward, data);
        Frames(3);
        return dynamic_cast<Moru::UIReward*>(Moru::UIExtension::GetUIForm(*ui, UIFormId::UIReward));
    }
    static std::shared_ptr<Moru::UIRewardData>
    Items(std::initializer_list<std::pair<int, const char*>> items) {
        auto data = std::make_shared<Moru::UIRewardData>();
        for (const auto& [id, amount] : items)
            data->itemDic.insert_or_assign(id, std::string(amount));
        return data;
    }
    static void TapBackground(Moru::UIReward* form) {
        form->gameObject()->FindChild("BG")->Get<engine::Button>()->OnClick().Invoke();
    }
    void Seconds(float s) { runtime->RunGameSeconds(s, harness::kStep); }
    framework::UIService* ui = nullptr;
};

TEST_F(RewardForm, OneCellPerItemTapsWaitHalfASecondAndTheReportFollowsTheFlyByHalfASecond) {
    auto target = engine::GameObject::Create("Target");
    auto data = Items({{500, "3"}, {501, "12_1"}});
    data->FlyTaget = target->transform();
    auto* form = Open(data);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->itemLst.size(), 2u);
    EXPECT_EQ(form->itemLst[0]->NumStr, "x3");
    EXPECT_EQ(form->itemLst[0]->NameStr, "Seeds");
    EXPECT_EQ(form->itemLst[0]->IconName, "Award/Item/icon_daoju_sushi");
    EXPECT_EQ(form->itemLst[1]->NumStr, "x" + Moru::IdleNum(std::string("12_1")).ToString())
        << "a big number reads short";
    const platform::Task<void> done = form->Completion();
    TapBackground(form);
    EXPECT_FALSE(form->isClose) << "too early";
    Seconds(Moru::UIReward::TouchDelay);
    TapBackground(form);
    EXPECT_TRUE(form->isClose);
    Seconds(Moru::UIReward::FlyGap - 0.1f);
    EXPECT_FALSE(done.IsCompleted()) << "the icons fly first";
    Seconds(0.15f);
    EXPECT_TRUE(done.IsSucceeded());

    // The next opening has its own report, and the cells follow the count.
    auto* again = Open(Items({{502, "1"}}));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Completion().IsCompleted());
    EXPECT_EQ(again->itemLst.size(), 1u);
    Seconds(Moru::UIReward::TouchDelay + 0.05f);
    TapBackground(again);
    EXPECT_TRUE(again->Completion().IsSucceeded()) << "no target: at once";
}

TEST_F(RewardForm, NothingToShowReportsAtOnce) {
    auto* form = Open(std::make_shared<Moru::UIRewardData>());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Completion().IsSucceeded());
    EXPECT_TRUE(form->isClose);
}

} // namespace
} // namespace metatest
