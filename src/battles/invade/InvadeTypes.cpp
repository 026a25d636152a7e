/*
 * Binds names to the invasion's classes after registering its tree actions: forms go through
 * RegisterForm, while the fight system and the defence card go in as plain components, the card
 * because it sits on the line-up's grid children and is not opened itself.
 */
#include "battles/invade/InvadeTypes.h"

#include "battles/invade/InvadeFightSystem.h"
#include "battles/invade/InvadeTreeActions.h"
#include "battles/invade/UIDefense.h"
#include "battles/invade/UIInvadeForms.h"
#include "engine/SceneDocument.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterInvadeTypes() {
    using engine::ComponentTypes;
    RegisterInvadeTreeActions();
    ComponentTypes::Register<InvadeFightSystem>("Moru.InvadeFightSystem");
    RegisterForm<UIBannerTips>("Moru.UIBannerTips");
    RegisterForm<UIInvadeDrive>("Moru.UIInvadeDrive");
    RegisterForm<UIDefenseFailureTips>("Moru.UIDefenseFailureTips");
    RegisterForm<UIDefense>("Moru.UIDefense");
    ComponentTypes::Register<UIDefenseAnt>("Moru.UIDefenseAnt");
}

} // namespace Moru
