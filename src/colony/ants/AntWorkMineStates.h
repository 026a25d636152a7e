#pragma once
#include "colony/ants/AntWorkPlantStates.h"
#include "core/IdleNum.h"

namespace Moru {

// The plant bite on a crystal: the pieces lie on "Mine" over "MineLand", the walk ends at
// the mine's node, and a trip carries the mine's amount. The mine's numbers come from its
// configuration text when the state is entered.
class MineRayCollectState : public AntWorkPlantRayCollectState {
public:
    int nodeId = 0;
    IdleNum oneCarryNum;

    static MineRayCollectState* Create() { return framework::ReferencePool::Acquire<MineRayCollectState>(); }

protected:
    void EnterJob(AntWorkEntity* ant) override;
    const char* PieceLayer() const override { return "Mine"; }
    const char* GroundLayer() const override { return "MineLand"; }
    int PieceNodeId() const override { return nodeId; }
    IdleNum TripAmount() const override { return oneCarryNum; }
    const char* BiteErrorText() const override { return "》》》》》》》》矿晶搬运错误："; }
    void ToCarry(framework::StateMachine<AntWorkEntity>& fsm) override;
};

// The plant carry with a crystal: banked on the hall's pile of the mine's crystal item.
class MineCarryState : public AntWorkCarryPlantState {
public:
    int itemId = 0;

    static MineCarryState* Create() { return framework::ReferencePool::Acquire<MineCarryState>(); }

protected:
    void EnterJob(AntWorkEntity* ant) override;
    void Deliver(AntWorkEntity* ant) override;
    void BackToBite(framework::StateMachine<AntWorkEntity>& fsm) override;
};

} // namespace Moru
