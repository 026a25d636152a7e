/*
 * Binds the welfare system, the two dig activities and the blind box classes to text names, all in
 * one call that keeps no state of its own.
 */
#include "meta/welfare/WelfareTypes.h"

#include "engine/SceneDocument.h"
#include "meta/welfare/UIBlindBox.h"
#include "meta/welfare/UIBlindBoxInfo.h"
#include "meta/welfare/WelfareActivities.h"
#include "meta/welfare/WelfareSystem.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterWelfareTypes() {
    using engine::ComponentTypes;
    // Each name is the class name with "Moru." in front; it has to stay unique and unchanged for
    // whatever finds the class by it.
    ComponentTypes::Register<WelfareSystem>("Moru.WelfareSystem");
    ComponentTypes::Register<DigMineActivity>("Moru.DigMineActivity");
    ComponentTypes::Register<DigWaveActivity>("Moru.DigWaveActivity");
    ComponentTypes::Register<UIBlindBoxInfo>("Moru.UIBlindBoxInfo");
    ComponentTypes::Register<BlindBoxSelectPanel>("Moru.BlindBoxSelectPanel");
    ComponentTypes::Register<BlindBoxClearPanel>("Moru.BlindBoxClearPanel");
    ComponentTypes::Register<BlindBoxHelpPanel>("Moru.BlindBoxHelpPanel");
    ComponentTypes::Register<BlindBoxTaskPanel>("Moru.BlindBoxTaskPanel");
    ComponentTypes::Register<UIBlindBoxTaskInfo>("Moru.UIBlindBoxTaskInfo");
    RegisterForm<UIBlindBox>("Moru.UIBlindBox");
}

} // namespace Moru
