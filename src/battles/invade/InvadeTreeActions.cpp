/*
 * Supplies the tree actions that carry an invader from plundering to its exit. SetPlundering keeps
 * running and reacts to meeting events, SendWithdrawEvent announces the withdrawal, and
 * InvadeDelete takes the invader out of its fight and hides it. The last two finish within a
 * single tick.
 */
#include "battles/invade/InvadeTreeActions.h"

#include "combat/IFight.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/scenes/PointMgr.h"

namespace Moru {

void SetPlundering::OnStart() {
    entity = transform() ? InsectBaseEntity::Of(transform()) : nullptr;
    if (InsectBaseEntity* self = entity.Get()) {
        self->PlayAnimationInteger(AnimConditionId::IdleId);
        if (PointMgr* points = PointMgr::Existing(); points && points->antHolePointTr)
            platform::Tweens::LookAt(self->transform(), points->antHolePointTr->position(), TurnSeconds,
                                     true);
    }
    // The handler captures this, so the subscription must not outlive the action; OnEnd drops it.
    m_OnMeet.Subscribe<MeetInvadeMonsterEventArgs>(
        [this](MeetInvadeMonsterEventArgs& e) { MeetInvadeMonster(e); });
}

platform::TreeStatus SetPlundering::OnTick() {
    if (isScare) {
        // With scareTime at 2, meetings in the two seconds after a scare are ignored, and the
        // first one after that counts again.
        remainTime -= engine::Time::dt;
        if (remainTime <= 0.f) isScare = false;
    }
    // It goes on until the tree breaks off: a task that ended each tick would never be
    // listening when a queued meeting arrives, and would walk back to its gathering point.
    return platform::TreeStatus::Running;
}

void SetPlundering::OnEnd() {
    m_OnMeet.Unsubscribe();
}

void SetPlundering::MeetInvadeMonster(MeetInvadeMonsterEventArgs& e) {
    if (isScare) return;
    isScare = true;
    remainTime = scareTime;
    InsectBaseEntity* self = entity.Get();
    engine::Transform* ant = e.target.Get();
    // The cool-down has already begun here, so it runs even when the invader is gone.
    if (!self) return;
    // Without a target the invader keeps its heading but still plays the attack.
    if (ant) platform::Tweens::LookAt(self->transform(), ant->position(), TurnSeconds, true);
    self->PlayAnimationTrigger("IsTgAttack");
}

platform::TreeStatus SendWithdrawEvent::OnTick() {
    FireEventNow<InvadeWithdrawEventArgs>(this);
    return platform::TreeStatus::Success;
}

platform::TreeStatus InvadeDelete::OnTick() {
    InsectBaseEntity* self = transform() ? InsectBaseEntity::Of(transform()) : nullptr;
    if (self) {
        // The owner is told before the entity is hidden, while the transform can still be matched
        // against its lists. The true marks a withdrawal, which keeps the invader off the list of
        // the dead.
        if (IFight* owner = self->m_OwnerCtr)
            owner->RemoveEntity(
                self->transform(), [] {}, true);
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::HideEntity(*entities, self);
    }
    return platform::TreeStatus::Success;
}

// The keys are plain strings, so renaming a class does not change the name its action is
// registered under.
void RegisterInvadeTreeActions() {
    platform::TreeNodeTypes::Register<SetPlundering>("SetPlundering");
    platform::TreeNodeTypes::Register<SendWithdrawEvent>("SendWithdrawEvent");
    platform::TreeNodeTypes::Register<InvadeDelete>("InvadeDelete");
}

} // namespace Moru
