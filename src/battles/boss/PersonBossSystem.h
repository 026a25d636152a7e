#pragma once
#include <functional>
#include <memory>

#include "battles/fight/FightBaseSystem.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/TreeValues.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

class ExitFightSceneEventArgs;
class HPChangeEventArgs;

class SaveBossBattleData;

// The personal boss fight: the line-up's heroes against the ladybug, which never dies.
// The damage dealt is counted, the report pays by the boss levels cleared, and leaving
// adds the damage to the event's running total. It lives in the boss scene.
class PersonBossSystem : public engine::ComponentT<PersonBossSystem, FightBaseSystem<SaveSpecialAntData>> {
public:
    static constexpr int NestId = 1000;
    static constexpr float DefeatDelay = 1.f;
    static constexpr float EmptyDelay = 2.f;

    static PersonBossSystem* instance() { return s_Instance.Get(); }

    int damageIndex = 0;
    IdleNum damage;
    platform::Rect rect{995.f, -20.f, 10.f, 20.f};
    SceneType sceneType = SceneType::PersonBoss;
    int nestID = NestId;
    std::shared_ptr<SaveBossBattleData> saveBossBattleData;

    const IdleNum& Damage() const { return damage; }
    int DamageIndex() const { return damageIndex; }

    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    bool IsSkippable() override { return true; }
    void Skippable() override;
    void Defeat() override;
    SceneType GetFightType() override { return SceneType::PersonBoss; }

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
    void OnHpChange(const void* sender, HPChangeEventArgs& e);
    void OnExitFightScene(const void* sender, ExitFightSceneEventArgs& e);
    void Later(float seconds, std::function<void()> fn);

    static inline engine::Ref<PersonBossSystem> s_Instance;
    EventSubscription m_HpSubscription, m_ExitSubscription;
};

} // namespace Moru
