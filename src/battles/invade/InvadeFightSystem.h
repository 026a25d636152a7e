#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "battles/fight/FightBaseSystem.h"
#include "core/Singleton.h"
#include "platform/TreeValues.h"
#include "save/records/SaveFightData.h"
#include "shell/ISystem.h"

namespace Moru {

class SaveInvadeData;

// Invasions of the home map, a system of the colony scene. Once the hunts are open, now
// and then a few insects of a nest the player has reached come up to the colony's ground.
// The soldiers kept home to defend fight them; the player can drive them off with five
// taps of the button over them. When no defender is left they plunder (a third of the
// plants and the meat) and withdraw.
class InvadeFightSystem
    : public SingletonOfMono<InvadeFightSystem, SceneInstance::PlacedOnly, FightBaseSystem<SaveFightData>>,
      public ISystem {
public:
    // Seconds of colony time before the first invasion of a session and between two.
    static constexpr float FirstWait = 900.f;
    static constexpr float NextWait = 1800.f;
    static constexpr int InvaderCount = 3;
    static constexpr int InvaderEntityBase = 301000;
    static constexpr float FinishDelay = 2.f;
    // Invaders that have not left this long after a plunder are taken away.
    static constexpr float LeaveSeconds = 5.f;
    // Where they come up: this far to the side of their gathering point.
    static constexpr float ArriveOffsetX = 14.f;

    static InvadeFightSystem* instance() { return Existing(); }

    bool isInvading = false;
    // The last ending: true when the invaders were beaten or driven off, false on a plunder.
    bool lastDefended = false;
    int invadeNestId = 0;
    platform::TransformListPtr m_DeadLst = std::make_shared<platform::TransformList>();

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    SceneType GetFightType() override { return SceneType::Invade; }

    // Sends invaders now; false (and logged) when none can come.
    bool StartInvade();
    // Where the invaders gather, which the drive-off button hovers over.
    glm::vec3 GatherPos() const;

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
    bool CanInvade() const;
    SaveInvadeData* Record() const;
    void ShowInvader(int entityId, const std::shared_ptr<SaveNestData>& nest, const glm::vec3& at);
    void Plunder();
    // Hands the defenders back to their guard and clears both sides.
    void EndFight();
};

} // namespace Moru
