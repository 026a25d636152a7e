#pragma once
#include <functional>
#include <memory>

#include "battles/fight/FightBaseSystem.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "save/records/SaveFightData.h"

namespace Moru {

class ExitFightSceneEventArgs;
class HPChangeEventArgs;

class SaveForestAntInfo;

// The forest capture fight: the fight-list heroes (and the following soldiers when the
// player lets them join) against the wild heroes of one capture spot. It lives in the
// forest scene, starts itself, opens the victory or defeat form a second after the
// result and on the leave event hands the soldiers back and unloads its scene.
class ForestFightSystem : public engine::ComponentT<ForestFightSystem, FightBaseSystem<SaveFightData>> {
public:
    static constexpr float ResultDelay = 1.f;
    static constexpr float TombstoneDelay = 3.f;

    // The running forest fight; none once its scene object is gone.
    static ForestFightSystem* instance() { return s_Instance.Get(); }

    // The spot being fought (the forest record's own, not a copy).
    std::shared_ptr<SaveForestAntInfo> fightAntInfo;

    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void AddFightInsect(engine::Transform* tf, CampType campType) override;
    bool IsSkippable() override;
    void Skippable() override;
    void Defeat() override;
    SceneType GetFightType() override { return SceneType::ForestAnt; }

    void DelayStart() {}
    void BuildScene(std::function<void(int)> callBack);
    void Init();

    void OnStart() override;
    void OnDestroyed() override;

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override;

private:
    void ShowHero(const std::shared_ptr<SaveSpecialAntInfo>& info, CampType camp);
    void OnExitFightScene(const void* sender, ExitFightSceneEventArgs& e);
    engine::Transform* Child(const char* name) const;

    static inline engine::Ref<ForestFightSystem> s_Instance;
    EventSubscription m_ExitSubscription;
};

} // namespace Moru
