// Fight buffs: made by name from hero-skill rows, counted and timed, the queries that
// attacks and intakes ask, the strengthening slots, the kinds' effects.
#include "combat/CombatTestSupport.h"

#include "combat/buffs/FightBuff.h"
#include "tables/managers/HeroTableMgrs.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFighter;

namespace {

// A skill row with one or two buffs: kind, value cell, duration cell, increase cell and
// effect cell.
std::string Skill(int id, const std::string& kind1, const std::string& value1, const std::string& duration1,
                  const std::string& increase, const std::string& effects = "",
                  const std::string& kind2 = "None", const std::string& value2 = "",
                  const std::string& duration2 = "") {
    return Row(id, {"1",   "0",   value1,   duration1, value2, duration2, "",
                    kind1, kind2, increase, "None",    "",     effects,   "0#0.5#0|1#1#1|0#0#0",
                    "",    "n",   "m",      "i",       "",     "None",    "None",
                    "",    "0"});
}

class ShieldCounter : public engine::ComponentT<ShieldCounter, TestFighter> {
public:
    int shieldEnds = 0;
    int hpEffects = 0;
    void RemoveShieldEff() override { ++shieldEnds; }
    void AddHpBuffEff() override { ++hpEffects; }
};

class FightBuffs : public CombatTest {
protected:
    static constexpr int ShieldFighterRow = 501;
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(ShieldFighterRow, {"Fighter", "Monster", "Monster", "ShieldCounter", "230", "1"})};
    }
    void SetUp() override {
        CombatTest::SetUp();
        EntityExtension::RegisterLogic<ShieldCounter>("ShieldCounter");
        Fill<Rows::DRSpecialAntSkill>({
            Skill(1001, "TimeCriticalHit", "0", "0#10", "1"),
            Skill(1002, "TimeShield", "0", "0#10", "1"),
            Skill(1003, "TimeDodge", "0", "0#10", "1"),
            Skill(11, "TimeATK", "20", "0#30", "1"),
            Skill(12, "TimeATK", "15", "0#30", "-1"),
            Skill(13, "TimeDEF", "50", "0#30", "-1"),
            Skill(14, "TimeDEF", "60", "0#30", "-1"),
            Skill(15, "TimeShield", "30", "0#30", "1"),
            Skill(16, "TimeShield", "70", "0#2", "1"),
            Skill(17, "TimeHP", "5", "0#3", "1"),
            Skill(18, "TimeCriticalHit", "0", "1#3", "1"),
            Skill(19, "TimeCriticalHit", "0", "0#30", "1"),
            Skill(20, "TimeImmunity", "0", "0#30", "1"),
            Skill(21, "TimeImmunity", "0", "1#2", "1"),
            Skill(22, "TimeVertigo", "0", "0#1", "-1"),
            Skill(23, "TimeSilence", "0", "0#2", "-1", "47007"),
            Skill(24, "TimeATK", "5|6", "0#30|30|30", "1"),
            Skill(25, "TimeATK", "5|6|7", "0#30|30", "1"),
            Skill(26, "TimeATK", "5", "0#30", "1", "", "TimeDEF", "5", "0#30"),
            Skill(27, "TimeATK", "5", "2#", "1"),
            Skill(28, "TimeMoreTimesAttack", "3.7", "0#30", "1"),
            Skill(29, "TimeATK", "5", "0#30", "1|1", " 47007 | 45005 ", "TimeDEF", "5", "0#30"),
            Skill(30, "TimeATK", "5", "0#30", "1", "x47007"),
        });
    }
    ShieldCounter* ShowCounter() {
        auto data = std::make_shared<InsectBaseData>(EntityExtension::GenerateSerialId(), ShieldFighterRow,
                                                     FightType::None);
        data->SetMaxHP(IdleNum(100.f, 0));
        data->SetHP(IdleNum(100.f, 0));
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(2);
        return entities->GetEntity(data->SerialId())->LogicAs<ShieldCounter>();
    }
};

TEST_F(FightBuffs, AttackBuffsAddUpAndDefenceBuffsStopAtMinusEighty) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    for (int skill : {11, 11, 12})
        f->m_FightBuff->AddBuff(skill, 1);
    for (int skill : {13, 14})
        f->m_FightBuff->AddBuff(skill, 1);
    EXPECT_EQ(f->m_FightBuff->m_AllBuffLst.size(), 5u) << "buffs never merge";
    EXPECT_EQ(f->m_FightBuff->GetATKBuffValue(), 25.f);
    EXPECT_EQ(f->m_FightBuff->GetDefBuffValue(), -80.f);
    EXPECT_NEAR(f->GetATK().Value(), 12.5f, 1e-3f);
}

TEST_F(FightBuffs, TheLargestShieldCountsAndTheHookRunsWhenAShieldEnds) {
    ShieldCounter* f = ShowCounter();
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(15, 1); // 30 for 30 s
    f->m_FightBuff->AddBuff(16, 1); // 70 for 2 s
    EXPECT_EQ(f->m_FightBuff->GetShieldBuffValue(), 70.f);
    Frames(125);
    EXPECT_EQ(f->m_FightBuff->GetShieldBuffValue(), 30.f);
    EXPECT_EQ(f->shieldEnds, 1);
}

TEST_F(FightBuffs, AHealingTickRestartsAFullSecondSoThreeSecondsHealTwiceAtThreeTenths) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_InsectBaseData->SetHP(IdleNum(50.f, 0));
    f->m_FightBuff->AddBuff(17, 1);
    std::vector<int> healedAtFrame;
    float last = 50.f;
    for (int frame = 1; frame <= 14; ++frame) {
        Frames(1, 0.3f);
        float hp = f->m_InsectBaseData->HP().Value();
        if (hp > last + 0.5f) healedAtFrame.push_back(frame);
        last = hp;
    }
    EXPECT_EQ(healedAtFrame, (std::vector<int>{4, 8})); // 1.2 s and 2.4 s
    EXPECT_NEAR(last, 60.f, 1e-3f);
    EXPECT_TRUE(f->m_FightBuff->m_AllBuffLst.empty());
}

TEST_F(FightBuffs, CountedCritsSpendAUseEachAndTheNewestIsAskedFirst) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(18, 1);
    f->m_FightBuff->AddBuff(18, 1);
    auto crits = f->m_FightBuff->GetBuffsByType(FightBuffType::TimeCriticalHit);
    ASSERT_EQ(crits.size(), 2u);
    BaseBuff* older = crits[0];
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(f->m_FightBuff->IsCrit());
    EXPECT_EQ(f->m_FightBuff->GetBuffsByType(FightBuffType::TimeCriticalHit).size(), 1u);
    EXPECT_EQ(f->m_FightBuff->GetBuffsByType(FightBuffType::TimeCriticalHit)[0], older);
    EXPECT_EQ(older->useCount, 3.f) << "the older buff was never asked";
}

TEST_F(FightBuffs, ATimedCritOfValueZeroSucceedsOnADrawOfZeroOnly) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(19, 1);
    auto draws = std::make_shared<engine::ScriptedRandom>();
    for (double d : {0.0, 0.01, 0.5})
        draws->Push(d);
    engine::Rng::SetSource(draws);
    EXPECT_TRUE(f->m_FightBuff->IsCrit());
    EXPECT_FALSE(f->m_FightBuff->IsCrit());
    EXPECT_FALSE(f->m_FightBuff->IsCrit());
}

TEST_F(FightBuffs, OnlyCountedImmunityBlocksAsManyHitsAsItHasUses) {
    TestFighter* timed = ShowFighter({0, 0, 0});
    TestFighter* counted = ShowFighter({1, 0, 0});
    ASSERT_TRUE(timed && counted);
    timed->m_FightBuff->AddBuff(20, 1);
    counted->m_FightBuff->AddBuff(21, 1);
    EXPECT_FALSE(timed->m_FightBuff->IsImmunity());
    EXPECT_TRUE(counted->m_FightBuff->IsImmunity());
    EXPECT_TRUE(counted->m_FightBuff->IsImmunity());
    EXPECT_FALSE(counted->m_FightBuff->IsImmunity());
    Frames(2);
    EXPECT_EQ(Shown("Effect", 69002).size(), 2u) << "one immunity mark per blocked hit";
}

TEST_F(FightBuffs, AStunStopsTheFighterUntilItEndsButTheFightsEndLeavesItStopped) {
    TestFighter* f = ShowFighter({0, 0, 0});
    TestFighter* g = ShowFighter({1, 0, 0});
    ASSERT_TRUE(f && g);
    f->m_FightBuff->AddBuff(22, 1);
    g->m_FightBuff->AddBuff(22, 1);
    EXPECT_TRUE(f->isStopMove);
    EXPECT_TRUE(f->m_FightBuff->IsVertigo());
    g->m_FightBuff->RemoveAllBuff();
    Frames(70);
    EXPECT_FALSE(f->isStopMove);
    EXPECT_TRUE(g->isStopMove);
}

TEST_F(FightBuffs, OneSkillRowEffectPerKindUntilItsLastBuffIsGone) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(23, 1);
    Frames(2);
    f->m_FightBuff->AddBuff(23, 1);
    Frames(2);
    EXPECT_EQ(Shown("Effect", 47007).size(), 1u);
    auto silences = f->m_FightBuff->GetBuffsByType(FightBuffType::TimeSilence);
    silences[1]->RemoveBuff();
    Frames(1);
    EXPECT_EQ(Shown("Effect", 47007).size(), 1u);
    silences[0]->RemoveBuff();
    Frames(1);
    EXPECT_TRUE(Shown("Effect", 47007).empty());
}

TEST_F(FightBuffs, AStrengtheningShieldOfFortyCoversFortyOneOfAHundredDraws) {
    auto draws = std::make_shared<engine::ScriptedRandom>();
    for (int i = 0; i < 100; ++i)
        draws->Push((double(i) + 0.5) / 100.0);
    engine::Rng::SetSource(draws);
    int shielded = 0;
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    for (int fight = 0; fight < 100; ++fight) {
        f->m_FightBuff->RemoveAllBuff();
        f->m_FightBuff->AddBuffTrain(FightBuffType::TimeShield, 40.f);
        if (f->m_FightBuff->GetShieldBuffValue() == 100.f) ++shielded;
    }
    EXPECT_EQ(shielded, 41);
}

TEST_F(FightBuffs, StrengtheningCritAndDodgeAlwaysGiveTheirValueAndHpOnlyShowsItsEffectAtFullHp) {
    ShieldCounter* f = ShowCounter();
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuffTrain(FightBuffType::TimeCriticalHit, 40.f);
    f->m_FightBuff->AddBuffTrain(FightBuffType::TimeDodge, 25.f);
    f->m_FightBuff->AddBuffTrain(FightBuffType::HP, 10.f);
    f->m_FightBuff->AddBuffTrain(FightBuffType::TimeATK, 10.f);
    auto crit = f->m_FightBuff->GetBuffsByType(FightBuffType::TimeCriticalHit);
    auto dodge = f->m_FightBuff->GetBuffsByType(FightBuffType::TimeDodge);
    ASSERT_EQ(crit.size(), 1u);
    ASSERT_EQ(dodge.size(), 1u);
    EXPECT_EQ(crit[0]->resultValue, 40.f);
    EXPECT_EQ(crit[0]->CD, 10.f) << "the duration of row 1001 at level 1";
    EXPECT_EQ(dodge[0]->resultValue, 25.f);
    EXPECT_EQ(f->m_FightBuff->m_AllBuffLst.size(), 2u) << "HP and ATK slots make no buff";
    EXPECT_EQ(f->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    EXPECT_EQ(f->hpEffects, 1);
    Frames(2);
    EXPECT_EQ(Shown("Effect", 45005).size(), 1u);
    Frames(190); // 3 s
    EXPECT_TRUE(Shown("Effect", 45005).empty());
}

TEST_F(FightBuffs, EachBuffShowsTheEffectOfItsEntryPlacedByItsOffsetCell) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(29, 1);
    Frames(2);
    ASSERT_EQ(f->m_FightBuff->m_AllBuffLst.size(), 2u);
    auto first = Shown("Effect", 47007), second = Shown("Effect", 45005);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0]->transform()->parent(), f->transform());
    EXPECT_EQ(first[0]->transform()->localPosition(), glm::vec3(0.f, 0.5f, 0.f)) << "first offset triple";
    EXPECT_EQ(second[0]->transform()->localPosition(), glm::vec3(0.f)) << "an empty offset cell";
    EXPECT_EQ(second[0]->transform()->localScale(), glm::vec3(1.f));

    engine::LogCapture log;
    f->m_FightBuff->AddBuff(30, 1);
    Frames(2);
    EXPECT_EQ(f->m_FightBuff->m_AllBuffLst.size(), 3u) << "the buff holds without its effect";
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_NE(log.Entries()[0].message.find("\"x47007\" is not an entity id"), std::string::npos);
}

TEST_F(FightBuffs, ACellWithTooFewEntriesAddsNoBuffAndNamesTheRowAndCell) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    struct Case {
        int skill, level;
        const char* cell;
    } cases[] = {{24, 3, "BuffValue01"}, {25, 3, "BuffDuration01"}, {26, 1, "IncreaseType"}};
    for (auto c : cases) {
        engine::LogCapture log;
        f->m_FightBuff->AddBuff(c.skill, c.level);
        bool named = false;
        for (const auto& e : log.Entries())
            named = named || (e.type == engine::LogType::Error &&
                              e.message.find("skill row " + std::to_string(c.skill)) != std::string::npos &&
                              e.message.find(c.cell) != std::string::npos);
        EXPECT_TRUE(named) << c.skill << " " << c.cell;
    }
    // Row 26's first buff is whole; only its second lacks an increase entry.
    ASSERT_EQ(f->m_FightBuff->m_AllBuffLst.size(), 1u);
    EXPECT_EQ(f->m_FightBuff->m_AllBuffLst[0]->buffType, FightBuffType::TimeATK);
}

TEST_F(FightBuffs, KindsWithoutAClassOrAnUnregisteredClassMakeNothing) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(FightBuffType::HP, 1, DTSpecialAntSkillMgr::Instance().GetDataById(11));
    EXPECT_TRUE(f->m_FightBuff->m_AllBuffLst.empty());
    FightBuffTypes::Get().Clear();
    engine::LogCapture log;
    f->m_FightBuff->AddBuff(11, 1);
    EXPECT_TRUE(f->m_FightBuff->m_AllBuffLst.empty());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    FightBuffTypes::RegisterAll();
}

TEST_F(FightBuffs, LimitlessBuffsOutliveTheirSecondsAndExtraShotsAreCutToWholeNumbers) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(27, 1);
    f->m_FightBuff->AddBuff(28, 1);
    Frames(120);
    ASSERT_EQ(f->m_FightBuff->GetBuffsByType(FightBuffType::TimeATK).size(), 1u);
    EXPECT_EQ(f->m_FightBuff->GetBuffsByType(FightBuffType::TimeATK)[0]->buffDurationType,
              BuffDurationType::limitless);
    EXPECT_EQ(f->m_FightBuff->GetMoreTimesAttack(), 3);
}

TEST_F(FightBuffs, NoBuffIsAddedToAFighterThatIsNotHealthy) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_InsectBaseData->m_healthState = HealthState::Injured;
    f->m_FightBuff->AddBuff(11, 1);
    EXPECT_TRUE(f->m_FightBuff->m_AllBuffLst.empty());
}

} // namespace
