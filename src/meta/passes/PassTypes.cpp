/*
 * Registers the passes' components and form under their string type names, so RegisterPassTypes
 * must run before anything looks one up by name; once created and started, PassGrants hands the
 * purchase grants over to PassSource.
 */
#include "meta/passes/PassTypes.h"

#include "engine/SceneDocument.h"
#include "meta/passes/PassPanel.h"
#include "meta/passes/UIIllustratedRewardView.h"
#include "meta/passes/UINumerical.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void PassGrants::OnStart() {
    PassSource::RegisterGrants();
}

void RegisterPassTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<PassGrants>("Moru.PassGrants");
    ComponentTypes::Register<UINumericalRequire>("Moru.UINumericalRequire");
    ComponentTypes::Register<UIAntCollectNumericalRequire>("Moru.UIAntCollectNumericalRequire");
    ComponentTypes::Register<UIIllustratedRewardView>("Moru.UIIllustratedRewardView");
    RegisterForm<UINumerical>("Moru.UINumerical");
}

} // namespace Moru
