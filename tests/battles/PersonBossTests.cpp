// The personal boss on the real content: the boss scene from the enter-fight event, the
// ladybug's levels, the damage counter, the HUD's clock, the report's pay and the total
// that a fresh process reads back.
#include <glm/geometric.hpp>

#include "battles/OccupyFormTestSupport.h"
#include "battles/boss/BossAccountPanel.h"
#include "battles/boss/BossLadybugEntity.h"
#include "battles/boss/PersonBossSystem.h"
#include "battles/boss/UIBossBattle.h"
#include "battles/boss/UIBossSkillPanel.h"
#include "events/FireEvent.h"
#include "events/SaveEvents.h"
#include "shell/forms/FormTips.h"
#include "save/records/SaveWelfareData.h"

namespace herotest {
namespace {

using Moru::BossLadybugEntity;
using Moru::PersonBossSystem;

// Plays the personal boss fight from the enter event to the saved total. EnterBoss starts the
// game, lines up two heroes and waits until the fight, the ladybug and the HUD all exist. Tests
// then hit the boss directly, shorten the HUD's clock or remove the heroes, and follow the fight
// through the report to the unloaded scene. The static helpers look things up on each call instead
// of keeping pointers, because scene changes and restarts replace what they return.
class PersonBoss : public OccupyForms {
protected:
    static PersonBossSystem* Fight() { return PersonBossSystem::instance(); }
    static BossLadybugEntity* Boss() {
        // Null without a fight, without enemies, or when the first enemy is not the ladybug. This
        // lets RunUntil poll it while the scene is still loading.
        auto* fight = Fight();
        if (!fight || fight->GetEnemys()->empty()) return nullptr;
        return dynamic_cast<BossLadybugEntity*>(
            Moru::InsectBaseEntity::Of(fight->GetEnemys()->front().Get()));
    }
    // A reference into the save root. Changes through it are changes to the save, and after a
    // Restart it has to be fetched again.
    static Moru::SaveBossBattleData& Event() { return Moru::SavePlayerMgr::Root().saveBossBattleData; }
    static int Items(int id) {
        // An item the bag does not hold counts as 0, so callers can compare amounts before and
        // after without a null check.
        auto item = Moru::SaveBagMgr::Instance().GetItem(id, false);
        return item ? item->Num : 0;
    }
    // Into the boss scene with a line-up of two, until the HUD shows.
    void EnterBoss() {
        Start(true);
        // The way in is the boss entry, which marks the record as used: a record still
        // new has its quota and damage set up afresh at the next start.
        Event().isFirst = false;
        // The heroes must be marked for the fight before the enter event is fired, because the
        // boss scene takes its line-up from these marks.
        Owned(10201, 1, 20)->isFightLst = true;
        Owned(10301, 1, 20)->isFightLst = true;
        Moru::FightScenes::Enter(framework::EventMode::Now, this, Moru::SceneType::PersonBoss,
                                 framework::UserData(1000));
        // The order of the conditions matters little, but all three are needed: tests use the
        // fight, the boss and the HUD right after this call. The ASSERT leaves only this helper,
        // so tests check the pointers they need again.
        ASSERT_TRUE(RunUntil([] { return Fight() && Boss() && Form(UIFormId::UIBossSkillPanel); }, 900))
            << "the boss scene never started its fight";
    }
};

TEST(LadybugLevels, MaxHPOfEachLevelInSinglePrecision) {
    const Moru::IdleNum base("25_2");
    EXPECT_EQ(BossLadybugEntity::LevelHP(base, 2.1f, 0), base);
    const Moru::IdleNum two = BossLadybugEntity::LevelHP(base, 2.1f, 1);
    EXPECT_EQ(two, base * 2.1f);
    // One step after the underscore is a factor of 1000, so 25_2 times an exact 2.1 would be
    // 52.5_2, which is 52500_1. The float 2.1 is about 2.0999999, so the product falls just short
    // of that while staying above 52499_1.
    EXPECT_LT(two, Moru::IdleNum("52500_1")) << "2.1 in single precision is just under";
    EXPECT_GT(two, Moru::IdleNum("52499_1"));
    // Each level multiplies by the rate once more. The expected factor is also squared in single
    // precision, so that both sides round alike.
    EXPECT_EQ(BossLadybugEntity::LevelHP(base, 2.1f, 2), base * (2.1f * 2.1f));
}

TEST(BossReport, RewardsByLevelsCleared) {
    struct Case {
        int d, diamonds, items;
    };
    // In these cases diamonds are one more than the levels cleared. Items keep pace up to 3 levels
    // and then pull ahead: 6 against 5 diamonds at 4 levels, 13 against 8 at 7.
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
    // Read before the first level is cleared, since the growth at the end is measured against
    // these starting values.
    const Moru::IdleNum atk = data.ATK(), def = data.DEF();
    // Keep the fight still: the heroes' own hits would blur the counts.
    for (const auto& side : {Fight()->GetAnts(), Fight()->GetEnemys()})
        for (const auto& u : *side)
            Moru::InsectBaseEntity::Of(u.Get())->DisableBehavior();

    // Both rage checks count from this one value: the plain hit adds 10 and the skill hit another
    // 40, which makes 50. The two calls differ only in the fifth argument.
    const float rage = boss->Rage();
    boss->ApplyDamage(nullptr, Moru::IdleNum("1_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    EXPECT_FLOAT_EQ(boss->Rage(), rage + 10.f) << "a plain hit";
    boss->ApplyDamage(nullptr, Moru::IdleNum("1_2"), 0.5f, false, true, Moru::FlyHpType::soldierAttackHp);
    EXPECT_FLOAT_EQ(boss->Rage(), rage + 50.f) << "a skill hit";
    const Moru::IdleNum left = data.HP();
    boss->HpChange(Moru::IdleNum("5_2"), 1, false);
    EXPECT_EQ(data.HP(), left) << "a heal changes nothing";
    // The fight's counter picks the hits up in its own update, so it is read after frames have
    // passed: 1_2 + 1_2 = 2_2. The ignored heal takes nothing off it.
    Frames(2);
    EXPECT_EQ(Fight()->Damage(), Moru::IdleNum("2_2")) << "the hits, one update late";

    // An overkill leaves 0, clears a level and pauses; hits in the pause are dropped.
    boss->ApplyDamage(nullptr, Moru::IdleNum("30_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    EXPECT_EQ(data.HP(), Moru::IdleNum::zero());
    EXPECT_TRUE(boss->isPause);
    EXPECT_EQ(boss->DamageIndex(), 1);
    boss->ApplyDamage(nullptr, Moru::IdleNum("30_2"), 0.5f, false, false, Moru::FlyHpType::soldierAttackHp);
    // The counter goes from 2_2 to 32_2 although the boss had only 23_2 health left. The second
    // hit of 30_2 fell in the pause and would have made it 62_2.
    Frames(2);
    EXPECT_EQ(Fight()->Damage(), Moru::IdleNum("32_2")) << "the whole overkill counts, the paused hit not";
    EXPECT_EQ(Fight()->DamageIndex(), 1);
    // Enough frames for the pause to end. The boss then stands at full health on the next level,
    // with health and defence times 2.1 but attack times 6.1.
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
    // The amounts before the report, because the pay is checked as a difference and does not
    // depend on what the save already held.
    const int diamonds = Items(412), speedUps = Items(100), items106 = Items(106);
    const Moru::IdleNum total = Event().totalDamage;
    {
        // The listener has to exist before the clock runs out, or it would miss the finish event.
        // The block ends its life once the event has been checked.
        Heard<Moru::FightFinishEventArgs> finished(*events());
        // Half a second left instead of the full fight. The clock running out counts as a win for
        // the enemy side, even though the heroes did damage.
        hud->time_ = 0.5f;
        ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, 200))
            << "the report opens a second after the clock ran out";
        ASSERT_EQ(finished.Events().size(), 1u);
        EXPECT_EQ(finished.Events()[0].winCampType, Moru::CampType::Enemy);
    }
    // Both values are copied while the fight still exists: once the report is closed the scene
    // unloads and Fight() returns null.
    const int d = Fight()->DamageIndex();
    const Moru::IdleNum damage = Fight()->Damage();
    EXPECT_GT(damage, Moru::IdleNum::zero()) << "the heroes reached the boss";
    EXPECT_EQ(Items(412), diamonds + Moru::UIPersonBossReport::Diamonds(d));
    EXPECT_EQ(Items(100), speedUps + Moru::UIPersonBossReport::Items(d));
    EXPECT_EQ(Items(106), items106 + Moru::UIPersonBossReport::Items(d));
    Frames(10);
    driver->Click(Form(UIFormId::UIPersonBossReport), "Close");
    // The total is compared after the unload, because the damage is added on the way out.
    ASSERT_TRUE(RunUntil([] { return !Fight(); }, 600)) << "the scene unloads";
    EXPECT_EQ(Event().totalDamage, total + damage);
    Restart();
    // A saved big number keeps its leading digits.
    EXPECT_EQ(Event().totalDamage.ToString(), (total + damage).ToString()) << "saved with the rewards";
}

TEST_F(PersonBoss, TheLastHeroFallingEndsTheFightTwoSecondsLater) {
    EnterBoss();
    // A copy of the list, because RemoveEntity takes heroes out of the fight's own list, which
    // must not change under the loop.
    platform::TransformList heroes = *Fight()->GetAnts();
    for (auto& h : heroes)
        Fight()->RemoveEntity(h.Get(), nullptr, false);
    // No report after 1.5 s, then one within the next second, which brackets the two-second delay.
    Frames(int(1.5f / kStep));
    EXPECT_EQ(Form(UIFormId::UIPersonBossReport), nullptr);
    EXPECT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, int(1.f / kStep)));
}

// Both sides stand in the boss scene's arena, where its camera looks, the heroes on the near
// side of the boss: never at the colony's fight anchors far away.
TEST_F(PersonBoss, BothSidesLineUpInTheBossArena) {
    EnterBoss();
    // Distances are measured from the fight's own object, so the test holds wherever the arena is
    // placed in the scene.
    const glm::vec3 arena = Fight()->transform()->position();
    const glm::vec3 boss = Boss()->transform()->position();
    EXPECT_LT(glm::distance(boss, arena), 10.f);
    ASSERT_EQ(Fight()->GetAnts()->size(), 2u);
    for (const auto& hero : *Fight()->GetAnts()) {
        const glm::vec3 at = hero.Get()->position();
        EXPECT_LT(glm::distance(at, arena), 12.f);
        EXPECT_GT(at.z, boss.z) << "the heroes face the boss from the camera's side";
    }
}

TEST(BossEntry, TheChallengeButtonText) {
    // The first number is the free challenges left, out of two, and the second the purchases left,
    // out of one. While a free one remains the purchases are not shown. At 0 the label gives way
    // to the price of 100 with the purchase count.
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
    // Adds the difference to whatever the start gave, so the bag holds exactly 99, one short of
    // the price.
    Moru::SaveBagMgr::Instance().AddItem(412, 99 - Items(412), false);
    auto* form = OpenForm<Moru::UIBossBattle>(UIFormId::UIBossBattle);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(ShownAt(form, "BG/Button")) << "the developer button stays hidden";
    // Two things are missing here, heroes and diamonds, and the tip is the one for the line-up:
    // that check comes first. Once a hero is marked, the same click reports the diamonds.
    driver->Click(form, "BG/BattleBtn");
    Frames(2);
    EXPECT_TRUE(TipShows("25129")) << "an empty line-up";
    Owned(10201, 1, 20)->isFightLst = true;
    driver->Click(form, "BG/BattleBtn");
    Frames(2);
    EXPECT_TRUE(TipShows("25103")) << "99 diamonds";
    // A refused challenge must cost nothing, neither diamonds nor the purchase.
    EXPECT_EQ(Items(412), 99);
    EXPECT_EQ(event.buyNum, 1);
    // 99 + 51 = 150, so after paying 100 there are 50 left, and buyNum falls from 1 to 0.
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
    // From here on the game runs from the save, so the unlocked system and the marked line-up must
    // both have been stored.
    Restart();
    auto* war = OpenForm<Moru::UIWar>(UIFormId::UIWar);
    ASSERT_NE(war, nullptr);
    Frames(3);
    EXPECT_EQ(TextAt(war, "Activity/BossActivity/GoButton/BarText"), " (3/2)") << "two free and one to buy";
    driver->Click(war, "Activity/BossActivity/GoButton");
    Moru::UIBossBattle* form = nullptr;
    // The lambda also stores the form it finds, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(RunUntil(
        [&] { return (form = dynamic_cast<Moru::UIBossBattle*>(Form(UIFormId::UIBossBattle))); }, 200));
    Frames(3);
    // Opening the boss entry clears the flag. EnterBoss sets it by hand because it skips this
    // form.
    EXPECT_FALSE(Event().isFirst);
    EXPECT_EQ(TextAt(form, "BG/BattleBtn/Text (TMP)"), Moru::FormTips::Text("51105") + "(2/2)");
    driver->Click(form, "BG/BattleBtn");
    // The free challenge is spent by the click itself, 2 to 1, before the boss scene has loaded.
    EXPECT_EQ(Event().freeChallengeNum, 1);
    ASSERT_TRUE(RunUntil([] { return Fight() && Boss() && Form(UIFormId::UIBossSkillPanel); }, 900));
    auto* hud = dynamic_cast<Moru::UIBossSkillPanel*>(Form(UIFormId::UIBossSkillPanel));
    ASSERT_NE(hud, nullptr);
    const Moru::IdleNum total = Event().totalDamage;
    // The heroes fight the whole 120 s.
    ASSERT_TRUE(RunUntil([] { return Form(UIFormId::UIPersonBossReport) != nullptr; }, int(125.f / kStep)));
    // Read before the report is closed, while the fight still exists. This run covers the natural
    // end, where nothing shortens the clock.
    const Moru::IdleNum damage = Fight()->Damage();
    EXPECT_GT(damage, Moru::IdleNum::zero()) << "the heroes hit the boss";
    Frames(10);
    driver->Click(Form(UIFormId::UIPersonBossReport), "Close");
    ASSERT_TRUE(RunUntil([] { return !Fight(); }, 600));
    EXPECT_EQ(Event().totalDamage, total + damage);
    Restart();
    // A saved big number keeps its leading digits.
    EXPECT_EQ(Event().totalDamage.ToString(), (total + damage).ToString());
    // The spent challenge survives the restart too: a count set up afresh would read 2 again.
    EXPECT_EQ(Event().freeChallengeNum, 1);
}

} // namespace
} // namespace herotest

namespace herotest {
namespace {

TEST(BossRanking, BracketTexts) {
    struct Case {
        int min, max;
        const char* text;
    };
    // Equal ends give a single number, and a maximum of -1 leaves the bracket open, so 4 and -1
    // read 4~End.
    for (const Case& c : {Case{1, 1, "1"}, Case{2, 3, "2~3"}, Case{4, -1, "4~End"}}) {
        Moru::PvpNetSendSystem::RewardInfo info;
        info.MinValue = c.min;
        info.MaxValue = c.max;
        EXPECT_EQ(Moru::UIBossRewardInfo::BracketText(info), c.text);
    }
}

// The panels open from buttons the form hides; the test shows them as a later entry would.
class BossPanels : public PersonBoss {
protected:
    Moru::UIBossBattle* OpenWith(const char* button) {
        auto* form = OpenForm<Moru::UIBossBattle>(UIFormId::UIBossBattle);
        if (!form) return nullptr;
        // The button must start hidden. It is then shown by hand so that the click goes through
        // the form's own handler, which opens the panel.
        EXPECT_FALSE(ShownAt(form, button)) << "hidden when the form opens";
        Moru::FormWidgets::SetShown(UiDriver::Find(form, button), true);
        driver->Click(form, button);
        return form;
    }
};

TEST_F(BossPanels, TheRankingShowsTheOwnRowFromTheSaveAndOnlyWellFormedRecords) {
    Start(true);
    auto& root = Moru::SavePlayerMgr::Root();
    // A name with markup in it. The row must print the tags as plain characters, so its text has
    // richText switched off.
    root.saveUserBaseData.userName = "<b>Queen</b>";
    // The same id as the last record below, which is how the own row finds its rank on the board.
    root.UserId = "77";
    Event().totalDamage = Moru::IdleNum::zero();
    Event().userRank = 5;
    auto* form = OpenWith("BG/AccountBtn");
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(ShownAt(form, "BG/BossAccountPanel"));
    auto* panel = UiDriver::Find(form, "BG/BossAccountPanel")->Get<Moru::BossAccountPanel>();
    ASSERT_NE(panel, nullptr);
    const std::string own = "BG/BossAccountPanel/Content/UIBossRankInfo/Info/";
    EXPECT_EQ(TextAt(form, own + "nameText"), "<b>Queen</b>");
    EXPECT_FALSE(UiDriver::Find(form, own + "nameText")->Get<engine::Text>()->richText);
    EXPECT_EQ(TextAt(form, own + "level/Text"), "--") << "no damage yet";
    EXPECT_TRUE(panel->allRankInfo.empty());

    // Records that would come from a ranking source: a bad or empty damage gets no row.
    panel->m_bossRankInfos = {{1, "A", 1, 2, "5_2", 3, ""},
                              {2, "B", 300, 1, "4_2", 4, ""},
                              {3, "C", 1, 1, "4.5x", 4, ""},
                              {4, "D", 1, 1, "0_0", 6, ""},
                              {77, "Queen", 1, 1, "3_2", 5, ""}};
    panel->SetUI();
    // Five records, three rows: 4.5x is not a number and 0_0 is empty, so ranks 3, 4 and 5 remain.
    ASSERT_EQ(panel->allRankInfo.size(), 3u);
    auto rowShown = [](Moru::UIBossRankInfo* row, const char* path) {
        return UiDriver::Shown(UiDriver::Find(row->gameObject(), path));
    };
    auto rowText = [](Moru::UIBossRankInfo* row, const char* path) {
        return UiDriver::TextOf(UiDriver::Find(row->gameObject(), path));
    };
    // The names follow the rank and not the index: rank 3 is row 0 and rank 4 is row 1. Rank 3 is
    // marked by an icon, rank 4 by text.
    Moru::UIBossRankInfo* third = panel->allRankInfo[0].Get();
    Moru::UIBossRankInfo* fourth = panel->allRankInfo[1].Get();
    EXPECT_TRUE(rowShown(third, "Info/level/Icon"));
    EXPECT_FALSE(rowShown(third, "Info/level/Text"));
    EXPECT_FALSE(rowShown(fourth, "Info/level/Icon"));
    EXPECT_EQ(rowText(fourth, "Info/level/Text"), "--") << "every rank reads -- without own damage";

    Event().totalDamage = Moru::IdleNum(std::string("3_2"));
    panel->SetUI();
    // Fetched again after SetUI, so the test does not rely on the earlier row object being kept.
    fourth = panel->allRankInfo[1].Get();
    EXPECT_EQ(rowText(fourth, "Info/level/Text"), "4");
    EXPECT_EQ(TextAt(form, own + "level/Text"), "5") << "the own record found on the board";

    // Rank 5 falls in no closed bracket: the own row shows the last one with the saved rank.
    panel->m_rewardInfos = std::vector<Moru::PvpNetSendSystem::RewardInfo>{
        {1, "1|1", "100|106", "5|2", 1, 1}, {2, "1", "100", "3", 2, 3}, {3, "1", "100", "1", 4, -1}};
    panel->SetReward();
    ASSERT_EQ(panel->allRewardInfo.size(), 3u);
    const std::string reward = "BG/BossAccountPanel/Content/UIBossRewardInfo/";
    EXPECT_EQ(TextAt(form, reward + "Rank/Text"), "5");
    EXPECT_EQ(TextAt(form, reward + "Items/Item01/Text (TMP)"), "1");
    Moru::UIBossRewardInfo* first = panel->allRewardInfo[0].Get();
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(first->gameObject(), "Rank/Text")), "1");
    // The first reward lists two items, 100 and 106, so two item places are shown and the third is
    // hidden.
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(first->gameObject(), "Items/Item02")));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(first->gameObject(), "Items/Item03")));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(panel->allRewardInfo[2]->gameObject(), "Rank/Text")), "4~End");

    driver->Click(form, "BG/BossAccountPanel/Content/CloseBtn");
    EXPECT_FALSE(ShownAt(form, "BG/BossAccountPanel"));
}

TEST_F(BossPanels, TheOwnRankRecordFillsTheTotalAndRankTextsAndABadOneChangesNothing) {
    Start(true);
    auto* form = OpenForm<Moru::UIBossBattle>(UIFormId::UIBossBattle);
    ASSERT_NE(form, nullptr);
    const std::string before = TextAt(form, "BG/UserInfo/DamageValue");
    Moru::BossRankInfo own;
    own.HarmRecord = "4.5x";
    own.RankNum = 9;
    // Handled within the call, so the text can be compared without stepping a frame. The damage
    // cannot be parsed, and the text keeps its old value.
    Moru::FireEventNow<Moru::BossBattleEventArgs>(this, Moru::BossBattleEventArgs::OwnRankAction, own);
    EXPECT_EQ(TextAt(form, "BG/UserInfo/DamageValue"), before);
    own.HarmRecord = "30_2";
    Moru::FireEventNow<Moru::BossBattleEventArgs>(this, 18204, own);
    EXPECT_EQ(TextAt(form, "BG/UserInfo/DamageValue"), before) << "another action";
    Moru::FireEventNow<Moru::BossBattleEventArgs>(this, Moru::BossBattleEventArgs::OwnRankAction, own);
    // The label holds more than the number, so the test searches for it. The rank sits between
    // markup tags, hence >9< in the next check.
    EXPECT_NE(TextAt(form, "BG/UserInfo/DamageValue").find(Moru::IdleNum(std::string("30_2")).ToString()),
              std::string::npos);
    EXPECT_NE(TextAt(form, "BG/UserInfo/Rank").find(">9<"), std::string::npos);
}

TEST_F(BossPanels, TheRecordPanelListsThePastFights) {
    Start(true);
    // Emptied first, so the two results reported below are the only rows the panel can list.
    Event().bossBattleInfos.clear();
    auto* form = OpenForm<Moru::UIBossBattle>(UIFormId::UIBossBattle);
    ASSERT_NE(form, nullptr);
    const Moru::IdleNum total = Event().totalDamage;
    // Results are handed straight to the form, without a fight. Each one adds to the total and
    // becomes a past fight.
    form->OnResults(Moru::IdleNum(std::string("30_2")));
    form->OnResults(Moru::IdleNum(std::string("1.5_1")));
    EXPECT_EQ(Event().totalDamage,
              total + Moru::IdleNum(std::string("30_2")) + Moru::IdleNum(std::string("1.5_1")));
    form->Close();
    Frames(2);
    form = OpenWith("BG/RecordBtn");
    ASSERT_NE(form, nullptr);
    const std::string list = "BG/BossRecordPanel/Content/Scroll View/Viewport/Content";
    std::vector<std::pair<std::string, std::string>> rows;
    engine::GameObject* parent = UiDriver::Find(form, list);
    ASSERT_NE(parent, nullptr);
    // Inactive children are not rows on show, so they are skipped. The remaining rows are numbered
    // from 1, starting with the result reported first.
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        if (engine::GameObject* row = parent->Child(i); row->IsActiveSelf())
            rows.emplace_back(UiDriver::TextOf(row->FindChild("Recently")),
                              UiDriver::TextOf(row->FindChild("Damage")));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].first, "1");
    EXPECT_EQ(rows[0].second, Moru::IdleNum(std::string("30_2")).ToString());
    EXPECT_EQ(rows[1].first, "2");
}

} // namespace
} // namespace herotest
