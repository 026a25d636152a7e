// Two heroes of a saved line-up fight the nest mantis in the test battle mode, on the
// game's own content reached through the whole start-up: their trees bring them to it,
// their arrows, strikes, bolt and bites land at their clips' moments, and the battle ends
// with the mantis dead.
#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include <cmath>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "battles/FightTestMode.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/effects/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "formulas/EquationUtility.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/EpicMeleeHeroes.h"
#include "heroes/battle/LegendGarrisonHeroes.h"
#include "heroes/battle/MeleeHeroes.h"
#include "heroes/battle/RangedHeroes.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/InsectRows.h"
#include "support/GameHarness.h"

namespace herobattletest {
namespace {

using namespace Moru;

class HeroFight : public harness::GameTest {
protected:
    static GameMgr* World() { return engine::Query::FindComponent<GameMgr>(); }
    bool RunToStart() { return RunToColonyStart(3000); }
    struct SavedHero {
        int id;
        float atk;
        std::vector<int> skills;
    };
    // The fixture save: heroes with two skills each (10102 and 20101 unless named), then a
    // fresh start that reads it.
    void StartFromFixtureSave(const std::vector<SavedHero>& heroes = {{10102, 100.f, {3, 4}},
                                                                      {20101, 150.f, {20, 21}}},
                              unsigned seed = 5) {
        ASSERT_TRUE(content->CopyGameContent());
        content->UseTestMainForms();
        Boot();
        ASSERT_TRUE(RunToStart());
        auto& roster = SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
        int serial = 200;
        for (const SavedHero& h : heroes) {
            auto info = std::make_shared<SaveSpecialAntInfo>();
            info->Id = h.id;
            info->serialId = ++serial;
            info->lv = 5;
            info->isFightLst = true;
            info->HP = IdleNum(2000.f, 0);
            info->ATK = IdleNum(h.atk, 0);
            info->DEF = IdleNum(10.f, 0);
            info->groupType = InsectGroupType::SpecialAnt;
            for (int sid : h.skills) {
                auto s = std::make_shared<SaveSkillInfo>();
                s->Id = sid;
                s->lv = 1;
                info->skillList.push_back(s);
            }
            roster.push_back(info);
        }
        Relaunch();
        engine::Rng::Seed(seed);
        Boot();
        ASSERT_TRUE(RunToStart());
    }
    static std::shared_ptr<SaveSpecialAntInfo> Saved(int id) {
        for (auto& a : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
            if (a->Id == id) return a;
        return nullptr;
    }
    static const Rows::DRInsectNest* FirstNest(InsectType kind) {
        auto* table = framework::Svc<framework::DataTableService>()->GetDataTable<Rows::DRInsectNest>();
        for (auto* row : table->AllRows())
            if (row->InsectType() == kind) return row;
        return nullptr;
    }
    static const Rows::DRInsectNest* FirstMantisNest() { return FirstNest(InsectType::Mantis); }
    // A hero of the save shown on a side of the fight mode, once it is there.
    SpecialAntBaseEntity* ShowSaved(int id, const glm::vec3& pos, CampType camp) {
        auto info = Saved(id);
        if (!info) return nullptr;
        auto data = std::make_shared<SpecialAntBaseData>(
            EntityExtension::GenerateSerialId(), DTSpecialAntMgr::Instance().GetDataById(id)->EntityId(),
            FightType::Level, info);
        data->SetPosition(pos);
        mode->Show(data, camp);
        auto* entities = framework::Svc<framework::EntityService>();
        if (!RunUntil([&] { return entities->GetEntity(data->SerialId()) != nullptr; }, 100)) return nullptr;
        return entities->GetEntity(data->SerialId())->LogicAs<SpecialAntBaseEntity>();
    }
    // The first nest monster of a kind on the enemy side, with its nest's attack.
    MonsterBaseEntity* ShowNest(InsectType kind, const glm::vec3& pos, float hp) {
        const Rows::DRInsectNest* nest = FirstNest(kind);
        if (!nest) return nullptr;
        auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), nest->EntityID(), 0,
                                                  FightType::Level);
        data->SetMaxHP(IdleNum(hp, 0));
        data->SetHP(IdleNum(hp, 0));
        data->SetATK(IdleNum(nest->ATK()));
        data->SetDEF(IdleNum(50.f, 0));
        data->SetPosition(pos);
        mode->Show(data, CampType::Enemy);
        auto* entities = framework::Svc<framework::EntityService>();
        if (!RunUntil([&] { return entities->GetEntity(data->SerialId()) != nullptr; }, 100)) return nullptr;
        return entities->GetEntity(data->SerialId())->LogicAs<MonsterBaseEntity>();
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
            auto data = std::make_shared<SpecialAntBaseData>(
                EntityExtension::GenerateSerialId(), DTSpecialAntMgr::Instance().GetDataById(id)->EntityId(),
                FightType::Level, info);
            data->SetPosition(glm::vec3(id == 10102 ? 0.f : 1.f, 0.f, -4.f));
            mode->Show(data, CampType::Player);
            serials.push_back(data->SerialId());
        }
        const Rows::DRInsectNest* nest = FirstMantisNest();
        ASSERT_NE(nest, nullptr);
        auto mantisData = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), nest->EntityID(),
                                                        0, FightType::Level);
        mantisData->SetMaxHP(IdleNum(12000.f, 0));
        mantisData->SetHP(IdleNum(12000.f, 0));
        mantisData->SetATK(IdleNum(nest->ATK()));
        mantisData->SetDEF(IdleNum(50.f, 0));
        mantisData->SetPosition(glm::vec3(0.f, 0.f, 4.f));
        mode->Show(mantisData, CampType::Enemy);
        serials.push_back(mantisData->SerialId());
        ASSERT_TRUE(RunUntil(
            [&] {
                for (int s : serials)
                    if (!entities->GetEntity(s)) return false;
                return true;
            },
            100));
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
        for (auto* hero :
             {static_cast<SpecialAntBaseEntity*>(archer), static_cast<SpecialAntBaseEntity*>(biter)}) {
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
                    if (auto* o = dynamic_cast<EntityOther*>(e->Logic());
                        o && o->m_EntityData && o->m_EntityData->EntityId() == id)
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

// ---- garrison heroes beside a melee hero ----

// The heroes of a fight, the two nest monsters and what each frame showed of them.
class GarrisonFight : public HeroFight {
protected:
    static constexpr float Slasher = 150.f, Healer = 100.f, Striker = 120.f;
    void StartWithGarrison(bool rival) {
        std::vector<SavedHero> roster = {
            {20201, Slasher, {30, 31}}, {30202, Healer, {77, 50}}, {30304, Striker, {70, 71}}};
        if (rival) roster.push_back({20204, 60.f, {26, 66}});
        StartFromFixtureSave(roster, 9);
        mode = engine::GameObject::Create("GarrisonFight")->AddComponent<battletest::TestFightMode>();
        slasher = ShowSaved(20201, glm::vec3(1.f, 0.f, -4.f), CampType::Player);
        healer = ShowSaved(30202, glm::vec3(-1.f, 0.f, -6.f), CampType::Player);
        striker = ShowSaved(30304, glm::vec3(1.f, 0.f, -6.f), CampType::Player);
        if (rival) enemyHero = ShowSaved(20204, glm::vec3(0.f, 0.f, 5.f), CampType::Enemy);
        mantis = ShowNest(InsectType::Mantis, glm::vec3(-1.f, 0.f, 4.f), 5000.f);
        leaper = ShowNest(InsectType::Notodontidae, glm::vec3(1.f, 0.f, 4.f), 4000.f);
        ASSERT_TRUE(slasher && healer && striker && mantis && leaper);
        // Wounded before the fight, so every heal shows in full.
        for (auto* hero : Heroes())
            hero->m_InsectBaseData->SetHP(hero->m_InsectBaseData->MaxHP() * 0.5f);
    }
    std::vector<SpecialAntBaseEntity*> Heroes() const { return {slasher, healer, striker}; }
    std::vector<InsectBaseEntity*> Units() const {
        std::vector<InsectBaseEntity*> all = {slasher, healer, striker, mantis, leaper};
        if (enemyHero) all.push_back(enemyHero);
        return all;
    }
    // One frame of watching: HP changes of every unit, the healer's and striker's casts and
    // the striker's impact markers.
    void WatchGarrison() {
        const float now = engine::Time::time;
        for (auto* u : Units()) {
            const float hp = u->m_InsectBaseData->HP().Value();
            if (lastHp.count(u) && hp != lastHp[u]) changes[u].push_back({now, hp - lastHp[u]});
            lastHp[u] = hp;
        }
        for (auto* hero : {healer, striker, slasher, enemyHero}) {
            if (!hero) continue;
            if (hero->Rage() == 0.f && lastRage[hero] > 0.f && hero->isSkill) castAt[hero].push_back(now);
            lastRage[hero] = hero->Rage();
        }
        // The slasher's slashes (its first routine sets the turn to the second): each blow of
        // the slash's amount on a monster while the wave moves.
        auto* s20201 = static_cast<SpecialAnt20201Entity*>(slasher);
        if (!castAt[slasher].empty() && castAt[slasher].back() == now && s20201->index == 1)
            slashes.push_back({now, {}});
        for (Slash& sl : slashes) {
            if (now < sl.at + 0.39f || now > sl.at + 1.f) continue;
            for (MonsterBaseEntity* monster : {mantis, leaper}) {
                if (changes[monster].empty() || changes[monster].back().first != now) continue;
                const float blow = EquationUtility::GetDamage_Soldier(
                                       slasher->GetATK() * (float(SkillValue(30)) / 100.f), monster->GetDEF())
                                       .Value();
                if (std::abs(changes[monster].back().second + blow) < 1.f) ++sl.hits[monster];
            }
        }
        // The rival's shockwaves: who stands within reach when the wave goes, and its amount.
        if (auto* rival = dynamic_cast<SpecialAnt20204Entity*>(enemyHero)) {
            if (!castAt[rival].empty() && castAt[rival].back() == now && !rival->availableSkillList.empty())
                waves.push_back(
                    {now, rival->availableSkillList[size_t(rival->skillIndex)]->Id, {}, 0.f, -1.f});
            for (Wave& w : waves)
                if (w.skill == 26 && w.reach.empty() && now > w.at + 0.94f) {
                    w.amount = (EquationUtility::GetDamage_Soldier(rival->GetATK(), rival->GetDEF()) *
                                SkillValue(26) / 100)
                                   .Value();
                    for (auto* u : Units()) {
                        if (u == rival) continue;
                        const glm::vec3 d = u->transform()->position() - rival->transform()->position();
                        w.reach[u] = u->IsHealth() && d.x * d.x + d.y * d.y + d.z * d.z <= 25.f;
                    }
                    w.frame = now;
                }
        }
        if (auto* s = dynamic_cast<SpecialAnt30304Entity*>(striker);
            s && !castAt[striker].empty() && castAt[striker].back() == now) {
            const bool strike =
                !s->availableSkillList.empty() && s->availableSkillList[size_t(s->skillIndex)]->Id == 70;
            InsectBaseEntity* target = s->beAttacker.Get();
            strikes.push_back({now, strike, target, {}, 0, 0});
        }
        // Where each strike's target stands around 1.1 s into the cast.
        for (Cast& c : strikes)
            if (c.strike && c.target && now > c.at + 1.09f && now < c.at + 1.14f)
                c.seen.push_back({now, c.target->transform()->position()});
        // The blow half a second after the marker: every monster within 2.5 of it is hit.
        for (Cast& c : strikes)
            if (c.strike && std::abs(now - c.at - 1.6f) < 0.009f)
                for (const Marker& m : markerAt)
                    if (m.at > c.at + 1.05f && m.at < c.at + 1.2f)
                        for (MonsterBaseEntity* monster : {mantis, leaper}) {
                            const glm::vec3 d = monster->transform()->position() - m.position;
                            if (glm::dot(d, d) >= 6.25f) continue;
                            const bool hitNow = !changes[monster].empty() &&
                                                changes[monster].back().first == now &&
                                                changes[monster].back().second < 0.f;
                            // A monster that fell before the blow is no longer struck.
                            if (!monster->IsHealth() && !hitNow) continue;
                            ++c.inRange;
                            c.struck += hitNow;
                        }
        auto* entities = framework::Svc<framework::EntityService>();
        if (auto* g = entities->GetEntityGroup("Effect"))
            for (auto* e : g->Entities())
                if (auto* o = dynamic_cast<EntityOther*>(e->Logic());
                    o && o->m_EntityData && o->m_EntityData->EntityId() == 60022 && !markers.count(e->Id())) {
                    markers.insert(e->Id());
                    markerAt.push_back({now, o->m_EntityData->Position()});
                }
    }
    void FightGarrison(float maxSeconds) {
        mode->Start();
        const float start = engine::Time::time;
        while (mode->finishes.empty() && engine::Time::time - start < maxSeconds) {
            Frames(1);
            WatchGarrison();
        }
    }
    // The change of a unit's HP within a frame of t.
    float ChangeAt(InsectBaseEntity* u, float t) {
        float sum = 0.f;
        for (auto [when, amount] : changes[u])
            if (std::abs(when - t) < 0.012f) sum += amount;
        return sum;
    }
    // The first level's Value of a skill row.
    static int SkillValue(int skillId) {
        const auto* row = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
        return row ? std::stoi(Split(row->Value(), '|')[0]) : -1;
    }
    static int HealPercent() { return SkillValue(50); }
    static std::vector<std::string> Split(const std::string& text, char sep) {
        std::vector<std::string> out(1);
        for (char ch : text)
            if (ch == sep)
                out.emplace_back();
            else
                out.back() += ch;
        return out;
    }

    struct Cast {
        float at;
        bool strike;
        InsectBaseEntity* target;
        std::vector<std::pair<float, glm::vec3>> seen;
        int inRange = 0;
        int struck = 0;
    };
    struct Marker {
        float at;
        glm::vec3 position;
    };
    struct Slash {
        float at;
        std::map<InsectBaseEntity*, int> hits;
    };
    struct Wave {
        float at;
        int skill;
        std::map<InsectBaseEntity*, bool> reach; // alive within 5 of the rival when it went
        float amount;
        float frame = -1.f;
    };
    std::vector<Slash> slashes;
    std::vector<Wave> waves;
    SpecialAntBaseEntity* slasher = nullptr;
    SpecialAntBaseEntity* healer = nullptr;
    SpecialAntBaseEntity* striker = nullptr;
    SpecialAntBaseEntity* enemyHero = nullptr;
    MonsterBaseEntity* leaper = nullptr;
    std::map<InsectBaseEntity*, float> lastHp;
    std::map<InsectBaseEntity*, std::vector<std::pair<float, float>>> changes;
    std::map<SpecialAntBaseEntity*, std::vector<float>> castAt;
    std::vector<Cast> strikes;
    std::set<int> markers;
    std::vector<Marker> markerAt;
};

TEST_F(GarrisonFight, TheHealerAndTheStrikerSupportTheSlasherUntilBothNestMonstersFall) {
    StartWithGarrison(false);
    FightGarrison(150.f);
    ASSERT_EQ(mode->finishes, std::vector<bool>{true});
    EXPECT_FALSE(mantis->IsHealth());
    EXPECT_FALSE(leaper->IsHealth());
    for (auto* hero : Heroes())
        EXPECT_TRUE(hero->IsHealth()) << hero->Info()->Id;

    // The healer: itself at its cast, the melee slasher half a second later, each by the
    // skill's percent of its own max HP.
    const int p = HealPercent();
    ASSERT_GT(p, 0);
    ASSERT_FALSE(castAt[healer].empty());
    const float cast = castAt[healer][0];
    EXPECT_NEAR(ChangeAt(healer, cast), healer->m_InsectBaseData->MaxHP().Value() * float(p) / 100.f, 1.f);
    float later = 0.f;
    for (auto [when, amount] : changes[slasher])
        if (when > cast + 0.48f && when < cast + 0.53f) later += amount;
    EXPECT_NEAR(later, slasher->m_InsectBaseData->MaxHP().Value() * float(p) / 100.f, 1.f);
    EXPECT_NEAR(ChangeAt(striker, cast + 0.5f), 0.f, 0.01f); // a ranged hero is no melee ally

    // The slasher's slash hits each monster at most once.
    ASSERT_FALSE(slashes.empty());
    int slashHits = 0;
    for (const Slash& sl : slashes)
        for (auto [monster, n] : sl.hits) {
            EXPECT_LE(n, 1) << "slash at " << sl.at;
            slashHits += n;
        }
    EXPECT_GT(slashHits, 0);

    // The striker's area strike: its marker where its target stood 1.1 s after the cast.
    int drawn = 0;
    bool struckAny = false;
    for (const Cast& c : strikes) {
        if (!c.strike) continue;
        ++drawn;
        const Marker* marker = nullptr;
        for (const Marker& m : markerAt)
            if (m.at > c.at + 1.05f && m.at < c.at + 1.2f) marker = &m;
        ASSERT_NE(marker, nullptr) << "strike cast at " << c.at;
        // The step reads the position in the first frame at or past 1.1 s, in which the
        // target also moves (a leaper covers a third of a unit in a frame): the marker lies
        // within a frame's step of where the target stood in the frames from 1.1 s on.
        float nearest = 1e9f, step = 0.f;
        for (size_t k = 0; k < c.seen.size(); ++k) {
            nearest = std::min(nearest, glm::distance(c.seen[k].second, marker->position));
            if (k > 0) step = std::max(step, glm::distance(c.seen[k].second, c.seen[k - 1].second));
        }
        EXPECT_LT(nearest, std::max(0.25f, step + 0.01f)) << "strike cast at " << c.at;
        EXPECT_EQ(c.struck, c.inRange) << "strike cast at " << c.at;
        struckAny = struckAny || c.struck > 0;
    }
    EXPECT_TRUE(struckAny);
    EXPECT_GT(drawn, 0) << "the seed drew no area strike";
}

TEST_F(GarrisonFight, AShockwaveHeroOnTheEnemySideStrikesOnlyThePlayersUnits) {
    StartWithGarrison(true);
    ASSERT_NE(enemyHero, nullptr);
    EXPECT_EQ(enemyHero->GetCampType(), CampType::Enemy);
    FightGarrison(200.f);
    ASSERT_EQ(mode->finishes, std::vector<bool>{true});
    EXPECT_FALSE(enemyHero->IsHealth());

    // Each shockwave: one amount to every player's unit within 5, nothing to a monster
    // within 5.
    int reachedPlayer = 0, besideMonster = 0;
    for (const Wave& w : waves) {
        if (w.skill != 26 || w.frame < 0.f) continue;
        for (auto [u, inReach] : w.reach) {
            const bool monster = u == mantis || u == leaper;
            const float got = ChangeAt(u, w.frame);
            if (monster) {
                besideMonster += inReach;
                EXPECT_FALSE(std::abs(got + w.amount) < 1.f) << "a monster took the wave at " << w.frame;
            } else if (inReach) {
                ++reachedPlayer;
                EXPECT_NEAR(got, -w.amount, 1.f) << u->Id() << " at " << w.frame;
            }
        }
    }
    EXPECT_GT(reachedPlayer, 0) << "the seed drew no shockwave that reached the player's side";
    EXPECT_GT(besideMonster, 0) << "no shockwave went off beside a monster";
}

} // namespace
} // namespace herobattletest
