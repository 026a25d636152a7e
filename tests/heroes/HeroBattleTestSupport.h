#pragma once
// Heroes in the test battle mode: the game's own hero templates and controllers beside
// the combat fixture's, hero rows whose skill cells a test chooses, skill rows by case.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battles/BattleTestSupport.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/SoldierData.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "tables/rows/HeroRows.h"

namespace herobattletest {

using Moru::CampType;
using Moru::IdleNum;

// A skill row: its per-level values and its first buff.
struct SkillSpec {
    int id;
    std::string value = "100";
    std::string buff1 = "None";
    std::string increase = "-1|0";
    std::string buffValue1 = "10";
    std::string buffValue2 = "0";
    std::string guard = "None";
    std::string duration = "0#2|2|2";
    std::string buff2 = "None"; // a second buff, with the first one's duration
};

inline std::string SkillRow(const SkillSpec& s) {
    const bool buff = s.buff1 != "None", second = s.buff2 != "None";
    return combattest::Row(s.id, {"1|20|40",
                                  s.value,
                                  s.buffValue1,
                                  buff ? s.duration : "0#0",
                                  s.buffValue2,
                                  second ? s.duration : "0#0",
                                  "",
                                  s.buff1,
                                  s.buff2,
                                  s.increase,
                                  s.guard,
                                  "",
                                  second ? "45005|45006" : (buff ? "45005" : ""),
                                  "0#0#0|1#1#1|0#0#0",
                                  second ? "0#0#0|1#1#1|0#0#0" : "",
                                  "n",
                                  "m",
                                  "i",
                                  "",
                                  "None",
                                  "None",
                                  "skill",
                                  "0"});
}

inline std::string HeroRow(int id, const std::string& skills) {
    return combattest::Row(
        id, {"1",   "Rare", "None", "RemoteTank", "None", "800",  "120",  "30",
             "640", "96",   "24",   "1.1",        "1.1",  "1.08", skills, std::to_string(100000 + id),
             "0",   "n",    "m",    "a",          "b",    "c",    "d",    ""});
}

class HeroTest : public battletest::BattleTest {
protected:
    static constexpr int HeroIds[] = {10101, 10102, 10103, 10104, 10201, 10202, 10203, 10301, 10302, 10303,
                                      10304, 10305, 20101, 20102, 20103, 20104, 20201, 20202, 20203, 20204,
                                      20301, 20302, 20303, 20304, 20305, 20306, 30101, 30102, 30103, 30201,
                                      30202, 30203, 30204, 30205, 30301, 30302, 30303, 30304, 30305, 30306};
    static constexpr int MeleeSoldierRow = 1020;
    static constexpr int RangedSoldierRow = 1021;

    void SetUp() override {
        battletest::BattleTest::SetUp();
        folders.UseContent(ContentCopy());
        log = std::make_unique<engine::LogCapture>();
        // Skill rows every case reads; a test adds its own with Skills().
        Skills({{1, "150"}, {2, "150"}, {3, "150", "TimeDEF"}, {1200, "0", "TimeDEF"}});
    }
    void TearDown() override {
        log.reset();
        battletest::BattleTest::TearDown();
    }

    std::vector<std::string> ExtraEntityRows() const override {
        std::vector<std::string> rows = battletest::BattleTest::ExtraEntityRows();
        for (int id : HeroIds)
            rows.push_back(
                combattest::Row(100000 + id, {"SpecialAnt" + std::to_string(id), "Ant", "SpecialAnt",
                                              "SpecialAnt" + std::to_string(id) + "Entity", "220", "1"}));
        rows.push_back(combattest::Row(
            MeleeSoldierRow, {"Soldier", "Soldier", "Soldier", "AntShortSoldierEntity", "230", "1"}));
        rows.push_back(combattest::Row(
            RangedSoldierRow, {"Soldier", "Soldier", "Soldier", "AntRemoteSoldierEntity", "230", "1"}));
        for (int id : {60008, 60016, 60045, 60048})
            rows.push_back(combattest::Row(id, {"Arrow", "Effect", "Effect", "SingleArrow", "80", "1"}));
        rows.push_back(combattest::Row(60053, {"Arrow", "Effect", "Effect", "Arrow", "80", "1"}));
        rows.push_back(
            combattest::Row(61001, {"Arrow", "Effect", "Effect", "FlyBuffEffectEntity", "80", "1"}));
        for (int id : {45024, 45004, 60006, 60009, 60010, 60011, 60014, 60015, 60017, 60018, 60019, 60020,
                       60021, 60022, 60023, 60026, 60027, 60044, 60046, 60047, 60049, 45020, 60028, 60030,
                       60031, 60032, 60034, 60035, 60036, 47002, 45023, 60039, 60040, 45015})
            rows.push_back(combattest::Row(id, {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        return rows;
    }

    // Adds skill rows (the table only grows: each id once).
    void Skills(const std::vector<SkillSpec>& rows) {
        std::vector<std::string> lines;
        for (const auto& s : rows)
            lines.push_back(SkillRow(s));
        Fill<Moru::Rows::DRSpecialAntSkill>(lines);
    }
    // Hero rows, once per test: every test hero with skills "1|2|3" unless the test
    // names its cell. Showing a hero fills them when the test did not.
    void Heroes(std::map<int, std::string> cells) {
        ASSERT_FALSE(m_HeroRows) << "the hero rows are filled once";
        m_HeroRows = true;
        std::vector<std::string> lines;
        for (int id : HeroIds)
            lines.push_back(HeroRow(id, cells.count(id) ? cells[id] : "1|2|3"));
        Fill<Moru::Rows::DRSpecialAnt>(lines);
    }

    // A hero record: saved skills as (id, level) pairs.
    static std::shared_ptr<Moru::SaveSpecialAntInfo> Record(int id, std::vector<std::pair<int, int>> skills,
                                                            float hp = 1000.f, float atk = 100.f,
                                                            float def = 0.f) {
        auto info = std::make_shared<Moru::SaveSpecialAntInfo>();
        info->Id = id;
        info->lv = 5;
        info->HP = IdleNum(hp, 0);
        info->ATK = IdleNum(atk, 0);
        info->DEF = IdleNum(def, 0);
        for (auto [sid, lv] : skills) {
            auto s = std::make_shared<Moru::SaveSkillInfo>();
            s->Id = sid;
            s->lv = lv;
            s->lvRangeIndex = lv;
            info->skillList.push_back(s);
        }
        return info;
    }
    // Shows a hero of that record on a side of the battle and waits for it.
    template <class T = Moru::SpecialAntBaseEntity>
    T* ShowHero(const std::shared_ptr<Moru::SaveSpecialAntInfo>& info, const glm::vec3& pos,
                CampType camp = CampType::Player, Moru::FightType fight = Moru::FightType::Level) {
        if (!m_HeroRows) Heroes({});
        auto data = std::make_shared<Moru::SpecialAntBaseData>(Moru::EntityExtension::GenerateSerialId(),
                                                               100000 + info->Id, fight, info);
        data->SetPosition(pos);
        mode->Show(data, camp);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        T* hero = e ? e->LogicAs<T>() : nullptr;
        // A pooled hero may still be in the clip of its last showing.
        for (int k = 0; hero && hero->m_Ani && hero->m_Ani->CurrentStateName() != "Idle" && k < 200; ++k)
            Frames(1);
        return hero;
    }
    // A plain fighter on a side.
    combattest::TestFighter* Foe(const glm::vec3& pos, float hp = 1000.f, float def = 0.f,
                                 CampType camp = CampType::Enemy) {
        auto* f = static_cast<combattest::TestFighter*>(Join(pos, camp));
        f->m_InsectBaseData->SetMaxHP(IdleNum(hp, 0));
        f->m_InsectBaseData->SetHP(IdleNum(hp, 0));
        f->m_InsectBaseData->SetDEF(IdleNum(def, 0));
        return f;
    }
    // A soldier ant of the melee or ranged row on a side, with its stats.
    Moru::InsectBaseEntity* Soldier(int row, const glm::vec3& pos, float hp = 300.f,
                                    CampType camp = CampType::Player) {
        std::shared_ptr<Moru::InsectBaseData> data;
        if (row == RangedSoldierRow)
            data = std::make_shared<Moru::RemoteAntData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                         Moru::FightType::Level, nullptr);
        else
            data = std::make_shared<Moru::ShortAntData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                        Moru::FightType::Level, nullptr, false);
        data->SetMaxHP(IdleNum(hp, 0));
        data->SetHP(IdleNum(hp, 0));
        data->SetATK(IdleNum(10.f, 0));
        data->SetPosition(pos);
        mode->Show(data, camp);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        auto* unit = e ? dynamic_cast<Moru::InsectBaseEntity*>(e->Logic()) : nullptr;
        if (unit) {
            unit->m_InsectBaseData->SetMaxHP(IdleNum(hp, 0));
            unit->m_InsectBaseData->SetHP(IdleNum(hp, 0));
        }
        return unit;
    }
    // Ends a case: the units lose their buffs and are hidden, the sides are emptied (a
    // pooled unit shown again must not stand twice in a list).
    void EndCase(std::initializer_list<Moru::InsectBaseEntity*> units) {
        for (auto* u : units) {
            if (u->m_FightBuff) u->m_FightBuff->RemoveAllBuff();
            entities->HideEntity(u->Id());
        }
        mode->AntLst->clear();
        mode->EnemyLst->clear();
        Frames(1);
    }
    // The skill bolts shown of a projectile row.
    std::vector<Moru::SingleArrow*> Bolts(int entityId) {
        std::vector<Moru::SingleArrow*> out;
        for (auto* e : Shown("Effect", entityId))
            if (auto* bolt = dynamic_cast<Moru::SingleArrow*>(e->Logic())) out.push_back(bolt);
        return out;
    }
    static bool Has(Moru::InsectBaseEntity* unit, Moru::FightBuffType kind) {
        for (auto& b : unit->m_FightBuff->m_AllBuffLst)
            if (b->buffType == kind) return true;
        return false;
    }
    // An attack at full rage after a normal one: a cast.
    static void Cast(Moru::SpecialAntBaseEntity* hero, Moru::InsectBaseEntity* target) {
        hero->m_Rage = 200.f;
        hero->preAttackType = Moru::AttackType::Attack;
        hero->Attack(target);
    }
    static float HP(const Moru::InsectBaseEntity* unit) { return unit->m_InsectBaseData->HP().Value(); }
    // Runs frames for that many game seconds.
    void Seconds(float s, float step = 1.f / 60.f) { runtime->RunGameSeconds(s, step); }
    // Shown projectiles or effects of an entity row.
    size_t Count(int entityId) { return Shown("Effect", entityId).size(); }

    std::unique_ptr<engine::LogCapture> log;

private:
    bool m_HeroRows = false;
    // The combat fixture's folder with the game's hero templates and controllers.
    static std::string ContentCopy() {
        std::vector<std::string> parts;
        for (int id : HeroIds) {
            const std::string n = std::to_string(id);
            parts.push_back("Assets/GameMain/Prefabs/Entities/SpecialAnt/SpecialAnt" + n + ".prefab");
            parts.push_back("Assets/GameMain/Animators/Hero" + n + ".json");
        }
        return harness::FixtureWithGameContent("combat", parts);
    }
};

} // namespace herobattletest
