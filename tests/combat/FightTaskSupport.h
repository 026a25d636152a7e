#pragma once
// Fighters driven by their behaviour trees: fixture kinds of fighter, and trees made
// from a few lines of asset text with the variables the fight tasks bind.
#include "CombatTestSupport.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/BehaviorTree.h"
#include "platform/BehaviorTreeAsset.h"
#include "shell/scenes/PointMgr.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "framework/Fsm.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "shell/forms/GameUIMgr.h"
#include "heroes/battle/SpecialAntBaseEntity.h"

namespace combattest {

// A fighter of the given kind with the test fighter's record, buffs and death.
template <class Self, class Base> class FixtureFighterT : public engine::ComponentT<Self, Base> {
public:
    int deaths = 0;
    void OnInit(const framework::UserData& userData) override {
        Base::OnInit(userData);
        if (!this->m_SaveData) this->m_SaveData = std::make_shared<Moru::SaveInsectBaseData>();
    }
    void OnShow(const framework::UserData& userData) override {
        Base::OnShow(userData);
        this->m_FightBuff = std::make_unique<Moru::FightBuff>(this->m_InsectBaseData, this->m_SaveData, this);
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Base::OnUpdate(elapseSeconds, realElapseSeconds);
        if (this->m_FightBuff) this->m_FightBuff->Update(elapseSeconds);
    }
    void OnDead() override {
        ++deaths;
        this->m_InsectBaseData->m_healthState = Moru::HealthState::Die;
    }
};

// A melee hero, known to the searches by its class alone.
class TestMeleeHero : public FixtureFighterT<TestMeleeHero, Moru::SpecialAntShortEntity> {
public:
    void OnInit(const framework::UserData& userData) override {
        m_SaveData = std::make_shared<Moru::SaveSpecialAntInfo>();
        FixtureFighterT::OnInit(userData);
    }
};

// A ranged hero: a hero, but not of the melee class.
class TestRangedHero : public FixtureFighterT<TestRangedHero, Moru::SpecialAntBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override {
        m_SaveData = std::make_shared<Moru::SaveSpecialAntInfo>();
        FixtureFighterT::OnInit(userData);
    }
};

// Sets its bound flag: placed after a task in a sequence it tells that the task succeeded.
class MarkTask : public platform::TreeAction {
public:
    platform::BoolVar flag;
    void Fields(platform::TreeFields& f) override { f("flag", flag); }
    platform::TreeStatus OnTick() override {
        flag = true;
        return platform::TreeStatus::Success;
    }
};

class FightTaskTest : public CombatTest {
protected:
    static constexpr int MeleeHeroRow = 501;
    static constexpr int RangedHeroRow = 502;
    static constexpr int MonsterRow = 510;

    void SetUp() override {
        CombatTest::SetUp();
        Moru::EntityExtension::RegisterLogic<TestMeleeHero>("TestMeleeHero");
        Moru::EntityExtension::RegisterLogic<TestRangedHero>("TestRangedHero");
        platform::TreeNodeTypes::Register<MarkTask>("Test.Mark");
    }
    std::vector<std::string> ExtraEntityRows() const override {
        return {Row(MeleeHeroRow, {"Fighter", "Monster", "Monster", "TestMeleeHero", "230", "1"}),
                Row(RangedHeroRow, {"Fighter", "Monster", "Monster", "TestRangedHero", "230", "1"}),
                Row(MonsterRow, {"Bug", "Monster", "Monster", "MonsterBaseEntity", "230", "1"})};
    }

    // Shows a fighter of the row's logic and waits until it is shown.
    template <class T = Moru::InsectBaseEntity>
    T* Show(int row, const glm::vec3& pos, const Moru::IdleNum& hp = Moru::IdleNum(100.f, 0),
            const Moru::IdleNum& atk = Moru::IdleNum(10.f, 0)) {
        auto data = std::make_shared<Moru::InsectBaseData>(Moru::EntityExtension::GenerateSerialId(), row,
                                                           Moru::FightType::None);
        data->SetMaxHP(hp);
        data->SetHP(hp);
        data->SetATK(atk);
        data->SetPosition(pos);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<T>() : nullptr;
    }

    // A nest monster of nest 1.
    Moru::MonsterBaseEntity* ShowMonster(const glm::vec3& pos, float hp = 100.f) {
        auto data = std::make_shared<Moru::MonsterData>(Moru::EntityExtension::GenerateSerialId(), MonsterRow,
                                                        1, Moru::FightType::None);
        data->SetMaxHP(Moru::IdleNum(hp, 0));
        data->SetHP(Moru::IdleNum(hp, 0));
        data->SetATK(Moru::IdleNum(10.f, 0));
        data->SetPosition(pos);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? e->LogicAs<Moru::MonsterBaseEntity>() : nullptr;
    }

    // The variables every test tree declares.
    static std::string Variables() {
        return R"([{"name": "Enemies", "type": "transformList"}, {"name": "Target", "type": "transform"},
                   {"name": "Centre", "type": "vector3", "default": [0, 0, 0]},
                   {"name": "Area", "type": "rect", "default": [0, 0, 0, 0]},
                   {"name": "Spot", "type": "vector3", "default": [0, 0, 0]},
                   {"name": "Nest", "type": "int", "default": 1},
                   {"name": "Done", "type": "bool", "default": false}])";
    }
    // Gives the fighter a tree of one root node (asset text of a node) and starts it.
    platform::BehaviorTree* RunTree(Moru::InsectBaseEntity* f, const std::string& root) {
        auto doc = nlohmann::json::parse(R"({"variables": )" + Variables() + R"(, "root": )" + root + "}");
        platform::BehaviorTree* tree = f->m_BehaviourTree.Get();
        // A tree keeps its asset while the name stays the same: each call names its own.
        tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("Test" + std::to_string(++m_TreeCount), doc));
        tree->SetEnabled(true);
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    // Runs the tree again from its root.
    static void Restart(platform::BehaviorTree* tree) {
        tree->SetEnabled(false);
        tree->SetEnabled(true);
        if (!tree->IsRunning()) tree->Start();
    }
    // The task's node followed by a mark: "Done" turns true once the task has succeeded.
    static std::string ThenMark(const std::string& task) {
        return R"({"type": "Sequence", "children": [)" + task +
               R"(, {"type": "Test.Mark", "fields": {"flag": {"var": "Done"}}}]})";
    }
    static bool Done(platform::BehaviorTree* tree) { return *tree->VariableAs<bool>("Done"); }
    static platform::TransformListPtr List(std::initializer_list<Moru::InsectBaseEntity*> units) {
        auto list = std::make_shared<platform::TransformList>();
        for (auto* u : units)
            list->push_back(u ? u->transform() : nullptr);
        return list;
    }
    // A tree of the game's content, as the resources would load it.
    static std::shared_ptr<const platform::BehaviorTreeAsset> GameTree(const std::string& name) {
        std::ifstream in(std::string(ANT_CONTENT_DIR) + "/Builtin/BehaviorTree/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return platform::BehaviorTreeAsset::Parse(name, nlohmann::json::parse(text.str()));
    }
    // Gives a fighter a tree of the game's content with its "AllEnemy" list and starts it.
    static platform::BehaviorTree* Drive(Moru::InsectBaseEntity* f, const std::string& name,
                                         const platform::TransformListPtr& enemies) {
        platform::BehaviorTree* tree = f->m_BehaviourTree.Get();
        // The fixture's own stand-in of that name goes first: a tree keeps an asset of the
        // same name.
        tree->SetTreeAsset(nullptr);
        tree->SetTreeAsset(GameTree(name));
        if (enemies) tree->SetVariable("AllEnemy", enemies);
        tree->SetEnabled(true);
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    static engine::Transform* TargetOf(platform::BehaviorTree* tree) {
        auto* t = tree->VariableAs<engine::Ref<engine::Transform>>("Target");
        return t ? t->Get() : nullptr;
    }

private:
    int m_TreeCount = 0;
};

// The soldier system at home with its rooms and anchors, and soldiers shown through it.
class SoldierFightTest : public FightTaskTest {
protected:
    static constexpr int MedicalDig = 7;
    std::vector<std::string> ExtraEntityRows() const override {
        auto rows = FightTaskTest::ExtraEntityRows();
        rows.push_back(Row(1020, {"Soldier", "Soldier", "Soldier", "AntShortSoldierEntity", "210", "1"}));
        rows.push_back(Row(1021, {"Soldier", "Soldier", "Soldier", "AntRemoteSoldierEntity", "210", "1"}));
        return rows;
    }
    void SetUp() override {
        FightTaskTest::SetUp();
        fw->Add<framework::Fsm>();
        Fill<Moru::Rows::DRDigSequence>(
            {Row(MedicalDig, {"Medical", "0", "", "0", "", "0", "", "", "0", "0"})});
        auto* map = engine::GameObject::Create("Map");
        auto* point = engine::GameObject::Create("Point", map);
        Anchor(point, "RemoteSoldierPoint", {3, 0, -9}, glm::vec3(0.f, 1.f, 0.f));
        Anchor(point, "ShortSoldierPoint", {-3, 0, -9}, glm::vec3(0.f, 1.f, 0.f));
        Anchor(point, "MedicalCarePoint", {8, 0, 4});
        auto* def = Anchor(point, "SoldierDefPoint", {0, 0, 0});
        auto* patrol = Anchor(def, "PatrolPoint", {0, 0, 0});
        Anchor(patrol, "0", {-4, 0, -3});
        Anchor(patrol, "1", {4, 0, -3});
        Anchor(def, "ShortSoldierDefPoint", {-2, 0, -2});
        Anchor(def, "RemoteSoldierDefPoint", {2, 0, -2});
        engine::GameObject::Create("PointMgr")->AddComponent<Moru::PointMgr>();
        engine::GameObject::Create("UI")->AddComponent<Moru::GameUIMgr>();
        auto* system = engine::GameObject::Create("System");
        room = system->AddComponent<Moru::RoomSoldierSystem>();
        medical = system->AddComponent<Moru::RoomMedicalSystem>();
        soldiers = system->AddComponent<Moru::SoldierSystem>();
        room->BuildScene([](int) {});
        medical->BuildScene([](int) {});
        Frames(1);
        data = &Moru::SavePlayerMgr::Instance().GetSholdierData();
    }
    engine::GameObject* Anchor(engine::GameObject* parent, const char* name, const glm::vec3& pos,
                               const glm::vec3& scale = glm::vec3(1.f)) {
        auto* go = engine::GameObject::Create(name, parent);
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(scale);
        return go;
    }
    Moru::AntShortSoldierEntity* Melee(const glm::vec3& pos) {
        Moru::AntShortSoldierEntity* shown = nullptr;
        soldiers->CreateShortAnt(
            [&shown](Moru::SoldierBaseEntity* s) { shown = dynamic_cast<Moru::AntShortSoldierEntity*>(s); },
            Moru::EntityExtension::GenerateSerialId(), data->CreateShortAntData(pos.x, pos.y, pos.z),
            Moru::SoldierSystem::GroundNode);
        Frames(2);
        return shown;
    }
    Moru::AntRemoteSoldierEntity* Ranged(const glm::vec3& pos) {
        Moru::AntRemoteSoldierEntity* shown = nullptr;
        soldiers->CreateRemoteAnt(
            [&shown](Moru::SoldierBaseEntity* s) { shown = dynamic_cast<Moru::AntRemoteSoldierEntity*>(s); },
            Moru::EntityExtension::GenerateSerialId(), data->CreateRemoteAntData(pos.x, pos.y, pos.z),
            Moru::SoldierSystem::GroundNode);
        Frames(2);
        return shown;
    }
    static bool Contains(const platform::TransformListPtr& list, const Moru::InsectBaseEntity* f) {
        for (auto& e : *list)
            if (e.Get() == f->transform()) return true;
        return false;
    }
    Moru::RoomSoldierSystem* room = nullptr;
    Moru::RoomMedicalSystem* medical = nullptr;
    Moru::SoldierSystem* soldiers = nullptr;
    Moru::SaveSoldierAntData* data = nullptr;
};

} // namespace combattest
