#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkStates.h"
#include "shell/IAnt.h"
#include "colony/IFood.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"

namespace Moru {

// The free pieces (not carried yet, or only promised) on the layers of `layer` that a
// walker's two probes touch: 0.6 ahead of it at offsetY, and 3 along `up` from its feet;
// the forward probe's first.
void TouchedPieces(const engine::Transform& walker, float offsetY, const glm::vec3& up, uint32_t layer,
                   std::vector<IFragment*>& out);

// Walking to a piece of the plant (to the ground under it) and biting it off. A free
// piece the two probes touch on the way is bitten instead. The amount of the trip is
// fixed when its piece is targeted.
class AntWorkPlantRayCollectState : public AntWorkState<AntWorkPlantRayCollectState> {
public:
    float m_StopFoodDistance = 0.7f;
    float m_StopFoodMagnitude = 0.49f;
    bool m_IsDigging = false;
    float m_DiggingTime = 1.f;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<AntWorkEntity> m_Owner;
    engine::Ref<IAnt> m_AntControl;
    IFragmentCarry* m_CarryControl = nullptr;
    engine::Ref<IFragment> m_PlantFc;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    std::vector<IFragment*> m_FcLst;
    std::string m_GainText; // the bitten amount's text, written in place at each bite's end
    float offsetY = 0.2f;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;

    // Targets the next piece; false while biting or when the plant has none.
    bool SetPlantFc();
    void CollectPlant(float elapseSeconds);

protected:
    // What the mines' bite state does otherwise: where it reads its numbers, which layers
    // its probes meet, the node of the walk, the amount of a trip and what follows.
    virtual void EnterJob(AntWorkEntity* ant);
    virtual const char* PieceLayer() const { return "Plant"; }
    virtual const char* GroundLayer() const { return "Land"; }
    virtual int PieceNodeId() const;
    virtual IdleNum TripAmount() const;
    virtual const char* BiteErrorText() const { return ">>>>>>>>>搬运植物错误:"; }
    virtual void ToCarry(framework::StateMachine<AntWorkEntity>& fsm);

private:
    void StartBite(IFragment* piece);
    void PickAgainOrRest();
    EventSubscription m_OnReCollect;
    uint32_t m_PieceMask = 0;
    uint32_t m_GroundMask = 0;
};

// Carrying the bitten piece to the hall and delivering it to the plant pile.
class AntWorkCarryPlantState : public AntWorkState<AntWorkCarryPlantState> {
public:
    float m_StopDistance = 0.5f;
    bool isArrive = false;
    engine::Ref<engine::Transform> m_Transform;
    glm::vec3 m_TargetPos{0.f};
    engine::Ref<AntWorkEntity> m_Owner;
    engine::Ref<IFragment> m_CollectFc;
    framework::StateMachine<AntWorkEntity>* m_FmsOwner = nullptr;
    engine::Ref<IAnt> m_AntControl;
    IFragmentCarry* m_Carry = nullptr;

    void OnInit(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnEnter(framework::StateMachine<AntWorkEntity>& fsm) override;
    void OnUpdate(framework::StateMachine<AntWorkEntity>& fsm, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(framework::StateMachine<AntWorkEntity>& fsm, bool isShutdown) override;
    void OnDestroy(framework::StateMachine<AntWorkEntity>& fsm) override;

protected:
    // What the mines' carry state does otherwise: its numbers, the delivery and the way
    // back to the bite.
    virtual void EnterJob(AntWorkEntity* ant) { (void)ant; }
    virtual void Deliver(AntWorkEntity* ant);
    virtual void BackToBite(framework::StateMachine<AntWorkEntity>& fsm);
    // The carried piece is put away, with the amount shown above it.
    void PutDownPiece(AntWorkEntity* ant);
};

} // namespace Moru
