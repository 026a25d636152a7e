// The occupy war end to end on the real content, from the colony of a saved player with
// heroes: the war form's start, the line-up form's battle button, two levels fought out by
// the units and paid by the victory form, back to the war form, a start from the map node,
// and a fresh process reading it back.
#include "battles/OccupyFormTestSupport.h"
#include "engine/Scene.h"
#include "events/SaveEvents.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "save/records/SaveMonsterMgr.h"

namespace herotest {
namespace {

class OccupyEndToEnd : public OccupyForms {
protected:
    // The line-up form as the opener left it, once it shows.
    Moru::UISpecialAntArrangeNew* LineUpForm() {
        Moru::UISpecialAntArrangeNew* form = nullptr;
        RunUntil(
            [&] {
                return (form =
                            dynamic_cast<Moru::UISpecialAntArrangeNew*>(Form(UIFormId::UISpecialAntArrange)));
            },
            200);
        Frames(3);
        return form;
    }
    // Its battle button.
    void Battle() {
        auto* form = LineUpForm();
        ASSERT_NE(form, nullptr) << "the line-up form did not open";
        driver->Click(form, "BG/BattleButton");
    }
    // The battle runs until the units have fought it out: the enemies fall, the line-up
    // stands, and the victory form shows once its buttons are in.
    Moru::UIOccupyVictory* FightOut() {
        EXPECT_TRUE(RunUntil([&] { return Fighting(); }, 600)) << "the battle never started";
        EXPECT_TRUE(RunUntil([&] { return !Fighting(); }, 30 * 90)) << "the battle never ended";
        if (!War()) return nullptr;
        EXPECT_TRUE(War()->GetEnemys()->empty());
        EXPECT_FALSE(War()->GetAnts()->empty());
        Moru::UIOccupyVictory* form = nullptr;
        RunUntil(
            [&] { return (form = dynamic_cast<Moru::UIOccupyVictory*>(Form(UIFormId::UIOccupyVictory))); },
            300);
        Frames(40); // the buttons come in after 0.5 s
        return form;
    }
    // Minutes of the colony's offline meat production.
    static Moru::IdleNum MeatMinutes(int minutes) {
        return Moru::EquationUtility::GetOfflineMeatNum() * minutes * 60;
    }
    static int Items(int id) {
        auto item = Moru::SaveBagMgr::Instance().GetItem(id, false);
        return item ? item->Num : 0;
    }
};

TEST_F(OccupyEndToEnd, WarFormToTwoWonLevelsBackToTheWarFormThenTheMapAndAFreshProcess) {
    // The saved player: heroes owned, two in the line-up, stage 1 at level 0, a boss beaten
    // (so the colony makes meat while away).
    Start(true);
    Owned(10101)->isFightLst = true;
    Owned(10201)->isFightLst = true;
    Owned(10301);
    Moru::SaveMonsterMgr::Instance().saveData->bossFightSuccessCount = 1;
    Restart();
    Moru::Port<Moru::IRedPoints>::Install(red);
    ASSERT_EQ(Occupy().stageId, 1);
    ASSERT_EQ(Occupy().smallLevel, 0);

    auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
    ASSERT_NE(war, nullptr);
    Frames(5);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "1-1");
    driver->Click(war, "LevelWar/StartButton");
    auto* lineUp = LineUpForm();
    ASSERT_NE(lineUp, nullptr) << "the start button opens the line-up form";
    ASSERT_NE(lineUp->openData, nullptr);
    // The panel lists the stage's fifth level: one enemy hero, five melee and two ranged soldiers.
    EXPECT_EQ(lineUp->openData->enemyDataLst.size(), 8u) << "with the level's enemies";

    // Level 1 pays one speed-up and a minute of offline meat (a DirectReward).
    ASSERT_GT(Moru::EquationUtility::GetOfflineMeatNum(), Moru::IdleNum::zero());
    const int speedUps = Items(100);
    const Moru::IdleNum meat = Moru::SaveBagMgr::Instance().GetMeat();
    Battle();
    auto* victory = FightOut();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(Occupy().smallLevel, 1);
    EXPECT_EQ(Items(100), speedUps + 1) << "the level's item";
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), meat + MeatMinutes(1)) << "the level's minute of meat";

    // Next fights level 2 in the same scene.
    const Moru::OccFightSystemNew* war1 = War();
    driver->Click(victory, "BG/Button02");
    ASSERT_TRUE(RunUntil([&] { return Fighting() && War()->GetCurLevelData()->levelId == 2; }, 600));
    EXPECT_EQ(War(), war1) << "the battle scene was kept";
    const Moru::IdleNum meat2 = Moru::SaveBagMgr::Instance().GetMeat();
    victory = FightOut();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(Occupy().smallLevel, 2);
    EXPECT_EQ(Occupy().stamina, 10) << "nothing spent so far";
    EXPECT_EQ(Items(100), speedUps + 2);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat(), meat2 + MeatMinutes(2));

    // Back: saved, the scene unloads and the war form shows the next level.
    {
        Heard<Moru::SaveEventArgs> saved(*events());
        driver->Click(victory, "BG/Button01");
        EXPECT_EQ(saved.Events().size(), 1u) << "back asks for a save";
    }
    ASSERT_TRUE(RunUntil([&] { return !War() && Form(UIFormId::UIWar) != nullptr; }, 600));
    Frames(10);
    EXPECT_FALSE(SceneAsked("Level03-Occupy"));
    EXPECT_EQ(TextAt(Form(UIFormId::UIWar), "LevelWar/StartButton/Text"), "1-3");

    // From the map node instead: one stamina point.
    auto* map = OpenForm<Moru::UIOccupy>(UIFormId::UIOccupy);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(RunUntil([&] { return map->isAlreadyLoad; }, 200));
    auto* node = map->mapLst.back()->levelLst[0].Get();
    EXPECT_EQ(UiDriver::TextOf(node->gameObject()->FindChild("Lv/LvTxt")), "1-3");
    driver->Click(node->IconButton()->gameObject());
    Battle();
    EXPECT_EQ(Occupy().stamina, 9);
    victory = FightOut();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(Occupy().smallLevel, 3);
    const int paidItems = Items(100);
    const Moru::IdleNum paidMeat = Moru::SaveBagMgr::Instance().GetMeat();
    driver->Click(victory, "BG/Button01");
    ASSERT_TRUE(RunUntil([&] { return !War() && Form(UIFormId::UIWar) != nullptr; }, 600));

    // A fresh process reads progress, rewards and stamina back.
    Restart();
    EXPECT_EQ(Occupy().stageId, 1);
    EXPECT_EQ(Occupy().smallLevel, 3);
    EXPECT_EQ(Occupy().stamina, 9);
    EXPECT_EQ(Items(100), paidItems);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetMeat().ToString(), paidMeat.ToString());
}

} // namespace
} // namespace herotest
