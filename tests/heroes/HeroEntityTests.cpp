// The hero battle entity: stats from the record, the rage choice between a skill and a
// normal attack, the damage intake and death; the three attack bases; the skill pick.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroBattleTestSupport.h"
#include "combat/effects/Effect.h"
#include "combat/effects/Projectiles.h"
#include "events/FightEvents.h"
#include "heroes/battle/HeroSkills.h"
#include "heroes/battle/MeleeHeroes.h"
#include "heroes/battle/RangedHeroes.h"

namespace herobattletest {
namespace {

using Moru::FightType;
using Moru::SpecialAntBaseEntity;

// Adds shared buff rows and two readers to the hero fixture. Dispatched sees events only while
// recording is on, so a case turns that on first. Rows 801 to 806 are taken in each test here, as
// are the base fixture's 1, 2, 3 and 1200; a case that adds skills must use other ids.
class HeroEntity : public HeroTest {
protected:
    // Buff rows a case lays on a unit: use-count dodge and crit, shields, immunity, silence.
    void SetUp() override {
        HeroTest::SetUp();
        // 802 and 803 differ only in the shield amount, 30 against 100, so one hit of 100 can be
        // partly or wholly absorbed.
        Skills({{801, "0", "TimeDodge", "1|0", "0", "0", "None", "1#3|3|3"},
                {802, "0", "TimeShield", "1|0", "30"},
                {803, "0", "TimeShield", "1|0", "100"},
                {804, "0", "TimeCriticalHit", "1|0", "0", "0", "None", "1#3|3|3"},
                {805, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#3|3|3"},
                {806, "0", "TimeSilence", "-1|0", "0"}});
    }
    static void Buff(Moru::InsectBaseEntity* unit, int skill) { unit->m_FightBuff->AddBuff(skill, 1); }
    size_t Dispatched(int eventId) const {
        size_t n = 0;
        for (auto& r : events->Records())
            if (r.id == eventId) ++n;
        return n;
    }
    // Kinds of the flying numbers now on show, in the order the entities are listed. An entity
    // whose data is not effect data is skipped.
    std::vector<Moru::FlyHpType> NumberKinds() {
        std::vector<Moru::FlyHpType> kinds;
        for (auto* e : Shown("Effect", 60001))
            if (auto data = std::dynamic_pointer_cast<Moru::EffectData>(
                    dynamic_cast<Moru::EntityOther*>(e->Logic())->m_EntityData))
                kinds.push_back(data->flyHpType);
        return kinds;
    }
};

// Level and LandBoss fights multiply the record's health by 1.5, so 1000 becomes 1500; the other
// kinds here keep it. Attack and defence are not scaled. The data is built directly, without
// showing an entity, and must hold the same record object, not a copy.
TEST_F(HeroEntity, HealthComesFromTheRecordWithTheFightKindsRate) {
    struct Case {
        FightType fight;
        float hp;
    } cases[] = {{FightType::Level, 1500.f},
                 {FightType::LandBoss, 1500.f},
                 {FightType::Adventure, 1000.f},
                 {FightType::Forest, 1000.f},
                 {FightType::None, 1000.f}};
    for (auto c : cases) {
        auto info = Record(10102, {}, 1000.f, 70.f, 20.f);
        Moru::SpecialAntBaseData data(-1, 110102, c.fight, info);
        EXPECT_FLOAT_EQ(data.MaxHP().Value(), c.hp) << int(c.fight);
        EXPECT_FLOAT_EQ(data.HP().Value(), c.hp);
        EXPECT_FLOAT_EQ(data.ATK().Value(), 70.f);
        EXPECT_FLOAT_EQ(data.DEF().Value(), 20.f);
        EXPECT_EQ(data.saveData, info);
    }
}

TEST_F(HeroEntity, SavedSkillsSetTheRageBarAndEveryShowStartsAtForty) {
    // The bar drops by 10 for each saved entry, so three give 70. The same skill id is repeated,
    // which shows that entries count rather than distinct ids.
    for (int n : {0, 1, 2, 3}) {
        std::vector<std::pair<int, int>> skills;
        for (int k = 0; k < n; ++k)
            skills.push_back({1, 1});
        auto* hero = ShowHero(Record(10102, skills), glm::vec3(0.f));
        ASSERT_NE(hero, nullptr);
        EXPECT_FLOAT_EQ(hero->MaxPage(), 100.f - 10.f * float(n));
        EXPECT_FLOAT_EQ(hero->Rage(), 40.f);
        EXPECT_FLOAT_EQ(hero->m_Agent->speed, 2.5f);
        EXPECT_EQ(hero->Info()->Id, 10102);
        // Pooled and shown again: the rage starts over, the buff container is the same.
        Moru::FightBuff* buffs = hero->m_FightBuff.get();
        // 95 differs from the starting 40, so rage carried over from the last showing would be
        // noticed.
        hero->m_Rage = 95.f;
        entities->HideEntity(hero->Id());
        // A frame has to pass between hiding and showing for the hero to go back to the pool; the
        // pointer check below proves that the same object returned.
        Frames(1);
        auto* again = ShowHero(Record(10102, skills), glm::vec3(0.f));
        ASSERT_EQ(again, hero);
        EXPECT_FLOAT_EQ(again->Rage(), 40.f);
        EXPECT_EQ(again->m_FightBuff.get(), buffs);
        // Its buffs act on this showing's stats and record.
        EXPECT_EQ(again->m_FightBuff->m_Data, again->m_InsectBaseData);
        EXPECT_EQ(again->m_FightBuff->m_SaveData, again->m_SaveData);
        entities->HideEntity(again->Id());
        Frames(1);
    }
}

TEST_F(HeroEntity, FullRageCastsThenTheNextAttackIsNormalAndSilenceKeepsTheRage) {
    auto* hero = ShowHero(Record(10102, {{1, 1}, {1, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    events->SetRecording(true);
    // 100 less 10 for each of two skills, so this is the lowest rage that casts.
    hero->m_Rage = 80.f; // the bar for two skills
    hero->Attack(foe);
    EXPECT_TRUE(hero->isSkill);
    EXPECT_EQ(hero->preAttackType, Moru::AttackType::Jump);
    EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
    EXPECT_EQ(Count(45024), 0u); // the flash shows on a later frame
    Frames(2);
    EXPECT_EQ(Count(45024), 1u);

    // Rage is well over the bar, yet the attack is normal because the one before it was a cast. It
    // sets preAttackType back to Attack, which opens the way for the next cast.
    hero->m_Rage = 200.f;
    hero->Attack(foe);
    EXPECT_FALSE(hero->isSkill);
    EXPECT_EQ(hero->preAttackType, Moru::AttackType::Attack);
    EXPECT_FLOAT_EQ(hero->Rage(), 200.f);

    // Both conditions for a cast now hold, rage 200 and a normal attack before, so silence is the
    // one thing that stops it. The rage is kept for later.
    Buff(hero, 806);
    hero->Attack(foe);
    EXPECT_FALSE(hero->isSkill);
    EXPECT_FLOAT_EQ(hero->Rage(), 200.f);
    Frames(1);
    // One event for each of the three attacks, including the two that left the rage at 200.
    EXPECT_EQ(Dispatched(Moru::RageChangeEventArgs::EventId()), 3u);
}

// The hero starts at 1500 health, the Level rate on 1000. A shield of 30 lets 70 of the 100
// through and leaves 1430. A full shield keeps the health whole, but the hit still gives rage: 15
// for a normal one, 40 for a skill. A dodge gives neither damage nor rage.
TEST_F(HeroEntity, DamageIntake) {
    struct Case {
        const char* name;
        int buff;
        bool skillHit;
        bool crit;
        float damage;
        float hpLeft;
        float rageGain;
        size_t shieldTexts;
    } cases[] = {
        {"plain", 0, false, false, 100.f, 1400.f, 15.f, 0},
        {"skill hit", 0, true, false, 100.f, 1400.f, 40.f, 0},
        {"dodged", 801, false, false, 100.f, 1500.f, 0.f, 0},
        {"shield 30", 802, false, false, 100.f, 1430.f, 15.f, 1},
        {"shield 100", 803, false, false, 100.f, 1500.f, 15.f, 1},
        {"shield 100 skill", 803, true, false, 100.f, 1500.f, 40.f, 1},
    };
    for (auto c : cases) {
        auto* hero = ShowHero(Record(10102, {}), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
        if (c.buff) Buff(hero, c.buff);
        events->SetRecording(true);
        // Records pile up over the loop, so they are cleared for each case. Shield texts of
        // earlier cases may still be on show and are therefore counted as a difference.
        events->ClearRecords();
        const size_t texts = Count(60005);
        const float rage = hero->Rage();
        hero->ApplyDamage(foe->transform(), IdleNum(c.damage, 0), 0.f, c.crit, c.skillHit,
                          Moru::FlyHpType::soldierAttackHp);
        Frames(2);
        EXPECT_FLOAT_EQ(HP(hero), c.hpLeft) << c.name;
        // The tolerance of 1 still tells gains of 0, 15 and 40 apart.
        EXPECT_NEAR(hero->Rage() - rage, c.rageGain, 1.f) << c.name;
        EXPECT_EQ(Count(60005) - texts, c.shieldTexts) << c.name;
        // A dodged hit sends no battle event; a hit wholly absorbed by the shield still sends one.
        EXPECT_EQ(Dispatched(Moru::PersonalBossBattleEventArgs::EventId()), c.buff == 801 ? 0u : 1u)
            << c.name;
        hero->m_FightBuff->RemoveAllBuff(); // the pooled hero shows again in the next case
        entities->HideEntity(hero->Id());
        entities->HideEntity(foe->Id());
        Frames(1);
    }
}

TEST_F(HeroEntity, AShieldedCritShowsThePassedKindAndAPlainCritACritNumber) {
    auto* hero = ShowHero(Record(10102, {}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, true, false, Moru::FlyHpType::soldierAttackHp);
    Frames(2);
    EXPECT_EQ(NumberKinds(), std::vector<Moru::FlyHpType>{Moru::FlyHpType::CritHp});
    Buff(hero, 802);
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, true, false, Moru::FlyHpType::soldierAttackHp);
    Frames(2);
    auto kinds = NumberKinds();
    // The number of the first hit is still on show, so two are expected and the last one belongs
    // to the shielded hit. There the crit flag no longer replaces the kind passed in.
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds.back(), Moru::FlyHpType::soldierAttackHp);
}

TEST_F(HeroEntity, AHitDuringAnAttackPlaysNoHitClipAndAKillLeavesTheBodyOutOfTheList) {
    auto* hero = ShowHero(Record(10102, {{3, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    hero->isAttacking = true;
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, false, false,
                      Moru::FlyHpType::soldierAttackHp);
    // The trigger is read before another frame runs, so the animator has had no step in which to
    // use it up. The same holds for the check after the second hit.
    EXPECT_FALSE(hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgHit")));
    hero->isAttacking = false;
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, false, false,
                      Moru::FlyHpType::soldierAttackHp);
    EXPECT_TRUE(hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgHit")));

    // Gives the death something to clear; the list is checked to be filled first, or finding it
    // empty afterwards would prove nothing.
    hero->m_FightBuff->AddBuff(3, 1);
    ASSERT_FALSE(hero->m_FightBuff->m_AllBuffLst.empty());
    // Damage equal to the health left, against zero defence, is just enough to kill.
    hero->ApplyDamage(foe->transform(), hero->m_InsectBaseData->HP(), 0.f, false, false,
                      Moru::FlyHpType::soldierAttackHp);
    EXPECT_FALSE(hero->IsHealth());
    // The hero is the one unit on the player side, so its death must empty the list at once. The
    // entity itself stays, since the body still has to play its death clip.
    EXPECT_TRUE(mode->AntLst->empty());
    EXPECT_TRUE(hero->m_FightBuff->m_AllBuffLst.empty());
    Frames(5);
    EXPECT_TRUE(entities->HasEntity(hero->Id()));
    EXPECT_EQ(hero->m_Ani->CurrentStateName(), "Die");
    // The dead take nothing more.
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, false, false,
                      Moru::FlyHpType::soldierAttackHp);
    EXPECT_FLOAT_EQ(HP(hero), 0.f);
}

// ---- attack bases ----

TEST_F(HeroEntity, MeleeStrikeLandsWithinReachAndGivesRageEitherWay) {
    // Reach includes its edge: 2.5 hits and 2.6 misses. The miss and the immune target lose no
    // health, yet the attacker gains 15 rage in all three cases.
    struct Case {
        float distance;
        bool immune;
        float hpLeft;
    } cases[] = {{2.5f, false, 900.f}, {2.6f, false, 1000.f}, {1.f, true, 1000.f}};
    for (auto c : cases) {
        auto* hero = ShowHero(Record(20104, {}, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, c.distance));
        if (c.immune) Buff(foe, 805);
        const size_t sparks = Count(60011);
        hero->Attack(foe);
        EXPECT_TRUE(hero->isAttacking);
        const float rage = hero->Rage();
        // The strike falls between 0.44 and 0.54 seconds after the attack starts. Health is read
        // on both sides of that mark, so a strike that comes too early fails as well as one that
        // comes too late.
        Seconds(0.44f);
        EXPECT_FLOAT_EQ(HP(foe), 1000.f);
        Seconds(0.1f);
        EXPECT_FLOAT_EQ(HP(foe), c.hpLeft) << c.distance;
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_NEAR(hero->Rage() - rage, 15.f, 1.f);
        Frames(2);
        auto strikes = Shown("Effect", 60011);
        // The spark depends on reach, not on damage: an immune target within reach still shows
        // one.
        EXPECT_EQ(strikes.size() - sparks, c.distance <= 2.5f ? 1u : 0u);
        if (c.immune) {
            // Half a unit from the target, back towards the attacker. With the hero facing along z
            // and the foe at z = 1, that is z = 0.5.
            const glm::vec3 at = foe->transform()->position() - hero->transform()->forward() * 0.5f;
            EXPECT_LT(glm::distance(strikes.back()->transform()->position(), at), 1e-3f);
        }
        entities->HideEntity(hero->Id());
        entities->HideEntity(foe->Id());
        Frames(1);
    }
}

TEST_F(HeroEntity, AClipMarkDuringASkillStrikesNothingAndGivesNoRage) {
    auto* hero = ShowHero(Record(20104, {}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
    hero->beAttacker = foe;
    // The state of a running skill is set by hand and the clip's mark is called directly. The foe
    // stands within reach at distance 1, so the skill flag alone keeps the strike from landing.
    // The attack must also stay open, since the mark of a normal attack would end it.
    hero->isSkill = true;
    hero->isAttacking = true;
    const float rage = hero->Rage();
    hero->AttackEvent("AttackEvent");
    EXPECT_FLOAT_EQ(hero->Rage(), rage);
    EXPECT_TRUE(hero->isAttacking);
    EXPECT_FLOAT_EQ(HP(foe), 1000.f);
}

TEST_F(HeroEntity, ArrowsLeaveAtTheBasesMarkFromTheirPointWithACritDoubled) {
    struct Case {
        int hero;
        float mark;
        glm::vec3 offset; // forward, up
    } cases[] = {{10102, 0.93f, {0.5f, 0.25f, 0.f}},
                 {30101, 0.47f, {-0.25f, 0.4f, 0.f}},
                 {10101, 0.5f, {0.f, 0.f, 0.f}}};
    // Each hero comes from a different base, with its own release time and starting point. The
    // count is read 0.05 seconds before and after the mark. Row 804 forces the crit, which turns
    // 100 attack into 200 damage.
    for (auto c : cases) {
        auto* hero = ShowHero(Record(c.hero, {}, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 6.f));
        Buff(hero, 804);
        hero->Attack(foe);
        Seconds(c.mark - 0.05f);
        EXPECT_EQ(Count(60002), 0u) << c.hero;
        Seconds(0.1f);
        Frames(2);
        auto arrows = Shown("Effect", 60002);
        ASSERT_EQ(arrows.size(), 1u) << c.hero;
        auto* arrow = dynamic_cast<Moru::Arrow*>(arrows[0]->Logic());
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->m_ArrowData->Speed, 8.f);
        EXPECT_TRUE(arrow->m_ArrowData->IsCrit);
        EXPECT_FLOAT_EQ(arrow->m_ArrowData->Damage.Value(), 200.f);
        const engine::Transform* t = hero->transform();
        const glm::vec3 start = t->position() + t->forward() * c.offset.x + t->up() * c.offset.y;
        // The data keeps the launch point. The arrow itself has already moved at speed 8, so its
        // transform would not match. For 10102 at the origin, facing along z, the point is (0,
        // 0.25, 0.5).
        EXPECT_LT(glm::distance(arrow->m_ArrowData->Position(), start), 1e-3f) << c.hero;
        // Six units at speed 8 take 0.75 seconds, so the arrow has landed and gone well before
        // this ends.
        Seconds(2.f);
        EXPECT_EQ(Count(60002), 0u);
        EXPECT_LT(HP(foe), 1000.f);
        entities->HideEntity(hero->Id());
        entities->HideEntity(foe->Id());
        Frames(1);
    }
}

// ---- the pick ----

TEST_F(HeroEntity, PickBySkillIdFollowsTheRowDropsGuardAndUnsavedAndDrawsOverAll) {
    Skills({{60}, {61}, {62}, {70, "0", "None", "-1|0", "0", "0", "Meat"}});
    Heroes({{10104, "62|70|60|61"}});
    // Saved in another order than the row's, with 60 twice, a guard skill and an id the row does
    // not list. 61 is in the row but not saved, so it must not appear either.
    auto info = Record(10104, {{60, 1}, {70, 1}, {62, 2}, {99, 1}, {60, 3}});
    std::vector<Moru::HeroSkills::SkillPtr> list;
    int index = -1;
    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Rng::SetSource(script);
    // A draw close to 1 must land on the last entry and a draw of 0, further down, on the first,
    // so both ends of the list can be reached.
    script->Push(0.999);
    auto drawn = Moru::HeroSkills::PickBySkillId(10104, info.get(), list, index);
    // 62 first (the row's order), then both saved 60s; the guard 70 and the unlisted 99 are out.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->Id, 62);
    // Pointers are compared because both entries have id 60; they stay separate records with their
    // own levels.
    EXPECT_EQ(list[1], info->skillList[0]);
    EXPECT_EQ(list[2], info->skillList[4]);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(drawn, info->skillList[4]);
    script->Push(0.0);
    Moru::HeroSkills::PickBySkillId(10104, info.get(), list, index);
    EXPECT_EQ(index, 0);

    // The list still holds the three entries of the last pick, so finding it empty shows that a
    // pick clears it first.
    auto none = Record(10104, {{70, 1}, {99, 1}});
    EXPECT_EQ(Moru::HeroSkills::PickBySkillId(10104, none.get(), list, index), nullptr);
    EXPECT_TRUE(list.empty());
}

TEST_F(HeroEntity, PickDispatchesByIdAndAnEmptyListSpendsTheRageOnANormalAttack) {
    Skills({{60, "100", "TimeATK"}, {61, "3"}, {62, "100"}, {63}});
    // Must come before the first ShowHero, which otherwise fills the hero table with the default
    // skills.
    Heroes({{10104, "60|61|62|63"}});
    struct Case {
        int skill;
        const char* trigger;
    } cases[] = {
        {60, "IsTgSkill01"}, {61, "IsTgSkill02"}, {62, "IsTgSkill03"}, {63, nullptr}, {0, "IsTgAttack"}};
    // One saved skill makes the draw certain. Skill 63 can be picked but sets none of the four
    // triggers, and its rage is spent all the same. Without any skill the bar is 100, which the
    // rage set below just reaches.
    for (auto c : cases) {
        std::vector<std::pair<int, int>> skills;
        if (c.skill) skills.push_back({c.skill, 1});
        auto* hero = ShowHero<Moru::SpecialAnt10104Entity>(Record(10104, skills), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 3.f));
        hero->m_Rage = 100.f;
        hero->preAttackType = Moru::AttackType::Attack; // the pooled hero cast last time
        hero->Attack(foe);
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f) << c.skill;
        for (const char* t : {"IsTgSkill01", "IsTgSkill02", "IsTgSkill03", "IsTgAttack"})
            EXPECT_EQ(hero->m_Ani->GetTrigger(engine::Animator::ParamId(t)),
                      c.trigger && std::string(t) == c.trigger)
                << c.skill << " " << t;
        entities->HideEntity(hero->Id());
        entities->HideEntity(foe->Id());
        Frames(1);
    }
}

TEST_F(HeroEntity, AMissingSkillRowIsLeftOutOfThePickWithALogLine) {
    Heroes({{10104, "60|64"}});
    Skills({{60}});
    // The hero row lists 64, so the missing skill row is the one reason to drop it. Skill 60 has a
    // row but is not saved, which leaves nothing to pick.
    auto info = Record(10104, {{64, 1}});
    std::vector<Moru::HeroSkills::SkillPtr> list;
    int index = 0;
    EXPECT_NO_THROW(EXPECT_EQ(Moru::HeroSkills::PickBySkillId(10104, info.get(), list, index), nullptr));
    EXPECT_TRUE(log->Contains("skill 64 has no row"));
}

TEST_F(HeroEntity, AFixedSkillWithoutARowCastsANormalAttack) {
    // These heroes go to their skill without the pick by id, so the missing row shows up during
    // the cast. The rage is spent before the fall back to a normal attack. The log is cleared for
    // each hero, or the first one's line would satisfy the rest.
    for (int id : {10101, 10102, 20101, 20103}) {
        auto* hero = ShowHero(Record(id, {{64, 1}}), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
        hero->m_Rage = 100.f;
        hero->preAttackType = Moru::AttackType::Attack;
        log->Clear();
        hero->Attack(foe);
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f) << id;
        EXPECT_FALSE(hero->isSkill) << id;
        EXPECT_TRUE(hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgAttack"))) << id;
        EXPECT_TRUE(log->Contains("no row 64")) << id;
        EndCase({hero, foe});
    }
}

TEST_F(HeroEntity, PerLevelEntriesTakeTheLastForALevelOutOfTheList) {
    // Levels count from 1: level 1 of row 90 reads 10 and level 3 reads 30. Levels 0 and 7 fall
    // outside and take the last entry, 30, with a log line. An entry that is not a number, or a
    // row that does not exist, gives 0 and is logged too.
    Skills({{90, "10|20|30"}, {91, "5|x"}});
    struct Case {
        int skill;
        int lv;
        int value;
        bool logged;
    } cases[] = {{90, 1, 10, false}, {90, 3, 30, false}, {90, 0, 30, true},
                 {90, 7, 30, true},  {91, 2, 0, true},   {92, 1, 0, true}};
    for (auto c : cases) {
        log->Clear();
        Moru::SaveSkillInfo s;
        s.Id = c.skill;
        s.lv = c.lv;
        EXPECT_EQ(Moru::HeroSkills::Value(s), c.value) << c.skill << " lv " << c.lv;
        EXPECT_EQ(!log->Entries().empty(), c.logged) << c.skill << " lv " << c.lv;
    }
    Skills({{93, "-2|30"}});
    Moru::SaveSkillInfo count;
    count.Id = 93;
    count.lv = 1;
    // A count is held between 0 and 20: -2 becomes 0, and 30 becomes 20 with a log line.
    EXPECT_EQ(Moru::HeroSkills::Count(count, Moru::HeroSkills::Cell::Value), 0);
    count.lv = 2;
    log->Clear();
    EXPECT_EQ(Moru::HeroSkills::Count(count, Moru::HeroSkills::Cell::Value), 20);
    EXPECT_TRUE(log->Contains("capped"));
    // The line must name the row, the cell and the level, so that a bad table entry can be found
    // from the log.
    EXPECT_TRUE([&] {
        log->Clear();
        Moru::SaveSkillInfo s;
        s.Id = 90;
        s.lv = 9;
        Moru::HeroSkills::Value(s);
        return log->Contains("row 90") && log->Contains("Value") && log->Contains("level 9");
    }());
}

TEST_F(HeroEntity, KindsOfPickStepTheirIndex) {
    int index = 0;
    std::vector<int> alternate, cycle;
    // Each call returns the current position and then steps the index for the next one. Five calls
    // are enough to see both kinds wrap round.
    for (int k = 0; k < 5; ++k)
        alternate.push_back(Moru::HeroSkills::Alternate(index));
    EXPECT_EQ(alternate, (std::vector<int>{0, 1, 0, 1, 0}));
    index = 0;
    for (int k = 0; k < 5; ++k)
        cycle.push_back(Moru::HeroSkills::CycleOfThree(index));
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 0, 1}));
    // Seeded draws reach the last position.
    bool last = false, beyond = false;
    // PickBeyondFirst skips position 0, so a single zero in 200 draws fails. With just one entry
    // there is nothing beyond the first, and it returns -1.
    for (int k = 0; k < 200; ++k) {
        last |= Moru::HeroSkills::PickByPosition(3) == 2;
        beyond |= Moru::HeroSkills::PickBeyondFirst(3) == 0;
    }
    EXPECT_TRUE(last);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(Moru::HeroSkills::PickBeyondFirst(1), -1);
}

TEST_F(HeroEntity, AnAlternatingHerosIndexSurvivesHideAndShow) {
    auto* hero = ShowHero<Moru::SpecialAnt10201Entity>(Record(10201, {{1, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 3.f));
    hero->m_Rage = 100.f;
    hero->Attack(foe);
    // The cast moves the index from 0 to 1. Unlike the rage, it is not reset when the pooled hero
    // is shown again, so the alternation goes on where it stopped.
    EXPECT_EQ(hero->index, 1);
    entities->HideEntity(hero->Id());
    Frames(1);
    auto* again = ShowHero<Moru::SpecialAnt10201Entity>(Record(10201, {{1, 1}}), glm::vec3(0.f));
    ASSERT_EQ(again, hero);
    EXPECT_EQ(again->index, 1);
}

TEST_F(HeroEntity, EveryHeroClassIsRegisteredOnTheBaseItsIdNames) {
    for (int id :
         {10101, 10102, 10103, 10104, 10201, 10202, 10203, 10301, 10302, 10303, 10304, 10305, 20101, 20102,
          20103, 20104, 20201, 20202, 20203, 20204, 20301, 20302, 20303, 20304, 20305, 20306, 30101, 30102,
          30103, 30201, 30202, 30203, 30204, 30205, 30301, 30302, 30303, 30304, 30305, 30306}) {
        const std::string name = "Moru.SpecialAnt" + std::to_string(id) + "Entity";
        ASSERT_TRUE(framework::EntityLogicTypes::Has(name)) << name;
        // Built straight from the registered factory and never shown, so this tests the class
        // alone.
        std::unique_ptr<framework::EntityLogic> logic = framework::EntityLogicTypes::Find(name).second();
        // The first digit of the id gives the base: 20306 / 10000 is 2, a short-range hero.
        // Checking all three casts also proves that no hero derives from a second base.
        const int family = id / 10000;
        EXPECT_EQ(dynamic_cast<Moru::SpecialAntRemoteEntity*>(logic.get()) != nullptr, family == 1) << id;
        EXPECT_EQ(dynamic_cast<Moru::SpecialAntShortEntity*>(logic.get()) != nullptr, family == 2) << id;
        EXPECT_EQ(dynamic_cast<Moru::SpecialAntGarrisonEntity*>(logic.get()) != nullptr, family == 3) << id;
    }
    EXPECT_FALSE(framework::EntityLogicTypes::Has("Moru.SpecialAnt10106Entity"));
}

TEST_F(HeroEntity, GarrisonKindsFlashOnlyWithTheSkillsTheirCastNeeds) {
    struct Case {
        int hero;
        int skills;
        bool flash;
    } cases[] = {{30201, 1, false}, {30201, 2, true}, {30101, 2, false}, {30301, 1, false}, {30301, 3, true}};
    // 30201 flashes with two skills but not with one, and 30301 with three but not with one; 30101
    // shows none even with two. The rage is spent in all cases, flash or not.
    for (auto c : cases) {
        std::vector<std::pair<int, int>> skills(size_t(c.skills), {1, 1});
        auto* hero = ShowHero(Record(c.hero, skills, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 3.f));
        const size_t flashes = Count(45024);
        Cast(hero, foe);
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
        EXPECT_TRUE(hero->isAttacking) << c.hero; // the normal attack either way
        Frames(2);
        EXPECT_EQ(Count(45024) - flashes, c.flash ? 1u : 0u) << c.hero << " with " << c.skills;
        EndCase({hero, foe});
        Seconds(2.f);
    }
}

TEST_F(HeroEntity, FlashAndNormalAttackHeroesStrikeAtTheBasesMark) {
    // The cast shows its flash but runs the normal attack, so isSkill stays false and the clip's
    // mark is allowed to strike. One hit of 100 leaves 900.
    for (int id : {20104, 20306}) {
        auto* hero = ShowHero(Record(id, {{1, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
        hero->m_Rage = 100.f;
        hero->Attack(foe);
        EXPECT_TRUE(hero->isAttacking);
        EXPECT_FALSE(hero->isSkill);
        Frames(2);
        EXPECT_EQ(Count(45024), 1u) << id;
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(HP(foe), 900.f) << id;
        entities->HideEntity(hero->Id());
        entities->HideEntity(foe->Id());
        // The flash count above is absolute, so the first hero's flash has to be gone before the
        // second one casts.
        Seconds(2.f);
    }
}

} // namespace
} // namespace herobattletest
