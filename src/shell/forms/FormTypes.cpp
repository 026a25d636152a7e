/*
 * Registers the shell's components and form logics under type-name strings. Plain components go
 * straight to ComponentTypes, while forms go through RegisterForm, which also declares their
 * widget paths. A form added to the first group would therefore be absent from
 * FormWidgets::Declared().
 */
#include "shell/forms/FormTypes.h"

#include "engine/SceneDocument.h"
#include "shell/forms/ComponentAutoBind.h"
#include "shell/forms/DialogForm.h"
#include "shell/forms/GameStartPopupMgr.h"
#include "shell/forms/GridLayouts.h"
#include "shell/forms/SettingForm.h"
#include "shell/forms/TipForms.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIGreySystem.h"
#include "shell/forms/WidgetHelpers.h"

namespace Moru {

void RegisterFormTypes() {
    using engine::ComponentTypes;
    // The string is the key, not the C++ class name. A class can be renamed freely, but changing
    // its string breaks any stored data that names the type.
    ComponentTypes::Register<UGuiGroupHelper>("Moru.UGuiGroupHelper");
    ComponentTypes::Register<CommonButton>("Moru.CommonButton");
    ComponentTypes::Register<UIGreySystem>("Moru.UIGreySystem");
    ComponentTypes::Register<GameStartPopupMgr>("Moru.GameStartPopupMgr");
    ComponentTypes::Register<CustomGridGroup>("Moru.CustomGridGroup");
    ComponentTypes::Register<GridLoyoutGroupTween>("Moru.GridLoyoutGroupTween");
    ComponentTypes::Register<ImageAni>("Moru.ImageAni");
    ComponentTypes::Register<SpriteSwitchTool>("Moru.SpriteSwitchTool");
    ComponentTypes::Register<ButtonAdaptation>("Moru.ButtonAdaptation");
    ComponentTypes::Register<ComponentAutoBindTool>("Moru.ComponentAutoBindTool");

    // Each type here must offer a static WidgetPaths(), usually from MORU_FORM_WIDGETS in the
    // class or a base.
    RegisterForm<DialogForm>("Moru.DialogForm");
    RegisterForm<SettingForm>("Moru.SettingForm");
    RegisterForm<UICommonTip>("Moru.UICommonTip");
    RegisterForm<UILittleTip>("Moru.UILittleTip");
    RegisterForm<UIPurchaseBlack>("Moru.UIPurchaseBlack");
    RegisterForm<UITips>("Moru.UITips");
    RegisterForm<UIProgressBar>("Moru.UIProgressBar");
    RegisterForm<UIScreenMaskPanel>("Moru.UIScreenMaskPanel");
    RegisterForm<UIBaffle>("Moru.UIBaffle");
}

} // namespace Moru
