#include "battles/invade/InvadeTreeActions.h"

#include "combat/IFight.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

platform::TreeStatus SendWithdrawEvent::OnTick() {
    FireEventNow<InvadeWithdrawEventArgs>(this);
    return platform::TreeStatus::Success;
}

platform::TreeStatus InvadeDelete::OnTick() {
    InsectBaseEntity* self = transform() ? InsectBaseEntity::Of(transform()) : nullptr;
    if (self) {
        if (IFight* owner = self->m_OwnerCtr)
            owner->RemoveEntity(
                self->transform(), [] {}, true);
        if (auto* entities = framework::Svc<framework::EntityService>())
            EntityExtension::HideEntity(*entities, self);
    }
    return platform::TreeStatus::Success;
}

void RegisterInvadeTreeActions() {
    platform::TreeNodeTypes::Register<SendWithdrawEvent>("SendWithdrawEvent");
    platform::TreeNodeTypes::Register<InvadeDelete>("InvadeDelete");
}

} // namespace Moru
