// Two heroes of a saved line-up fight the nest mantis in the test battle mode, on the
// game's own content reached through the whole start-up: their trees bring them to it,
// their arrows, strikes, bolt and bites land at their clips' moments, and the battle ends
// with the mantis dead.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battles/FightTestMode.h"
#include "combat/MonsterBaseEntity.h"
#include "combat/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "formulas/EquationUtility.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/MeleeHeroes.h"
#include "heroes/battle/RangedHeroes.h"
#include "platform/PlatformSystems.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameMgr.h"
#include "shell/GameTestSupport.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/InsectRows.h"

namespace herobattletest {
namespace {

using namespace Moru;

class HeroFight : public shelltest::GameTest {
protected:
    static GameMgr* World() { return engine::Query::FindComponent<GameMgr>(); }
    bool RunToStart() {
        return RunUntil([] { return World() && World()->IsStarted(); }, 3000);
    }
    // The fixture save: heroes 10102 and 20101 with two skills each, then a fresh start
    // that reads it.
    void StartFromFixtureSave() {
        ASSERT_TRUE(content->CopyGameContent());
        content->UseTestMainForms();
        Boot();
        ASSERT_TRUE(RunToStart());
        auto& roster = SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
        int serial = 200;
        for (auto [id, atk, skills] : {std::tuple{10102, 100.f, std::pair{3, 4}}, std::tuple{20101, 150.f, std::pair{20, 21}}}) {
            auto info = std::make_shared<SaveSpecialAntInfo>();
            info->Id = id;
            info->serialId = ++serial;
            info->lv = 5;
            info->isFightLst = true;
            info->HP = IdleNum(2000.f, 0);
            info->ATK = IdleNum(atk, 0);
            info->DEF = IdleNum(10.f, 0);
            info->groupType = InsectGroupType::SpecialAnt;
            for (int sid : {skills.first, skills.second}) {
                auto s = std::make_shared<SaveSkillInfo>();
                s->Id = sid;
                s->lv = 1;
                info->skillList.push_back(s);
            }
            roster.push_back(info);
        }
        Shutdown();
        runtime = std::make_unique<engine::Runtime>();
        platform::InstallPlatformSystems(*runtime);
        engine::Rng::Seed(5);
        Boot();
        ASSERT_TRUE(RunToStart());
    }
    static std::shared_ptr<SaveSpecialAntInfo> Saved(int id) {
        for (auto& a : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
            if (a->Id == id) return a;
        return nullptr;
    }
    static const Rows::DRInsectNest* FirstMantisNest() {
        auto* table = framework::Svc<framework::DataTableService>()->GetDataTable<Rows::DRInsectNest>();
        for (auto* row : table->AllRows())
            if (row->InsectType() == InsectType::Mantis) return row;
        return nullptr;
    }
    // Shows the two heroes on the player's side and the mantis on the other, and waits
    // for all three.
    void Line_up() {
        mode = engine::GameObject::Create("HeroFight")->AddComponent<battletest::TestFightMode>();
        auto* entities = framework::Svc<framework::EntityService>();
        std::vector<int> serials;
        for (int id : {10102, 20101}) {
            auto info = Saved(id);
            ASSERT_NE(info, nullptr);
            auto data = std::make_shared<SpecialAntBaseData>(EntityExtension::GenerateSerialId(),
                                                             DTSpecialAntMgr::Instance().GetDataById(id)->EntityId(),
                                                             FightType::Level, info);
            data->SetPosition(glm::vec3(id == 10102 ? 0.f : 1.f, 0.f, -4.f));
            mode->Show(data, CampType::Player);
            serials.push_back(data->SerialId());
        }
        const Rows::DRInsectNest* nest = FirstMantisNest();
        ASSERT_NE(nest, nullptr);
        auto mantisData = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), nest->EntityID(), 0,
                                                        FightType::Level);
        mantisData->SetMaxHP(IdleNum(12000.f, 0));
        mantisData->SetHP(IdleNum(12000.f, 0));
        mantisData->SetATK(IdleNum(nest->ATK()));
        mantisData->SetDEF(IdleNum(50.f, 0));
        mantisData->SetPosition(glm::vec3(0.f, 0.f, 4.f));
        mode->Show(mantisData, CampType::Enemy);
        serials.push_back(mantisData->SerialId());
        ASSERT_TRUE(RunUntil([&] {
            for (int s : serials)
                if (!entities->GetEntity(s)) return false;
            return true;
        }, 100));
        archer = entities->GetEntity(serials[0])->LogicAs<SpecialAnt10102Entity>();
        biter = entities->GetEntity(serials[1])->LogicAs<SpecialAnt20101Entity>();
        mantis = entities->GetEntity(serials[2])->LogicAs<MonsterBaseEntity>();
        ASSERT_NE(archer, nullptr);
        ASSERT_NE(biter, nullptr);
        ASSERT_NE(mantis, nullptr);
    }

    struct Seen {
        std::vector<float> attackStates; // entries into the attack clip
        std::vector<float> casts;        // rage spent
        std::vector<std::string> kinds;  // "cast" and "normal" in order
    };
    // One frame of watching: clip entries, casts, the mantis's losses, bolts and arrows.
    void Watch() {
        const float now = engine::Time::time;
        for (auto* hero : {static_cast<SpecialAntBaseEntity*>(archer), static_cast<SpecialAntBaseEntity*>(biter)}) {
            Seen& s = seen[hero];
            const std::string state = hero->m_Ani->CurrentStateName();
            if (state == "Attack" && lastState[hero] != "Attack") {
                s.attackStates.push_back(now);
                s.kinds.push_back("normal");
            }
            if (hero->Rage() == 0.f && lastRage[hero] > 0.f) {
                s.casts.push_back(now);
                s.kinds.push_back("cast");
            }
            lastState[hero] = state;
            lastRage[hero] = hero->Rage();
        }
        const float hp = mantis->m_InsectBaseData->HP().Value();
        if (hp < lastMantisHp) losses.push_back({now, lastMantisHp - hp});
        lastMantisHp = hp;
        auto* entities = framework::Svc<framework::EntityService>();
        for (int id : {60002, 60008}) {
            size_t n = 0;
            if (auto* g = entities->GetEntityGroup("Effect"))
                for (auto* e : g->Entities())
                    if (auto* o = dynamic_cast<EntityOther*>(e->Logic()); o && o->m_EntityData &&
                                                                         o->m_EntityData->EntityId() == id)
                        ++n;
            if (n > shots[id]) shotTimes[id].push_back(now);
            shots[id] = n;
        }
    }
    void Fight(float maxSeconds) {
        lastMantisHp = mantis->m_InsectBaseData->HP().Value();
        mode->Start();
        const float start = engine::Time::time;
        while (mode->finishes.empty() && engine::Time::time - start < maxSeconds) {
            Frames(1);
            Watch();
        }
    }
    // The first time in list at or after t.
    static float FirstAfter(const std::vector<float>& list, float t) {
        for (float v : list)
            if (v >= t - 1e-4f) return v;
        return -1.f;
    }

    battletest::TestFightMode* mode = nullptr;
    SpecialAnt10102Entity* archer = nullptr;
    SpecialAnt20101Entity* biter = nullptr;
    MonsterBaseEntity* mantis = nullptr;
    std::map<SpecialAntBaseEntity*, Seen> seen;
    std::map<SpecialAntBaseEntity*, std::string> lastState;
    std::map<SpecialAntBaseEntity*, float> lastRage;
    std::vector<std::pair<float, float>> losses;
    float lastMantisHp = 0.f;
    std::map<int, size_t> shots;
    std::map<int, std::vector<float>> shotTimes;
};

TEST_F(HeroFight, TwoSavedHeroesKillTheMantisWithTheirAttacksAndSkills) {
    StartFromFixtureSave();
    Line_up();
    EXPECT_NEAR(archer->m_InsectBaseData->MaxHP().Value(), 3000.f, 0.1f);
    EXPECT_NEAR(biter->m_InsectBaseData->HP().Value(), 3000.f, 0.1f);
    EXPECT_EQ(archer->GetInsectGroupType(), InsectGroupType::SpecialAnt);
    EXPECT_EQ(archer->GetCampType(), CampType::Player);
    EXPECT_EQ(archer->m_BehaviourTree->TreeAssetName(), "SpecialAnt_Remote_Behavior");
    EXPECT_EQ(biter->m_BehaviourTree->TreeAssetName(), "SpecialAnt_Short_Behavior");
    EXPECT_FLOAT_EQ(archer->MaxPage(), 80.f);

    Fight(120.f);
    ASSERT_EQ(mode->finishes, std::vector<bool>{true}) << "mantis HP " << lastMantisHp;
    EXPECT_FALSE(mantis->IsHealth());
    EXPECT_TRUE(archer->IsHealth());
    EXPECT_TRUE(biter->IsHealth());

    const float def = 50.f;
    const float arrow = EquationUtility::GetDamage_Soldier(IdleNum(100.f, 0), IdleNum(def, 0)).Value();
    const float strike = EquationUtility::GetDamage_Soldier(IdleNum(150.f, 0), IdleNum(def, 0)).Value();
    // The first blows, before any skill lowers the mantis's defence: arrows and strikes.
    ASSERT_GE(losses.size(), 2u);
    for (size_t k = 0; k < 2; ++k)
        EXPECT_TRUE(std::abs(losses[k].second - arrow) < 1.f || std::abs(losses[k].second - strike) < 1.f)
            << losses[k].second;

    // Arrows leave 0.93 s into the archer's attack clip; strikes land 0.47 s into the biter's.
    const Seen& a = seen[archer];
    ASSERT_FALSE(a.attackStates.empty());
    EXPECT_NEAR(FirstAfter(shotTimes[60002], a.attackStates[0]) - a.attackStates[0], 0.93f, 0.04f);
    const Seen& b = seen[biter];
    ASSERT_FALSE(b.attackStates.empty());
    float firstStrike = -1.f;
    for (auto& [t, amount] : losses)
        if (t >= b.attackStates[0] && std::abs(amount - strike) < 1.f) {
            firstStrike = t;
            break;
        }
    EXPECT_NEAR(firstStrike - b.attackStates[0], 0.47f, 0.04f);

    // At rage 80 the archer's bolt leaves 0.4 s after the cast, at 150 % of the normal
    // damage, and lowers the mantis's defence.
    ASSERT_FALSE(a.casts.empty());
    EXPECT_NEAR(FirstAfter(shotTimes[60008], a.casts[0]) - a.casts[0], 0.4f, 0.04f);
    bool boltHit = false;
    for (auto& [t, amount] : losses)
        if (t > a.casts[0] && std::abs(amount - arrow * 1.5f) < 1.f) boltHit = true;
    EXPECT_TRUE(boltHit);
    // The biter's cast bites three times in 1.3 s at twice its attack.
    ASSERT_FALSE(b.casts.empty());
    int bites = 0;
    for (auto& [t, amount] : losses)
        if (t > b.casts[0] && t < b.casts[0] + 1.35f && amount > strike * 1.2f) ++bites;
    EXPECT_EQ(bites, 3);
    // A normal attack follows every cast.
    for (const Seen* s : {&a, &b})
        for (size_t k = 1; k < s->kinds.size(); ++k)
            EXPECT_FALSE(s->kinds[k] == "cast" && s->kinds[k - 1] == "cast");
}

TEST_F(HeroFight, AHeroKilledByTheMantisLeavesItsSideAtOnceAndItsBodyStays) {
    StartFromFixtureSave();
    Saved(20101)->HP = IdleNum(100.f, 0); // one blow of the mantis is enough
    Line_up();
    mode->Start();
    const glm::vec3 fallenAt = [&] {
        for (int f = 0; f < 1800 && biter->IsHealth(); ++f) {
            Frames(1);
            if (!biter->IsHealth()) break;
        }
        return biter->transform()->position();
    }();
    ASSERT_FALSE(biter->IsHealth());
    // Out of its side in the frame it fell.
    for (auto& u : *mode->AntLst)
        EXPECT_NE(u.Get(), biter->transform());
    EXPECT_EQ(mode->AntLst->size(), 1u);
    GameSeconds(3.f);
    auto* entities = framework::Svc<framework::EntityService>();
    EXPECT_TRUE(entities->HasEntity(biter->Id()));
    EXPECT_TRUE(biter->gameObject()->IsActiveSelf());
    EXPECT_LT(glm::distance(biter->transform()->position(), fallenAt), 0.5f);
    EXPECT_EQ(biter->m_Ani->CurrentStateName(), "Die");
}

} // namespace
} // namespace herobattletest
