/*
 * Ties the shell's component and form classes to the string names by which they are looked up and
 * created. Registration has to come before anything asks for one of these names.
 */
#include "shell/FormTypes.h"

#include "engine/SceneDocument.h"
#include "shell/ComponentAutoBind.h"
#include "shell/DialogForm.h"
#include "shell/GameStartPopupMgr.h"
#include "shell/GridLayouts.h"
#include "shell/SettingForm.h"
#include "shell/TipForms.h"
#include "shell/UGuiForm.h"
#include "shell/UIGreySystem.h"
#include "shell/WidgetHelpers.h"

namespace Moru {

void RegisterFormTypes() {
    using engine::ComponentTypes;
    // Each string is a lookup key and must match the name a document uses letter for letter,
    // including spellings such as "GridLoyoutGroupTween". Renaming the class leaves the key as it
    // is.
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

    // Forms are registered through RegisterForm rather than directly with ComponentTypes, so a new
    // form belongs in this group and a plain component in the one above.
    RegisterForm<DialogForm>("Moru.DialogForm");
    RegisterForm<SettingForm>("Moru.SettingForm");
    RegisterForm<UICommonTip>("Moru.UICommonTip");
    RegisterForm<UILittleTip>("Moru.UILittleTip");
    RegisterForm<UITips>("Moru.UITips");
    RegisterForm<UIProgressBar>("Moru.UIProgressBar");
    RegisterForm<UIScreenMaskPanel>("Moru.UIScreenMaskPanel");
    RegisterForm<UIBaffle>("Moru.UIBaffle");
}

} // namespace Moru
