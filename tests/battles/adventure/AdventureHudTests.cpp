// The adventure HUD (501) and the run's record (503) over a run.
#include <gtest/gtest.h>

#include "battles/adventure/AdventureTestSupport.h"
#include "battles/adventure/UIAdventureForms.h"
#include "battles/occupy/OccupyCommon.h"
#include "core/GameDataUtils.h"
#include "engine/Time.h"
#include "engine/ui/Controls.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "heroes/lineup/UISpecialAntFightArrange.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"

namespace adventuretest {
namespace {

using Moru::UIAdventureFight;
using Moru::UIAdventureRecord;
using Moru::UIFormId;

// Runs the HUD and the record form through the real form manager, on their game prefabs. SetUp
// prepares a level 1 run with one hero in the line-up; StartRun then opens the HUD, and fired
// pause events or taps drive it. The tests read back the HUD's clock, the texts and the run's
// state. The record form stops the global time scale, which ties the two forms together and has to
// be undone after each test.
class AdventureHud : public AdventureTest {
protected:
    void SetUp() override {
        AdventureTest::SetUp();
        folders.UseContent(harness::FixtureWithGameContent(
            "combat", {"Assets/GameMain/Prefabs/UI/UIAdventureFight.prefab",
                       "Assets/GameMain/Prefabs/UI/UIAdventureRecord.prefab"}));
        Fill<Moru::Rows::DRUIForm>({
            combattest::Row(503,
                            {"UIAdventureRecord", "Popup", "False", "False", "True", "None", "", "None"}),
        });
        dictionary->AddText("99200", "Level {0}/{1}");
        // The run opens its HUD through the form manager.
        engine::GameObject::Create("UI")->AddComponent<Moru::GameUIMgr>();
        Roster(RareShort, 100);
        adventure->level = 1;
        adventure->arrangeInfoDic[1] = RareShort;
    }
    void TearDown() override {
        // The time scale is global: a test that fails while the record is open would leave it at 0
        // and stop game time for the tests after it.
        engine::Time::timeScale = 1.f;
        AdventureTest::TearDown();
    }
    template <class T> T* Form(UIFormId id) const {
        return dynamic_cast<T*>(Moru::UIExtension::GetUIForm(*ui, id));
    }
    UIAdventureFight* Hud() const { return Form<UIAdventureFight>(UIFormId::UIAdventureFight); }
    static bool Shown(framework::UIFormLogic* form, const char* path) {
        return form->gameObject()->FindChild(path)->IsActiveSelf();
    }
    static std::string TextAt(framework::UIFormLogic* form, const char* path) {
        return form->gameObject()->FindChild(path)->Get<engine::Text>()->text();
    }
    // Invokes the click listeners directly, with no pointer involved, so it does not show that the
    // button can be reached on screen.
    static void Tap(framework::UIFormLogic* form, const char* path) {
        form->gameObject()->FindChild(path)->Get<engine::Button>()->OnClick().Invoke();
    }
    // State 2 sets the HUD's clock going and 0 stops it. The event is handled at once, so the
    // caller can check the HUD on the next line.
    static void PauseContinue(int state) {
        Moru::FireEventNow<Moru::FightPauseContinueEventArgs>(nullptr, state);
    }
    // The full 180 s go through a formatter, so the tests need not spell out how the clock is
    // written.
    static std::string Full() { return Moru::GameDataUtils::GetDownTimeStr(int64_t(180), ""); }
};

TEST_F(AdventureHud, LevelOneWaitsForThePanelThenTheClockRunsOutIntoADefeat) {
    StartRun();
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(TextAt(hud, "LevelData/LvTxt"), "Level 1/20");
    EXPECT_TRUE(Shown(hud, "UISpecialAntArrange")) << "the line-up panel";
    EXPECT_FALSE(Shown(hud, "PauseButton"));
    EXPECT_FALSE(hud->isFight);
    EXPECT_EQ(TextAt(hud, "LevelData/TimeTxt"), Full());

    PauseContinue(2);
    EXPECT_TRUE(hud->isFight);
    EXPECT_TRUE(Shown(hud, "PauseButton"));
    Seconds(2.f);
    EXPECT_NE(TextAt(hud, "LevelData/TimeTxt"), Full());

    // A won level stops it; the next level starts it again at 180 s.
    PauseContinue(0);
    const float left = hud->curTime;
    Seconds(1.f);
    EXPECT_FLOAT_EQ(hud->curTime, left);
    // SetLevel alone restarts the clock, with no further event: back to 180 s and fighting.
    hud->SetLevel();
    EXPECT_FLOAT_EQ(hud->curTime, 180.f);
    EXPECT_TRUE(hud->isFight);

    // Skips the long wait: 0.6 s take the clock past the 0.5 s left. The text must stop at zero
    // rather than turn negative, and running out must end the run as a defeat.
    hud->curTime = 0.5f;
    Seconds(0.6f);
    EXPECT_EQ(TextAt(hud, "LevelData/TimeTxt"), "00:00:00");
    EXPECT_FALSE(hud->isFight);
    EXPECT_EQ(run->fightState(), FightState::fail) << "given up through Defeat";
}

TEST_F(AdventureHud, TheRecordFreezesTheBattleAndListsTheRunsCardsAndItems) {
    adventure->cardLst = {Offer(Moru::LevelCardAwardType::soldiers, 0).CopyToSaveCardInfo(),
                          Offer(Moru::LevelCardAwardType::soldiers, 0).CopyToSaveCardInfo()};
    // Amounts are stored as text and may have two parts, as in 2_1. The item list counts ids, not
    // amounts, so 7 of one and 2_1 of another make two views.
    adventure->rewardItemDic.insert_or_assign(412, std::optional<std::string>("7"));
    adventure->rewardItemDic.insert_or_assign(410, std::optional<std::string>("2_1"));
    StartRun();
    ASSERT_NE(Hud(), nullptr);
    Tap(Hud(), "RewardButton");
    Frames(3);
    auto* record = Form<UIAdventureRecord>(UIFormId::UIAdventureRecord);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_EQ(record->gridStrengthenLst.size(), 2u);
    record->SwitchMenu(1);
    ASSERT_EQ(record->gridRewardItemLst.size(), 2u) << "one view per id";
    EXPECT_TRUE(record->gridRewardItemLst[0]->IsActiveSelf());

    // A new run with no card hides the old views.
    adventure->cardLst.clear();
    record->SwitchMenu(0);
    // The views are kept and switched off, not destroyed, so the list still holds the two from the
    // first filling.
    for (const auto& view : record->gridStrengthenLst)
        EXPECT_FALSE(view->IsActiveSelf());
    Tap(record, "CloseButton");
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(AdventureHud, APauseWhileThePauseFormIsOpenStartsNothing) {
    StartRun();
    auto* hud = Hud();
    ASSERT_NE(hud, nullptr);
    PauseContinue(2);
    hud->QuitScene();
    EXPECT_FALSE(hud->isFight) << "the pause stops the clock";
    Frames(3);
    ASSERT_TRUE(Moru::OccupyCommon::IsOpen(UIFormId::UIPause));
    // The count of forms asked for so far. The second QuitScene must leave it unchanged, even
    // after three frames in which a late request would show.
    const size_t asked = FormNames().size();
    hud->QuitScene();
    Frames(3);
    EXPECT_EQ(FormNames().size(), asked);
}

} // namespace
} // namespace adventuretest
