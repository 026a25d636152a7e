// Element properties handed out for a fight: heroes' and monsters' volleys and the
// defence entries they give their side, taken back as holders leave.
#include "combat/FightTaskSupport.h"

#include "combat/buffs/FightPropertyHelper.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

using namespace combattest;
using Moru::AttachedpropertyType;
using Moru::InsectBaseEntity;

namespace {

constexpr int FireHero = 10101; // Fire in the game's hero table
constexpr int IceHero = 10102;  // Ice

// An InsectNest row of an element and element level.
std::string ElementNest(int id, const std::string& element, int lvProperty) {
    return Row(id, {element, std::to_string(lvProperty),
                    "1",     "1",
                    "600",   "60",
                    "20",    "0",
                    "4",     "1.08",
                    "1.1",   "1.12",
                    "1.08",  "1.15",
                    "1.18",  "1.12",
                    "50",    "Locust",
                    "False", "a",
                    "b",     "c",
                    "510",   "1",
                    "m",     "n"});
}

class ElementTest : public FightTaskTest {
protected:
    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = FightTaskTest::ExtraEntityRows();
        rows.push_back(Row(91102, {"Arrow", "Effect", "Effect", "FlyMineProperTypeEntity", "80", "1"}));
        return rows;
    }
    void SetUp() override {
        FightTaskTest::SetUp();
        FillFromGame<Moru::Rows::DRSpecialAnt>("SpecialAnt");
        FillFromGame<Moru::Rows::DRSpecialAntProperty>("SpecialAntProperty");
        FillFromGame<Moru::Rows::DRSpAntPropertyFire>("SpAntPropertyFire");
        FillFromGame<Moru::Rows::DRSpAntPropertyIce>("SpAntPropertyIce");
        Fill<Moru::Rows::DRInsectNest>({ElementNest(1, "Fire", 25), ElementNest(2, "Ice", 3),
                                        ElementNest(3, "Fire", 0), ElementNest(4, "None", 1)});
    }
    // A melee hero of the hero row with its element bonuses.
    InsectBaseEntity* Hero(int heroId, int atkUp, int defUp, const glm::vec3& pos = {0, 0, 0}) {
        auto* hero = Show<TestMeleeHero>(MeleeHeroRow, pos);
        auto info = hero->Info();
        info->Id = heroId;
        info->propertyLevel = 3;
        info->ATK_PropertyUP = atkUp;
        info->DEF_PropertyUP = defUp;
        return hero;
    }
    Moru::MonsterBaseEntity* Monster(int nestId, const glm::vec3& pos = {0, 0, 0}) {
        auto* m = ShowMonster(pos);
        m->insectBaseData()->Id = nestId;
        return m;
    }
    static int FireDefence(const InsectBaseEntity* f) {
        auto it = f->defPropertiesDic.find(AttachedpropertyType::Fire);
        return it == f->defPropertiesDic.end() ? -1 : it->second.addDEF;
    }
    TestFight fight;
};

TEST_F(ElementTest, FireHeroesAddUpTheirSidesDefenceAndTakeItBackAsTheyLeave) {
    InsectBaseEntity* first = Hero(FireHero, 30, 10);
    InsectBaseEntity* second = Hero(FireHero, 40, 15);
    InsectBaseEntity* plain = Hero(0, 0, 0); // no hero row: no element
    InsectBaseEntity* soldier = Show(FighterRow, {1, 0, 0});
    for (auto* f : {first, second, plain, soldier})
        fight.Join(f, Moru::CampType::Player);
    Moru::FightPropertyHelper::AddHeroProperty(fight.ants);

    for (auto* f : {first, second, plain, soldier})
        EXPECT_EQ(FireDefence(f), 25);
    ASSERT_TRUE(first->atkProperty.has_value());
    EXPECT_EQ(first->atkProperty->addATK, 30);
    EXPECT_EQ(first->atkProperty->lv, 3);
    EXPECT_FLOAT_EQ(first->atkProperty->cdInterval, 5.f);
    EXPECT_FLOAT_EQ(first->atkProperty->cd, 5.f);
    EXPECT_FALSE(plain->atkProperty.has_value()) << "no element, no volley";
    EXPECT_FALSE(soldier->atkProperty.has_value());

    first->RemoveDefPropertyDead();
    fight.RemoveEntity(first->transform(), nullptr, false);
    for (auto* f : {second, plain, soldier})
        EXPECT_EQ(FireDefence(f), 15);
    second->RemoveDefPropertyDead();
    for (auto* f : {second, plain, soldier})
        EXPECT_EQ(FireDefence(f), -1) << "down to 0: the entry goes";

    Moru::FightPropertyHelper::AddHeroProperty(fight.ants);
    Moru::FightPropertyHelper::ClearProperty(fight.ants, fight.enemys);
    for (auto* f : {second, plain, soldier}) {
        EXPECT_TRUE(f->defPropertiesDic.empty());
        EXPECT_FALSE(f->atkProperty.has_value());
        EXPECT_FALSE(f->canPropertypeAtk);
    }
}

TEST_F(ElementTest, MonstersTakeTheirRatesFromTheCrystalLevels) {
    struct Case {
        const char* name;
        int nest;
        AttachedpropertyType element;
        int atk, def; // -1: no property
    };
    const Case cases[] = {
        {"a level above the top uses the top level", 1, AttachedpropertyType::Fire, 10, 7},
        {"a level of the table", 2, AttachedpropertyType::Ice, -2, -2},
        {"no crystal row: 20 and 20", 3, AttachedpropertyType::Fire, 20, 20},
        {"no element: nothing", 4, AttachedpropertyType::None, -1, -1},
    };
    // The Ice table's level 3 row, read the way the game reads it.
    const Moru::DRCrystalProperty* ice3 =
        Moru::DTCrystalPropertyMgr::Instance().GetDataById(3, AttachedpropertyType::Ice);
    ASSERT_NE(ice3, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestFight side;
        Moru::MonsterBaseEntity* m = Monster(c.nest);
        InsectBaseEntity* ally = Show(FighterRow, {2, 0, 0});
        side.Join(m, Moru::CampType::Enemy);
        side.Join(ally, Moru::CampType::Enemy);
        Moru::FightPropertyHelper::AddEnemyProperty(side.enemys);
        if (c.atk == -1) {
            EXPECT_FALSE(m->atkProperty.has_value());
            EXPECT_TRUE(ally->defPropertiesDic.empty());
            continue;
        }
        const int atk = c.atk == -2 ? ice3->AtkRate() : c.atk;
        const int def = c.def == -2 ? ice3->DefRate() : c.def;
        ASSERT_TRUE(m->atkProperty.has_value());
        EXPECT_EQ(m->atkProperty->propertyType, c.element);
        EXPECT_EQ(m->atkProperty->addATK, atk);
        EXPECT_EQ(m->atkProperty->addDEF, def);
        EXPECT_FALSE(ally->atkProperty.has_value()) << "only monsters hold an element here";
        ASSERT_EQ(ally->defPropertiesDic.count(c.element), 1u);
        EXPECT_EQ(ally->defPropertiesDic.at(c.element).addDEF, def);
        Moru::FightPropertyHelper::ClearProperty(side.ants, side.enemys);
    }
}

TEST_F(ElementTest, TheVolleyShootsEachHealthyEnemyOncePerInterval) {
    InsectBaseEntity* hero = Hero(FireHero, 50, 10);
    InsectBaseEntity* a = Show(FighterRow, {4, 0, 0});
    InsectBaseEntity* b = Show(FighterRow, {4, 0, 2});
    InsectBaseEntity* down = Show(FighterRow, {4, 0, -2});
    fight.Join(hero, Moru::CampType::Player);
    for (auto* e : {a, b, down})
        fight.Join(e, Moru::CampType::Enemy);
    down->insectBaseData()->m_healthState = Moru::HealthState::Injured;
    Moru::FightPropertyHelper::AddHeroProperty(fight.ants);
    hero->canPropertypeAtk = true;
    auto shots = [&] { return Shown("Effect", 91102).size(); };
    Frames(60 * 4);
    EXPECT_EQ(shots(), 0u) << "not before the first interval";
    Frames(60 * 1 + 5);
    EXPECT_EQ(shots(), 2u) << "one per healthy enemy";
    // The attack of the volley is raised by its percentage.
    EXPECT_EQ(hero->GetATKPropertyATK(), hero->GetATK() * Moru::IdleNum(1.5f, 0));
}

} // namespace
