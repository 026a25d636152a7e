#pragma once
// A small battle mode on the fight base for tests of anything that fights in a battle:
// units shown from their entity rows join either side through AddFightInsect (tree by
// kind, "AllEnemy"), the battle starts once every show is in, and it finishes when a
// side empties. Hero kinds for tests stand beside it.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battles/fight/FightBaseSystem.h"
#include "battles/fight/FightTrees.h"
#include "battles/fight/IOccupyMode.h"
#include "battles/fight/StageData.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Component.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/BehaviorTree.h"
#include "save/records/SaveFightData.h"
#include "shell/entities/EntityExtension.h"

namespace battletest {

class TestFightMode : public engine::ComponentT<TestFightMode, Moru::FightBaseSystem<Moru::SaveFightData>> {
public:
    Moru::SceneType sceneType = Moru::SceneType::None;
    platform::Rect fightRect{-5.f, -10.f, 10.f, 20.f};
    glm::vec3 fightCenter{0.f};
    int enterCount = 0;
    std::vector<bool> finishes; // each FinishFight that took effect: success or not
    std::function<void()> onEnter;

    // Shows the entity of data's row; once shown it joins side campType. The serial id
    // is the pending key.
    void Show(const std::shared_ptr<Moru::EntityData>& data, Moru::CampType campType) {
        auto* entities = framework::Svc<framework::EntityService>();
        const int key = data->SerialId();
        m_WaitLoadAssets[key] = false;
        engine::Ref<engine::Component> self(this);
        Moru::EntityExtension::ShowEntityCallBack(
            *entities,
            [this, self, key, campType](framework::Entity* e) {
                if (!self.Get()) return;
                m_WaitLoadAssets[key] = true;
                AddFightInsect(e->transform(), campType);
            },
            data);
    }
    // Enters the battle at the end of the frame in which every show is in.
    void Start() {
        WaitLoad([this](int) { EnterFight(); });
    }

    Moru::SceneType GetFightType() override { return sceneType; }
    void AddFightInsect(engine::Transform* tf, Moru::CampType campType) override {
        auto* unit = Moru::InsectBaseEntity::Of(tf);
        if (!unit) return;
        Moru::JoinFightSide(*unit, this, campType, &fightRect);
        (campType == Moru::CampType::Player ? AntLst : EnemyLst)->push_back(tf);
    }
    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool) override {
        if (!tr || fightState() > Moru::FightState::fighting) return;
        const bool enemy = Take(*EnemyLst, tr);
        const bool ant = !enemy && Take(*AntLst, tr);
        deathLst->push_back(tr);
        if (callBack) callBack();
        if ((enemy && EnemyLst->empty()) || (ant && AntLst->empty())) {
            PreFinishFight();
            FinishFight(enemy);
        }
    }
    void Defeat() override {
        if (fightState() >= Moru::FightState::willFinish) return;
        PreFinishFight();
        FinishFight(false);
    }

    // The base's protected steps, for tests.
    using FightBaseCore::ClearTombStone;
    using FightBaseCore::OpenPropertypeAtk;
    using FightBaseCore::PreFinishFight;
    using FightBaseCore::WaitLoad;

protected:
    void EnterFight() override {
        ++enterCount;
        OpenPropertypeAtk();
        SetFightState(Moru::FightState::fighting);
        SetBehavoirGlobalVariables();
        for (const auto& side : {AntLst, EnemyLst})
            for (const auto& entry : *side)
                if (auto* unit = Moru::InsectBaseEntity::Of(LiveUnit(entry))) unit->Stop(false);
        if (onEnter) onEnter();
    }
    void FinishFight(bool success) override {
        if (fightState() > Moru::FightState::willFinish) return;
        SetFightState(success ? Moru::FightState::success : Moru::FightState::fail);
        isFinishFight = true;
        finishes.push_back(success);
    }
    void SetBehavoirGlobalVariables() override { platform::Globals::Set("FightCenterPos", fightCenter); }
};

// Hero kinds for tests: the record comes with the hero's entity data.
template <class Kind> class TestHero : public engine::ComponentT<TestHero<Kind>, Kind> {
public:
    void OnInit(const framework::UserData& userData) override {
        Kind::OnInit(userData);
        this->m_SaveData = std::make_shared<Moru::SaveSpecialAntInfo>();
    }
    void OnShow(const framework::UserData& userData) override {
        if (auto data = std::dynamic_pointer_cast<Moru::SpecialAntBaseData>(Moru::EntityData::Of(userData));
            data && data->saveData)
            this->m_SaveData = data->saveData;
        Kind::OnShow(userData);
    }
};
using TestShortHero = TestHero<Moru::SpecialAntShortEntity>;
using TestRemoteHero = TestHero<Moru::SpecialAntRemoteEntity>;
using TestGarrisonHero = TestHero<Moru::SpecialAntGarrisonEntity>;

// An occupy mode other than the war, counting what the occupy forms ask of it.
class OtherOccupyMode : public engine::ComponentT<OtherOccupyMode, TestFightMode>, public Moru::IOccupyMode {
public:
    int defeats = 0, nexts = 0, agains = 0;
    bool stageDone = false;
    void Defeat() override { ++defeats; }
    void NextLevel() override { ++nexts; }
    void FightingAgain(bool) override { ++agains; }
    std::shared_ptr<Moru::LevelData> GetCurLevelData() const override { return nullptr; }
    Moru::IFight* Fight() override { return this; }
    bool StageFinished() const override { return stageDone; }
    void OnStart() override { SetRunning(); }
    void OnDestroyed() override { ClearRunning(); }
};

} // namespace battletest
