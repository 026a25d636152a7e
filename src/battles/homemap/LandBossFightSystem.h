#pragma once
#include <functional>
#include <memory>

#include "battles/fight/FightBaseSystem.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveFightData.h"

namespace Moru {

class AntEmbattle;
class ExitFightSceneEventArgs;
class SaveSpecialAntInfo;

// The fight against a home-map nest's group in the boss scene: the fight-list heroes
// against the nest's monsters. A win drops the loot chests, a loss opens the defeat
// form; the leave event writes the nest progression, leaves the corpses at the nest and
// unloads the scene.
class LandBossFightSystem : public engine::ComponentT<LandBossFightSystem, FightBaseSystem<SaveFightData>> {
public:
    static constexpr float FinishDelay = 2.f;
    static constexpr float TombstoneDelay = 3.f;
    static constexpr int SceneRowId = 50;

    // The running boss fight; none once its scene object is gone.
    static LandBossFightSystem* instance() { return s_Instance.Get(); }

    bool isFightSuccess = false;
    platform::TransformListPtr SpecialAntLst = std::make_shared<platform::TransformList>();
    platform::TransformListPtr m_DeadLst = std::make_shared<platform::TransformList>();
    platform::TransformListPtr m_DeadBossLst = std::make_shared<platform::TransformList>();
    engine::Ref<AntEmbattle> antEmbattle;
    int nestPosId = 0;

    bool IsFirstKill() const { return isFirstKill; }

    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void AddFightInsect(engine::Transform* tf, CampType campType) override;
    bool IsSkippable() override;
    void Skippable() override;
    void Defeat() override;
    SceneType GetFightType() override { return SceneType::Boss; }

    void DelayStart() {}
    void BuildScene(std::function<void(int)> callBack);
    void Init();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override;

private:
    void ShowHero(const std::shared_ptr<SaveSpecialAntInfo>& info);
    void ShowMonsters();
    void ExitFightSceneEvent(const void* sender, ExitFightSceneEventArgs& e);
    void Later(float seconds, std::function<void(LandBossFightSystem&)> fn);

    bool isFirstKill = false;
    static inline engine::Ref<LandBossFightSystem> s_Instance;
    EventSubscription m_ExitSubscription;
};

} // namespace Moru
