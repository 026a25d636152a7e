// The personal boss on the real content: the boss scene from the enter-fight event, the
// ladybug's levels, the damage counter, the HUD's clock, the report's pay and the total
// that a fresh process reads back.
#include "battles/OccupyFormTestSupport.h"
#include "battles/boss/BossLadybugEntity.h"
#include "battles/boss/PersonBossSystem.h"
#include "battles/boss/UIBossBattle.h"
#include "battles/boss/UIBossSkillPanel.h"
#include "events/SaveEvents.h"
#include "shell/forms/FormTips.h"
#include "save/records/SaveWelfareData.h"

namespace herotest {
namespace {

using Moru::BossLadybugEntity;
using Moru::PersonBossSystem;

class PersonBoss : public OccupyForms {
protected:
    static PersonBossSystem* Fight() { return PersonBossSystem::instance(); }
    static BossLadybugEntity* Boss() {
        auto* fight = Fight();
        if (!fight || fight->GetEnemys()->empty()) return nullptr;
        return dynamic_cast<BossLadybugEntity*>(
            Moru::InsectBaseEntity::Of(fight->GetEnemys()->front().Get()));
    }
    static Moru::SaveBossBattleData& Event() { return Moru::SavePlayerMgr::Root().saveBossBattleData; }
    static int Items(int id) {
        auto item = Moru::SaveBagMgr::Instance().GetItem(id, false);
        return item ? item->Num : 0;
    }
    // Into the boss scene with a line-up of two, until the HUD shows.
    void EnterBoss() {
        Start(true);
        Owned(10201, 1, 20)->isFightLst = true;
        Owned(10301, 1, 20)->isFightLst = true;
        Moru::FightScenes::Enter(framework::EventMode::Now, this, Moru::SceneType::PersonBoss,
                                 framework::UserData(1000));
        ASSERT_TRUE(RunUntil([] { return Fight() && Boss() && Form(UIFormId::UIBossSkillPanel); }, 900))
            << "the boss scene never started its fight";
    }
};

TEST(LadybugLevels, MaxHPOfEachLevelInSinglePrecision) {
    const Moru::IdleNum base("25_2");
    EXPECT_EQ(BossLadybugEntity::LevelHP(base, 2.1f, 0), base);
    const Moru::IdleNum two = BossLadybugEntity::LevelHP(base, 2.1f, 1);
    EXPECT_EQ(two, base * 2.1f);
    EXPECT_LT(two, Moru::IdleNum("52500_1")) << "2.1 in single precision is just under";
    EXPECT_GT(two, Moru::IdleNum("52499_1"));
    EXPECT_EQ(BossLadybugEntity::LevelHP(base, 2.1f, 2), base * (2.1f * 2.1f));
}

TEST(BossReport, RewardsByLevelsCleared) {
    struct Case {
        int d, diamonds, items;
    };
    for (const Case& c : {Case{0, 1, 1}, Case{3, 4, 4}, Case{4, 5, 6}, Case{7, 8, 13}}) {
        EXPECT_EQ(Moru::UIPersonBossReport::Diamonds(c.d), c.diamonds) << c.d;
        EXPECT_EQ(Moru::UIPersonBossReport::Items(c.d), c.items) << c.d;
    }
}

TEST_F(PersonBoss, TheLadybugClearsLevelsCountsItsHitsAndComesBackStronger) {
    EnterBoss();
    BossLadybugEntity* boss = Boss();
    ASSERT_NE(boss, nullptr);
    auto& data = *boss->m_InsectBaseData;
    EXPECT_EQ(data.MaxHP(), Moru::IdleNum("25_2"));
    EXPECT_EQ(Fight()->GetFightType(), Moru::SceneType::PersonBoss);
    EXPECT_TRUE(Fight()->IsSkippable());
    const Moru::IdleNum atk = data.ATK(), def = data.DEF();
    // Keep the fight still: the heroes' own hits would blur the counts.
    for (const auto& side : {Fight()->GetAnts(), Fight()->GetEnemys()})
        for (const auto& u : *side)
            Moru::InsectBaseEntity::Of(u.Get())->DisableBehavior();

    const float rage = boss->Rage();
    boss->ApplyDamage(nullptr, Moru::IdleNum("1_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    EXPECT_FLOAT_EQ(boss->Rage(), rage + 10.f) << "a plain hit";
    boss->ApplyDamage(nullptr, Moru::IdleNum("1_2"), 0.5f, false, true, Moru::FlyHpType::soldierAttackHp);
    EXPECT_FLOAT_EQ(boss->Rage(), rage + 50.f) << "a skill hit";
    const Moru::IdleNum left = data.HP();
    boss->HpChange(Moru::IdleNum("5_2"), 1, false);
    EXPECT_EQ(data.HP(), left) << "a heal changes nothing";
    Frames(2);
    EXPECT_EQ(Fight()->Damage(), Moru::IdleNum("2_2")) << "the hits, one update late";

    // An overkill leaves 0, clears a level and pauses; hits in the pause are dropped.
    boss->ApplyDamage(nullptr, Moru::IdleNum("30_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    EXPECT_EQ(data.HP(), Moru::IdleNum::zero());
    EXPECT_TRUE(boss->isPause);
    EXPECT_EQ(boss->DamageIndex(), 1);
    boss->ApplyDamage(nullptr, Moru::IdleNum("30_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    Frames(2);
    EXPECT_EQ(Fight()->Damage(), Moru::IdleNum("32_2")) << "the whole overkill counts, the paused hit not";
    EXPECT_EQ(Fight()->DamageIndex(), 1);
    Frames(70);
    EXPECT_FALSE(boss->isPause);
    EXPECT_EQ(data.MaxHP(), Moru::IdleNum("25_2") * 2.1f);
    EXPECT_EQ(data.HP(), data.MaxHP());
    EXPECT_EQ(data.ATK(), atk * 6.1f);
    EXPECT_EQ(data.DEF(), def * 2.1f);
}

TEST_F(PersonBoss, TheClockEndsTheFightTheReportPaysAndLeavingAddsTheDamage) {
    EnterBoss();
    auto* hud = dynamic_cast<Moru::UIBossSkillPanel*>(Form(UIFormId::UIBossSkillPanel));
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(ShownAt(hud, "BossPanel"));
    const int diamonds = Items(412), speedUps = Items(100), items106 = Items(106);
    const Moru::IdleNum total = Event().totalDamage;
    {
        Heard<Moru::FightFinishEventArgs> finished(*events());
        hud->time_ = 0.5f;
        ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, 200))
            << "the report opens a second after the clock ran out";
        ASSERT_EQ(finished.Events().size(), 1u);
        EXPECT_EQ(finished.Events()[0].winCampType, Moru::CampType::Enemy);
    }
    const int d = Fight()->DamageIndex();
    const Moru::IdleNum damage = Fight()->Damage();
    EXPECT_EQ(Items(412), diamonds + Moru::UIPersonBossReport::Diamonds(d));
    EXPECT_EQ(Items(100), speedUps + Moru::UIPersonBossReport::Items(d));
    EXPECT_EQ(Items(106), items106 + Moru::UIPersonBossReport::Items(d));
    Frames(10);
    driver->Click(Form(UIFormId::UIPersonBossReport), "Close");
    ASSERT_TRUE(RunUntil([] { return !Fight(); }, 600)) << "the scene unloads";
    EXPECT_EQ(Event().totalDamage, total + damage);
    Restart();
    EXPECT_EQ(Event().totalDamage, total + damage) << "saved with the rewards";
}

TEST_F(PersonBoss, TheLastHeroFallingEndsTheFightTwoSecondsLater) {
    EnterBoss();
    platform::TransformList heroes = *Fight()->GetAnts();
    for (auto& h : heroes)
        Fight()->RemoveEntity(h.Get(), nullptr, false);
    Frames(int(1.5f / kStep));
    EXPECT_EQ(Form(UIFormId::UIPersonBossReport), nullptr);
    EXPECT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, int(1.f / kStep)));
}

TEST(BossEntry, TheChallengeButtonText) {
    EXPECT_EQ(Moru::UIBossBattle::BattleText(2, 1, "Go"), "Go(2/2)");
    EXPECT_EQ(Moru::UIBossBattle::BattleText(1, 1, "Go"), "Go(1/2)");
    EXPECT_EQ(Moru::UIBossBattle::BattleText(0, 1, "Go"), "     100 (1/1)");
    EXPECT_EQ(Moru::UIBossBattle::BattleText(0, 0, "Go"), "     100 (0/1)");
}

TEST_F(PersonBoss, TheEntryFormSpendsAFreeChallengeThenDiamondsAndRefusesWithoutEither) {
    Start(true);
    auto& event = Event();
    event.freeChallengeNum = 0;
    event.buyNum = 1;
    Moru::SaveBagMgr::Instance().AddItem(412, 99 - Items(412), false);
    auto* form = OpenForm<Moru::UIBossBattle>(UIFormId::UIBossBattle);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ShownAt(form, "BG/Button")) << "the developer button stays hidden";
    driver->Click(form, "BG/BattleBtn");
    Frames(2);
    EXPECT_TRUE(TipShows("25129")) << "an empty line-up";
    Owned(10201, 1, 20)->isFightLst = true;
    driver->Click(form, "BG/BattleBtn");
    Frames(2);
    EXPECT_TRUE(TipShows("25103")) << "99 diamonds";
    EXPECT_EQ(Items(412), 99);
    EXPECT_EQ(event.buyNum, 1);
    Moru::SaveBagMgr::Instance().AddItem(412, 51, false);
    driver->Click(form, "BG/BattleBtn");
    EXPECT_EQ(Items(412), 50);
    EXPECT_EQ(event.buyNum, 0);
    ASSERT_TRUE(RunUntil([] { return Fight() != nullptr; }, 900)) << "the boss scene loads";
}

TEST_F(PersonBoss, FromTheWarFormsEntryThroughAFreeChallengeToTheReportAndAFreshProcess) {
    Start(true);
    Owned(10201, 1, 20)->isFightLst = true;
    Owned(10301, 1, 20)->isFightLst = true;
    Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::BossActivity, false);
    Restart();
    auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
    ASSERT_NE(war, nullptr);
    Frames(3);
    EXPECT_EQ(TextAt(war, "Activity/BossActivity/GoButton/BarText"), " (3/2)") << "two free and one to buy";
    driver->Click(war, "Activity/BossActivity/GoButton");
    Moru::UIBossBattle* form = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (form = dynamic_cast<Moru::UIBossBattle*>(Form(UIFormId::UIBossBattle))); }, 200));
    Frames(3);
    EXPECT_FALSE(Event().isFirst);
    EXPECT_EQ(TextAt(form, "BG/BattleBtn/Text (TMP)"), Moru::FormTips::Text("51105") + "(2/2)");
    driver->Click(form, "BG/BattleBtn");
    EXPECT_EQ(Event().freeChallengeNum, 1);
    ASSERT_TRUE(RunUntil([] { return Fight() && Boss() && Form(UIFormId::UIBossSkillPanel); }, 900));
    auto* hud = dynamic_cast<Moru::UIBossSkillPanel*>(Form(UIFormId::UIBossSkillPanel));
    ASSERT_NE(hud, nullptr);
    const Moru::IdleNum total = Event().totalDamage;
    // The heroes fight the whole 120 s.
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, int(125.f / kStep)));
    const Moru::IdleNum damage = Fight()->Damage();
    EXPECT_GT(damage, Moru::IdleNum::zero()) << "the heroes hit the boss";
    Frames(10);
    driver->Click(Form(UIFormId::UIPersonBossReport), "Close");
    ASSERT_TRUE(RunUntil([] { return !Fight(); }, 600));
    EXPECT_EQ(Event().totalDamage, total + damage);
    Restart();
    // A saved big number keeps its leading digits.
    EXPECT_EQ(Event().totalDamage.ToString(), (total + damage).ToString());
    EXPECT_EQ(Event().freeChallengeNum, 1);
}

} // namespace
} // namespace herotest
