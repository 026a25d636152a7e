#pragma once
#include <functional>
#include <string>

#include "battles/fight/FightBaseSystem.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/TreeValues.h"
#include "save/records/SaveFightData.h"
#include "shell/ISystem.h"

namespace Moru {

class NumberTxtEntity;

// The automatic soldier hunt, a system of the colony scene: on a countdown the following
// soldiers go out to a nest's group by themselves; a won hunt leaves corpses for the
// carriers, a lost one (every soldier fallen, or too long) leaves the survivors standing.
// The hunt camp on the map opens the hunt camp form, which can order a hunt of a nest.
class HuntingFightSystem
    : public SingletonOfMono<HuntingFightSystem, SceneInstance::PlacedOnly, FightBaseSystem<SaveFightData>>,
      public ISystem {
public:
    static constexpr float MaxFightTime = 180.f;
    static constexpr int WinWait = 30, LoseWait = 60, StopFightWait = 15, ContinueWait = 10;
    static constexpr int NoNestWait = 10, NoSoldierWait = 20;
    static constexpr double TapTime = 0.2;
    static constexpr float TapDistance = 100.f;
    static constexpr int TextEntityId = 70010;
    static constexpr int TapSound = 10013;
    static constexpr float FinishDelay = 2.f;

    static HuntingFightSystem* instance() { return Existing(); }

    bool isHunting = false;
    bool isDisplayTxt = false;
    bool isClick = false;
    int nestPosId = 0;
    float fightTime = 0.f;
    double clickTime = 0.0;
    std::string timeStr;
    platform::Rect rect;
    engine::Ref<NumberTxtEntity> txtEntity;
    platform::TransformListPtr m_DeadLst = std::make_shared<platform::TransformList>();

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    SceneType GetFightType() override { return SceneType::Hunting; }

    bool IsHuntingEnt(int posId) const { return isHunting && nestPosId == posId; }
    void Continue();
    void StopHunt();
    void HuntPosId(int posId);
    void StopFight(int posId);
    void SetTime(int time);

    void RemoveEntity(engine::Transform* tr, std::function<void()> callBack, bool isWithdraw) override;
    void AddFightInsect(engine::Transform* ent, CampType campType) override;

    void OnCreate() override { ClaimInstance(); }
    void OnDestroyed() override { ReleaseInstance(); }
    void OnUpdate() override;

protected:
    void EnterFight() override;
    void FinishFight(bool success) override;
    void SetBehavoirGlobalVariables() override;

private:
    engine::Routine StartHunting(int time);
    void StartCountdown(int time);
    // The nests a countdown may send the followers to, in the saved order.
    std::vector<int> Candidates() const;
    // Hides the monsters killed in the hunt and hands the soldiers back to the followers.
    void ReturnSoldiers();
    void TapHuntCamp();
    bool HitsHuntCamp() const;
    void HideTxt();
};

} // namespace Moru
