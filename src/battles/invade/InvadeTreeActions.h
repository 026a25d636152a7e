#pragma once
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/TreeNode.h"

namespace Moru {

class InsectBaseEntity;
class MeetInvadeMonsterEventArgs;

// Invader tree action: the invader stands facing the ant hole while it plunders, and
// turns on a fleeing ant that meets it, at most once per scare cool-down.
class SetPlundering : public platform::TreeAction {
public:
    static constexpr float TurnSeconds = 0.35f;

    bool isScare = false;
    float scareTime = 2.f;
    float remainTime = 0.f;
    engine::Ref<InsectBaseEntity> entity;

    void OnStart() override;
    platform::TreeStatus OnTick() override;
    void OnEnd() override;

private:
    void MeetInvadeMonster(MeetInvadeMonsterEventArgs& e);
    EventSubscription m_OnMeet;
};

// Invader tree action: orders every invader to withdraw.
class SendWithdrawEvent : public platform::TreeAction {
public:
    platform::TreeStatus OnTick() override;
};

// Invader tree action: the invader leaves its battle as a withdrawal and is hidden.
class InvadeDelete : public platform::TreeAction {
public:
    platform::TreeStatus OnTick() override;
};

// Registers the three under their class names.
void RegisterInvadeTreeActions();

} // namespace Moru
