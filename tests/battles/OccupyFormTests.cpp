// The war form on the real content: its level-war panel, the line-up request and the
// territory treasure.
#include "battles/OccupyFormTestSupport.h"

namespace herotest {
namespace {

// ---------------------------------------------------------------- war panel

class WarPanel : public OccupyForms {
protected:
    // Progress goes into the save before the form opens, because the panel loads its stage while
    // opening. maxLevel counts passed stages, so the stage in play is one more: OpenWar(3, 3)
    // means stage 4 with three levels done, and the start button reads 4-4.
    Moru::UIWar* OpenWar(int maxLevel, int smallLevel) {
        Start();
        Occupy().maxLevel = maxLevel;
        Occupy().stageId = maxLevel + 1;
        Occupy().smallLevel = smallLevel;
        auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
        Frames(5);
        return war;
    }
    // Checks all five nodes against the next level. With pulsing 4, nodes 1 to 3 show neither
    // mark, node 4 shows Current and node 5 shows Will. pulsing has to lie in 1 to 5, since the
    // node found from it is used without a null check.
    void ExpectBar(Moru::UIWar* war, int stage, int pulsing) {
        for (int k = 1; k <= 5; ++k) {
            const std::string bar = "LevelWar/BarImg/Level0" + std::to_string(k);
            EXPECT_EQ(TextAt(war, bar + "/LevelText"), std::to_string(stage) + "-" + std::to_string(k));
            EXPECT_EQ(ShownAt(war, bar + "/Current"), k == pulsing) << k;
            EXPECT_EQ(ShownAt(war, bar + "/Will"), k > pulsing) << k;
        }
        auto* current = UiDriver::Find(war, "LevelWar/BarImg/Level0" + std::to_string(pulsing) + "/Current");
        EXPECT_GT(platform::Tweens::CountTarget(current->Get<engine::Image>()), 0) << "the next level pulses";
    }
    // A missing row gives "?" instead of a null access, so a wrong id shows up as a failed sprite
    // comparison.
    static std::string HeroIcon(int id) {
        const auto* row = Moru::OccupyCommon::RowOf<Moru::Rows::DRSpecialAnt>(id);
        return row ? row->IconName04() : "?";
    }
};

TEST_F(WarPanel, ANewSaveShowsTheFirstLevelNextAndTheStagesBossIcon) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "1-1");
    ExpectBar(war, 1, 1);
    // The fifth level of stage 1 holds the enemy hero 10201.
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(war, "LevelWar/BarImg/Level05/BossBg/Boss")),
              HeroIcon(10201));
    // The whole list is compared, so a second or repeated binding made while opening would fail
    // here.
    EXPECT_EQ(red->bound, std::vector<std::string>{"war/numerical"});
}

TEST_F(WarPanel, ThreeLevelsOfStageFourPassedShowTheFourthNext) {
    auto* war = OpenWar(3, 3);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "4-4");
    ExpectBar(war, 4, 4);
}

// Level 103 alone is given insect 2, so finding that insect on the fifth node and in the request
// proves that the panel uses the stage's last level, even though no level is passed yet.
TEST_F(WarPanel, AStageOfThreeLevelsTakesItsThirdAndLoadsOnceUntilAStageIsPassed) {
    // Both files are written before OpenWar; the panel has loaded its stage by the time that call
    // returns.
    WriteStage(1, {101, 102, 103});
    WriteLevel(103, {{"bossInsectDataLst", {Enemy(2, 9)}}});
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    const auto* nest = Moru::OccupyCommon::RowOf<Moru::Rows::DRInsectNest>(2);
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(UiDriver::SpriteOf(UiDriver::Find(war, "LevelWar/BarImg/Level05/BossBg/Boss")),
              nest->IconName01());
    // The bar keeps its five labels even when the stage has three levels.
    EXPECT_EQ(TextAt(war, "LevelWar/BarImg/Level05/LevelText"), "1-5");
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->enemyDataLst.size(), 1u);
    EXPECT_EQ(request->enemyDataLst[0]->EntityId(), nest->EntityID());

    // Another enable within the stage loads nothing; a passed stage loads the next.
    auto* panel = war->levelWar.Get();
    // Switching the object off and on runs the panel's enable step again without closing the form.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(panel->stageLoads, 1);
    // The test changes maxLevel and leaves stageId at 1, so the 2-1 label below shows that the
    // panel works from the passed count plus one.
    Occupy().maxLevel = 1;
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(panel->stageLoads, 2);
    EXPECT_EQ(TextAt(war, "LevelWar/BarImg/Level01/LevelText"), "2-1");
}

// Calls SetBossIcon directly on hand-built levels, one row per rule. An unknown id does not fall
// through to the next group: with boss 999999 and the valid hero 10201 the old sprite stays and
// the error is logged.
TEST_F(WarPanel, TheLevelIconTakesTheBossThenTheHeroThenTheFirstSoldier) {
    Start();
    auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    const std::string nest = Moru::OccupyCommon::RowOf<Moru::Rows::DRInsectNest>(2)->IconName01();
    auto boss = [](int id) {
        Moru::BossInsectData b;
        b.Id = id;
        return b;
    };
    auto hero = [](int id) {
        Moru::SpecialAntData h;
        h.Id = id;
        return h;
    };
    auto soldier = [](Moru::AntType kind) {
        Moru::SoldierData s;
        s.antType = kind;
        return s;
    };
    struct Case {
        const char* name;
        std::vector<Moru::BossInsectData> bosses;
        std::vector<Moru::SpecialAntData> heroes;
        std::vector<Moru::SoldierData> soldiers;
        std::string icon; // "" keeps the earlier icon
        // Null means that the row makes no demand on the log.
        const char* logged;
    };
    const Case cases[] = {
        {"boss before hero", {boss(2)}, {hero(10201)}, {}, nest, nullptr},
        {"hero", {}, {hero(10201)}, {soldier(Moru::AntType::Remote)}, HeroIcon(10201), nullptr},
        {"ranged soldier first",
         {},
         {},
         {soldier(Moru::AntType::Remote), soldier(Moru::AntType::Short)},
         "Occupy/Insect/icon_yuanchengbingyi_2",
         nullptr},
        {"melee soldier first",
         {},
         {},
         {soldier(Moru::AntType::Short), soldier(Moru::AntType::Remote)},
         "Occupy/Insect/icon_jinchengbingyi_2",
         nullptr},
        {"no enemies", {}, {}, {}, "", nullptr},
        {"unknown boss", {boss(999999)}, {hero(10201)}, {}, "", "怪物不存在,levelData.levelName:L"},
        {"unknown hero", {}, {hero(999999)}, {}, "", "特异蚂蚁不存在,levelName:L ,id:999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Moru::LevelData level;
        level.levelName = "L";
        level.bossInsectDataLst = c.bosses;
        level.specialAntDataLst = c.heroes;
        level.soldierDataLst = c.soldiers;
        // Each case starts from a known sprite, so an icon left by the previous case cannot pass
        // for the expected one.
        image->SetSpriteName("before");
        Moru::OccupyCommon::SetBossIcon(level, image);
        EXPECT_EQ(UiDriver::SpriteOf(image->gameObject()), c.icon.empty() ? "before" : c.icon);
        // The log is not cleared between cases. The two expected messages differ, so one cannot
        // stand in for the other.
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged));
        }
    }
}

// The list has one slot per enemy: the hero, two ranged soldiers and one melee soldier make four.
// Soldiers of one kind share a record, so the test compares pointers as well as entity ids.
TEST_F(WarPanel, TheRequestListsSoldiersInTwoSharedRecordsAndTheCallbackChecksHeroes) {
    WriteLevel(105, {{"specialAntDataLst", {Enemy(10201, 9)}},
                     {"soldierDataLst", {Soldier(1, "5_0"), Soldier(1, "7_0"), Soldier(2, "3_0")}}});
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    auto request = LastRequest();
    ASSERT_NE(request, nullptr);
    ASSERT_EQ(request->enemyDataLst.size(), 4u);
    const auto& e = request->enemyDataLst;
    EXPECT_EQ(e[1]->EntityId(), 1021);
    EXPECT_EQ(e[2], e[1]) << "one shared ranged record, once per soldier";
    EXPECT_EQ(e[3]->EntityId(), 1020);
    // Rebuilds a soldier's power from its attack. Defence 1_0 and health 10_0 have to match what
    // the Soldier helper writes into the level, or the sums below no longer agree.
    auto ce = [](const char* atk) {
        return Moru::EquationUtility::GetCE(Moru::IdleNum(std::string(atk)),
                                            Moru::IdleNum(std::string("1_0")),
                                            Moru::IdleNum(std::string("10_0")));
    };
    // A shared record carries the power of all soldiers of its kind: attacks 5_0 and 7_0 add up in
    // the ranged one, while the melee one holds the single 3_0.
    EXPECT_EQ(e[1]->m_CE, ce("5_0") + ce("7_0"));
    EXPECT_EQ(e[3]->m_CE, ce("3_0"));
    EXPECT_EQ(request->enemyCE, e[0]->m_CE) << "soldiers stay out of the enemy total";

    // No heroes, then none in the line-up, then the battle.
    request->callBack(1);
    Frames(2);
    EXPECT_TRUE(TipShows("25128"));
    LineUp(0);
    request->callBack(1);
    Frames(2);
    EXPECT_TRUE(TipShows("25129"));
    // A refused start leaves the form open, so the player can still go and change the line-up.
    EXPECT_NE(Form(UIFormId::UIWar), nullptr);
    const int stamina = Occupy().stamina;
    // Setting this flag on one owned hero is enough to get past the line-up check.
    Owned(10302)->isFightLst = true;
    {
        Heard<Moru::EnterFightEventArgs> entered(*events());
        // No frame runs between this call and the checks below, so closing the form, asking for
        // the scene and raising the event all have to happen inside the callback.
        request->callBack(1);
        EXPECT_EQ(Form(UIFormId::UIWar), nullptr) << "closed at once";
        EXPECT_TRUE(Loading("Level03-Occupy")) << "the battle scene loads in that frame";
        ASSERT_EQ(entered.Events().size(), 1u);
        EXPECT_EQ(entered.Events()[0].sceneType, Moru::SceneType::Occupy);
    }
    EXPECT_EQ(Occupy().stamina, stamina) << "no stamina from the war panel";
}

// The label comes from the saved progress, so it still reads 1-1 when the stage file is gone. The
// tap has to end in a log line and no request.
TEST_F(WarPanel, StartWithNothingLoadedDoesNothing) {
    std::filesystem::remove(content->Root() + "/Assets/GameMain/LevelData/Stage1.asset");
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    EXPECT_EQ(TextAt(war, "LevelWar/StartButton/Text"), "1-1");
    Tap(war, "LevelWar/StartButton");
    Frames(3);
    EXPECT_EQ(LastRequest(), nullptr);
    EXPECT_TRUE(log->Contains("has no level to fight"));
}

TEST_F(WarPanel, TheTreasurePaysOnceEveryTwoHours) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    auto* chest = UiDriver::Find(war, "Treasure/Icon");
    EXPECT_GT(platform::Tweens::CountTarget(chest->transform()), 0) << "a ready chest wobbles";
    EXPECT_FALSE(ShownAt(war, "Treasure/timeTxt"));
    // Taken before the tap, so the finish time is expected 7200 seconds later; the tolerance of
    // one second covers the frames in between.
    const double now = Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    auto& bag = Moru::SaveBagMgr::Instance();
    // Holds the count of each item before the claim, with 0 for one the bag lacks. A rewarded id
    // outside this list would also compare against 0, so the list has to cover rewards the bag may
    // already hold.
    std::map<int, int> before;
    for (int id : {100, 101, 102, 105, 106, 107, 1, 2})
        before[id] = bag.GetItem(id, false) ? bag.GetItem(id, false)->Num : 0;
    {
        Heard<Moru::OccupyOfflineEventArgs> claimed(*events());
        Tap(war, "Treasure/Icon");
        Frames(3);
        EXPECT_EQ(claimed.Events().size(), 1u);
    }
    EXPECT_NEAR(Occupy().tsFinishTime, now + 7200, 1.0);
    EXPECT_EQ(Occupy().offlineCount, 1);
    auto reward = OpeningsOf("UIReward");
    ASSERT_EQ(reward.size(), 1u);
    const auto& items = (*std::any_cast<std::shared_ptr<Moru::UIRewardData>>(&reward[0].data))->itemDic;
    EXPECT_EQ(items.size(), 3u);
    // The reward form gets its counts as text. Each is turned back into a number and compared with
    // what the bag really gained.
    for (const auto& [id, count] : items)
        EXPECT_EQ(bag.GetItem(id, false)->Num - before[id], std::stoi(count)) << id;
    EXPECT_TRUE(ShownAt(war, "Treasure/timeTxt"));
    EXPECT_EQ(platform::Tweens::CountTarget(chest->transform()), 0);
    EXPECT_EQ(TextAt(war, "Treasure/timeTxt"), "02:00:00");

    Tap(war, "Treasure/Icon");
    Frames(3);
    EXPECT_EQ(Occupy().offlineCount, 1) << "a second tap within two hours does nothing";
    EXPECT_EQ(OpeningsOf("UIReward").size(), 1u);

    // One second more than the 7200 of the wait, so the deadline has passed when the next frames
    // check it.
    engine::WallClock::Advance(7201);
    Frames(3);
    EXPECT_FALSE(ShownAt(war, "Treasure/timeTxt"));
    EXPECT_GT(platform::Tweens::CountTarget(chest->transform()), 0) << "ready again";
    EXPECT_GE(red->checkWar, 2);
}

// Exactly one opening is expected for one tap, which also catches a click handler bound twice.
TEST_F(WarPanel, NumericalButtonOpensThePassForm) {
    auto* war = OpenWar(0, 0);
    ASSERT_NE(war, nullptr);
    Tap(war, "NumericalBtn");
    Frames(3);
    EXPECT_EQ(OpeningsOf("UINumerical").size(), 1u);
}

} // namespace
} // namespace herotest
