#pragma once
#include <functional>
#include <memory>

#include "battles/fight/FightBaseSystem.h"
#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "events/EventSubscription.h"
#include "save/records/SaveFightData.h"
#include "shell/ISystem.h"

namespace Moru {

class Effect;
class GuardEventAgrs;
class SpecialAntBaseEntity;

// The hero guard of one home-map nest, a system of the colony scene: the hero stands at
// its post beside the nest and, whenever the nest is full, fights its group by itself
// with stats scaled from the first monster; a win leaves corpses for the carriers. The
// three nests each have their own system (One, Two, Three), set apart only by the nest
// and the post written on the scene object.
class HeroHuntingBaseSystem : public FightBaseSystem<SaveFightData>, public ISystem {
public:
    static constexpr int GuardEffectId = 47016;
    static constexpr int ArriveEffectId = 60019;
    static constexpr int LandEffectId = 60020;
    static constexpr int ArriveSound = 10021;
    static constexpr float MarkerRaise = 0.67f;
    static constexpr float FinishDelay = 2.f;
    static constexpr float FormClosedDelay = 1.5f;
    static constexpr float FirstFightDelay = 3.f;
    static constexpr float StreakSeconds = 0.4f;
    static constexpr float GrowSeconds = 0.6f;
    static constexpr float LandFlashSeconds = 0.5f;
    static constexpr float StreakOffset = 8.f;

    GuardPosType guardPosType = GuardPosType::none;
    int nestPosId = 0;
    platform::TransformListPtr m_DeadLst = std::make_shared<platform::TransformList>();
    engine::Ref<SpecialAntBaseEntity> curGuardAnt;
    engine::Ref<Effect> guardEffEntity;

    // The guard standing at the post, or none (also once its entity went back to its pool).
    SpecialAntBaseEntity* CurGuard() const;
    Effect* GuardEff() const;

    // The guard's stats against a nest of n monsters, from the first monster's: the factor
    // n * 0.5 + 1 on seven times its health, on three tenths of its health as attack (the
    // attack follows the monster's health, not its attack) and on 1.5 times its defence.
    struct GuardStats {
        IdleNum maxHP, atk, def;
    };
    static GuardStats ScaledStats(const InsectBaseData& firstMonster, int monsterCount);

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override;
    SceneType GetFightType() override { return SceneType::Hunting; }
    // Its bosses keep wandering while the guard strikes them.
    bool BossesWander() const override { return true; }

    bool IsCanHunting() const;
    void StartHunting();
    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void SetGuardPos();
    void ClearGuard();
    engine::Routine ShowGuardEff(bool isShow);
    engine::Routine GuardAni();

    void ReadFields(const engine::FieldReader& f) override;
    void OnDestroyed() override;

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override;

private:
    void GuardEvent(const GuardEventAgrs& e);
    engine::Routine CreateGuardHero(int heroId);
    // Shows the hero's battle entity; shown(entity) hears it once it is in, or never
    // when the hero lacks its rows (logged).
    bool ShowGuard(int heroId, std::function<void(SpecialAntBaseEntity*)> shown);
    void TryHunting();
    void Later(float seconds, std::function<void(HeroHuntingBaseSystem&)> fn);
    engine::Transform* PostTR() const;

    // Counts the guard postings and removals: a guard whose entity arrives after a later
    // change goes straight back, so no stale hero stands at the post.
    int m_GuardGeneration = 0;
    int m_GuardSerialId = 0;
    int m_EffSerialId = 0;
    bool m_EffPending = false;
    bool m_EffWanted = false;
    EventSubscription m_OnGuard, m_OnCreateMonster, m_OnCloseUI;
};

// The guards of nest positions 0, 1 and 2; the scene object gives each its nest and post.
class HeroHuntingOneSystem : public engine::ComponentT<HeroHuntingOneSystem, HeroHuntingBaseSystem> {};
class HeroHuntingTwoSystem : public engine::ComponentT<HeroHuntingTwoSystem, HeroHuntingBaseSystem> {};
class HeroHuntingThreeSystem : public engine::ComponentT<HeroHuntingThreeSystem, HeroHuntingBaseSystem> {};

} // namespace Moru
