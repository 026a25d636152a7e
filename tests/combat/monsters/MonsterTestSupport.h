#pragma once
// Monster species in a battle of the fight test mode: the game's own monster templates
// and controllers (copied beside the combat fixture), the fixture's fighters as ants, and
// a record of every hit an ant takes.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "battles/BattleTestSupport.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "engine/Animator.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "tables/rows/HeroRows.h"

namespace monstertest {

// One hit as the ant's intake saw it.
struct HitRecord {
    float time = 0.f;
    float hop = 0.f;
    bool crit = false;
    bool skill = false;
    const engine::Transform* from = nullptr;
    Moru::IdleNum damage;
};

// An ant that records its hits and, when it falls, leaves the battle at once as soldier
// ants do.
class Ant : public engine::ComponentT<Ant, combattest::TestFighter> {
public:
    std::vector<HitRecord> hits;
    void ApplyDamage(engine::Transform* attacker, const Moru::IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, Moru::FlyHpType flyHpType) override {
        if (!IsHealth()) return;
        hits.push_back({engine::Time::time, hitHeight, isCrit, isSkillAttack, attacker, damage});
        Moru::InsectBaseEntity::ApplyDamage(attacker, damage, hitHeight, isCrit, isSkillAttack, flyHpType);
    }
    using Moru::InsectBaseEntity::ApplyDamage;
    void OnDead() override {
        combattest::TestFighter::OnDead();
        if (m_OwnerCtr)
            m_OwnerCtr->RemoveEntity(
                transform(), [] {}, false);
    }
};

class MonsterTest : public battletest::BattleTest {
protected:
    static constexpr int AntRow = 520;
    static constexpr int SpeciesBase = 300000;
    static constexpr int InvaderBase = 301000;
    static constexpr float Step = 1.f / 60.f;
    static constexpr int ImmunityRow = 9001;

    void SetUp() override {
        battletest::BattleTest::SetUp();
        // The combat fixture with the game's monster templates, controllers and invader tree.
        folders.UseContent(harness::FixtureWithGameContent(
            "combat", {"Assets/GameMain/Prefabs/Entities/Monster", "Assets/GameMain/Animators",
                       "Builtin/BehaviorTree/Insect_Invade_Behavior.json"}));
        Moru::EntityExtension::RegisterLogic<Ant>("MonsterTestAnt");
        FillFromGame<Moru::Rows::DRSpecialAntSkill>("SpecialAntSkill");
        // Immunity for as many hits as a test needs.
        Fill<Moru::Rows::DRSpecialAntSkill>({combattest::Row(ImmunityRow, {"1",    "0",
                                                                           "0",    "1#99",
                                                                           "",     "",
                                                                           "",     "TimeImmunity",
                                                                           "None", "1",
                                                                           "None", "",
                                                                           "",     "0#0.5#0|1#1#1|0#0#0",
                                                                           "",     "n",
                                                                           "m",    "i",
                                                                           "",     "None",
                                                                           "None", "",
                                                                           "0"})});
        events->SetRecording(true);
        draws = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(draws);
    }

    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = battletest::BattleTest::ExtraEntityRows();
        rows.push_back(combattest::Row(AntRow, {"Fighter", "Ant", "Monster", "MonsterTestAnt", "230", "1"}));
        for (int id : {45013, 45014, 45015, 45018, 45105, 45109, 45111, 47013, 60006, 60011, 60018, 60019,
                       60028, 60034})
            rows.push_back(combattest::Row(id, {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        // The game's rows of the species and the invaders.
        std::ifstream in(std::string(ANT_CONTENT_DIR) + "/Assets/GameMain/DataTables/Entity.txt");
        std::string line;
        while (std::getline(in, line)) {
            std::stringstream cells(line);
            std::string marker, id;
            std::getline(cells, marker, '\t');
            std::getline(cells, id, '\t');
            if (!marker.empty() || id.empty() || !std::isdigit(static_cast<unsigned char>(id[0]))) continue;
            const int n = std::stoi(id);
            if ((n > SpeciesBase && n < SpeciesBase + 28) || (n > InvaderBase && n < InvaderBase + 10))
                rows.push_back(line);
        }
        return rows;
    }

    // The next uniform draw from 0 to 99 comes out as n.
    void Draw(int n) { draws->Push((n + 0.5) / 100.0); }

    // A monster of the species (or the invader) on the enemy side, its tree off so the
    // test drives it.
    template <class T = Moru::MonsterBaseEntity>
    T* Monster(Moru::InsectType type, const glm::vec3& pos, bool invader = false, float atk = 100.f,
               float hp = 1000.f) {
        const int row = (invader ? InvaderBase : SpeciesBase) + int(type);
        auto data = std::make_shared<Moru::MonsterData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                        int(type), Moru::FightType::Level);
        data->SetMaxHP(Moru::IdleNum(hp, 0));
        data->SetHP(Moru::IdleNum(hp, 0));
        data->SetATK(Moru::IdleNum(atk, 0));
        data->SetPosition(pos);
        mode->Show(data, Moru::CampType::Enemy);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        T* m = e ? dynamic_cast<T*>(e->Logic()) : nullptr;
        if (m) m->DisableBehavior();
        return m;
    }
    // An ant of the player side with DEF 25, facing nowhere in particular.
    Ant* AntAt(const glm::vec3& pos, float hp = 1000.f, float def = 25.f) {
        auto data = std::make_shared<Moru::InsectBaseData>(Moru::EntityExtension::GenerateSerialId(), AntRow,
                                                           Moru::FightType::Level);
        data->SetMaxHP(Moru::IdleNum(hp, 0));
        data->SetHP(Moru::IdleNum(hp, 0));
        data->SetATK(Moru::IdleNum(10.f, 0));
        data->SetDEF(Moru::IdleNum(def, 0));
        data->SetPosition(pos);
        mode->Show(data, Moru::CampType::Player);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        Ant* a = e ? dynamic_cast<Ant*>(e->Logic()) : nullptr;
        if (a) a->DisableBehavior();
        return a;
    }
    void Seconds(float s) { Frames(int(s / Step + 0.5f), Step); }
    // Runs until pred holds (at most `limit` seconds); the game time it took.
    template <class F> float Until(F pred, float limit = 10.f) {
        const float start = engine::Time::time;
        for (int k = 0; k < int(limit / Step) && !pred(); ++k)
            Frames(1, Step);
        return engine::Time::time - start;
    }
    static bool Trigger(Moru::MonsterBaseEntity* m, const char* name) {
        return m->m_Anim->GetTrigger(engine::Animator::ParamId(name));
    }
    static float Dist(const Moru::InsectBaseEntity* a, const Moru::InsectBaseEntity* b) {
        return glm::distance(a->transform()->position(), b->transform()->position());
    }
    static void MakeImmune(Moru::InsectBaseEntity* unit) { unit->m_FightBuff->AddBuff(ImmunityRow, 1); }
    // The unit's object is destroyed: every handle to it is gone.
    void Destroy(Moru::InsectBaseEntity* unit) {
        engine::Destroy(unit->gameObject());
        Frames(1);
    }
    int Fired(int id) const {
        int n = 0;
        for (const auto& r : events->Records())
            n += r.id == id;
        return n;
    }

    std::shared_ptr<engine::ScriptedRandom> draws;
};

} // namespace monstertest
