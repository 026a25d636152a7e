/*
 * Sets up a running game world for combat tests and gives them fighters and a battle to put them
 * in. The fixture starts the runtime, adds the framework services and fills the entity table; only
 * then can a fighter be shown, because showing looks up its row. A shown fighter carries its own
 * stats, save record and buffs, and its death is only counted and marked. The test fight keeps the
 * two side lists, which it shares with whoever asks for them, and logs each removal so that a test
 * can check order and time.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "combat/IFight.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "core/Singleton.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/SceneDocument.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "game/Game.h"
#include "shell/entities/EntityExtension.h"
#include "shell/entities/EntityOther.h"
#include "tables/DataTableExtension.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"
#include "support/GameHarness.h"
#include "support/Tables.h"

namespace combattest {

using harness::Row;

// A fighter of no particular kind: a save record of its own for camp and group, a buff
// holder, and a count of its deaths.
class TestFighter : public engine::ComponentT<TestFighter, Moru::InsectBaseEntity> {
public:
    int deaths = 0;
    void OnInit(const framework::UserData& userData) override {
        Moru::InsectBaseEntity::OnInit(userData);
        m_SaveData = std::make_shared<Moru::SaveInsectBaseData>();
    }
    void OnShow(const framework::UserData& userData) override {
        Moru::InsectBaseEntity::OnShow(userData);
        // Each showing replaces the holder, so buffs from an earlier showing don't carry over. It
        // needs the save record that OnInit made.
        m_FightBuff = std::make_unique<Moru::FightBuff>(m_InsectBaseData, m_SaveData, this);
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Moru::InsectBaseEntity::OnUpdate(elapseSeconds, realElapseSeconds);
        // The holder is empty until the first OnShow, hence the check. Buffs advance by
        // elapseSeconds, not by the real elapsed time.
        if (m_FightBuff) m_FightBuff->Update(elapseSeconds);
    }
    // The base version is not called: the fighter is marked dead and nothing here hides or removes
    // it. Every call counts, so a test that expects one death can tell if it was reported twice.
    void OnDead() override {
        ++deaths;
        m_InsectBaseData->m_healthState = Moru::HealthState::Die;
    }
};

// A runtime with the framework services the fight core uses, the combat fixture folder
// as content (a fighter, effects, floating numbers, an arrow) and every game type
// registered. Rows of the entity table name the fixture's templates.
class CombatTest : public harness::GameHarness {
protected:
    static constexpr int FighterRow = 500;

    void SetUp() override {
        GameHarness::SetUp();
        folders.UseFixture("combat");
        folders.UseFreshData("moru_combat");
        runtime.Start(platform::InstallPlatformSystems);
        fw = &framework::Framework::Install(*runtime);
        events = &fw->Add<framework::EventPool>();
        resources = &fw->Add<framework::ResourceService>();
        tables = &fw->Add<framework::DataTableService>();
        entities = &fw->Add<framework::EntityService>();
        sound = &fw->Add<framework::SoundService>();
        dictionary = &fw->Add<framework::Localization>();
        sound->AddGroup("Sound", false, false, 1.f, 8);
        sound->AddGroup("UISound", true, false, 1.f, 2);
        // Groups must exist before a test shows entities; rows added by derived fixtures have to
        // name one of these.
        for (const char* group : {"Effect", "Monster", "Soldier", "Prop", "Ant"})
            entities->AddGroup(group);
        harness::ComposeGame();
        // The string must equal the logic name in row 500, since that is how the row leads to this
        // class.
        Moru::EntityExtension::RegisterLogic<TestFighter>("TestFighter");
        Moru::EntityExtension::SubscribeEvent(*events);
        // A fixed seed gives each test the same sequence of random draws.
        engine::Rng::Seed(7);
        // The virtual call is made from SetUp rather than a constructor, so a derived fixture's
        // rows are picked up. The table service must already have been added.
        FillEntities(ExtraEntityRows());
        ground = engine::GameObject::Create("Ground");
        ground->AddComponent<engine::NavArea>()->SetSize({200.f, 200.f});
        // The text is itself an entity id: 70001 gives "69001", which is one of the Spark rows
        // filled in FillEntities.
        dictionary->AddText("70001", "69001");
        dictionary->AddText("70002", "69002");
        dictionary->AddText("65000", "Shield");
    }

    template <class TRow> void Fill(const std::vector<std::string>& lines) {
        harness::FillTable<TRow>(*tables, harness::Lines(lines));
    }
    // A table of the game's own content, for the formulas that read it.
    template <class TRow> void FillFromGame(const std::string& name) {
        harness::FillTableFile<TRow>(*tables, harness::Folders::GameContentDir() +
                                                  "/Assets/GameMain/DataTables/" + name + ".txt");
    }
    // Entity rows a test adds to the fixture's.
    virtual std::vector<std::string> ExtraEntityRows() const { return {}; }
    // The fixture's rows plus the test's own.
    void FillEntities(std::vector<std::string> more) {
        std::vector<std::string> rows = {
            Row(FighterRow, {"Fighter", "Monster", "Monster", "TestFighter", "230", "1"}),
            Row(60001, {"HPFly", "Effect", "Effect", "HPFlyEffectCustomGravity", "80", "1"}),
            Row(60002, {"Arrow", "Effect", "Effect", "Arrow", "80", "1"}),
            Row(60004, {"Text", "Effect", "Effect", "Effect", "80", "1"}),
            Row(60005, {"Text", "Effect", "Effect", "Effect", "80", "1"}),
            Row(60000, {"Text", "Effect", "Effect", "Effect", "80", "1"}),
            Row(69001, {"Spark", "Effect", "Effect", "Effect", "80", "1"}),
            Row(69002, {"Spark", "Effect", "Effect", "Effect", "80", "1"}),
        };
        for (int id : {45005, 45006, 45007, 45008, 47007, 47012, 60029, 45104})
            rows.push_back(Row(id, {"Spark", "Effect", "Effect", "Effect", "80", "1"}));
        // Fixture rows and extra rows go into the table in a single fill, so a derived fixture
        // returns only its additions and should pick ids not used above.
        rows.insert(rows.end(), more.begin(), more.end());
        Fill<Moru::Rows::DREntity>(rows);
    }
    void Frames(int n, float step = harness::kStep) { runtime->RunFrames(n, step); }

    // Shows a test fighter with a stats record and waits until it is shown.
    TestFighter* ShowFighter(const glm::vec3& pos, const Moru::IdleNum& hp = Moru::IdleNum(100.f, 0),
                             const Moru::IdleNum& atk = Moru::IdleNum(10.f, 0),
                             const Moru::IdleNum& def = Moru::IdleNum(0.f, 0)) {
        // Each call makes a new record with a new serial id, so many fighters can share row 500
        // and still be told apart.
        auto data = std::make_shared<Moru::InsectBaseData>(Moru::EntityExtension::GenerateSerialId(),
                                                           FighterRow, Moru::FightType::None);
        data->SetMaxHP(hp);
        // Health and its maximum both come from hp, so the fighter starts unhurt: 100 of 100 by
        // default.
        data->SetHP(hp);
        data->SetATK(atk);
        data->SetDEF(def);
        data->SetPosition(pos);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        // Showing isn't finished when the call returns, so two frames are run before the entity is
        // looked up by serial id.
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        // Null means the entity was not there after those frames; a test should check before using
        // the result.
        return e ? e->LogicAs<TestFighter>() : nullptr;
    }
    // Shown entities of a row.
    std::vector<framework::Entity*> Shown(const std::string& group, int entityId) const {
        std::vector<framework::Entity*> out;
        auto* g = entities->GetEntityGroup(group);
        // An unknown group gives an empty list, the same as a group with no match.
        if (!g) return out;
        for (auto* e : g->Entities()) {
            auto* logic = dynamic_cast<Moru::EntityOther*>(e->Logic());
            if (logic && logic->m_EntityData && logic->m_EntityData->EntityId() == entityId) out.push_back(e);
        }
        return out;
    }

    // Borrowed pointers, null until SetUp fills them; the fixture never deletes them.
    framework::Framework* fw = nullptr;
    framework::EventPool* events = nullptr;
    framework::ResourceService* resources = nullptr;
    framework::DataTableService* tables = nullptr;
    framework::EntityService* entities = nullptr;
    framework::SoundService* sound = nullptr;
    framework::Localization* dictionary = nullptr;
    engine::GameObject* ground = nullptr;
};

} // namespace combattest

namespace combattest {

// A battle mode that only holds its two sides.
class TestFight : public Moru::IFight {
public:
    platform::TransformListPtr ants = std::make_shared<platform::TransformList>();
    platform::TransformListPtr enemys = std::make_shared<platform::TransformList>();
    std::vector<engine::Transform*> removed;
    // Runs parallel to removed: removedAt[i] is the time at which removed[i] was asked for.
    std::vector<float> removedAt; // game time of each removal asked
    platform::TransformListPtr GetAnts() override { return ants; }
    platform::TransformListPtr GetEnemys() override { return enemys; }
    // The request is logged even if the unit is on neither side. The callback runs last and within
    // this call, so it already sees both lists without the unit.
    void RemoveEntity(engine::Transform* unit, std::function<void()> callback, bool) override {
        removed.push_back(unit);
        removedAt.push_back(engine::Time::time);
        for (auto* list : {ants.get(), enemys.get()})
            list->erase(
                std::remove_if(list->begin(), list->end(), [unit](auto& r) { return r.Get() == unit; }),
                list->end());
        if (callback) callback();
    }
    bool IsSkippable() override { return false; }
    void Skippable() override {}
    void Defeat() override {}
    // Puts a fighter on a side, in the fight and owned by this mode.
    void Join(Moru::InsectBaseEntity* f, Moru::CampType camp) {
        // Any camp other than Player lands among the enemies. The fighter keeps a pointer to this
        // fight, so the fight must outlive the fighter's use of it.
        f->SetCampType(camp);
        f->m_OwnerCtr = this;
        f->isFighting = true;
        (camp == Moru::CampType::Player ? ants : enemys)->push_back(f->transform());
    }
};

} // namespace combattest
