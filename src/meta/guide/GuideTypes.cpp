/*
 * Binds the tutorial's component, form and step-action classes to string names, so that data
 * naming a type by its text can reach the class.
 */
#include "meta/guide/GuideTypes.h"

#include "engine/SceneDocument.h"
#include "meta/guide/GuideBaseAction.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "meta/tasks/UITalkDialog.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterGuideTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<GuideCompoment>("Moru.GuideCompoment");
    ComponentTypes::Register<UITalkDialog>("Moru.UITalkDialog");
    ComponentTypes::Register<GuideMask>("Moru.GuideMask");
    ComponentTypes::Register<EventPenetrate>("Moru.EventPenetrate");
    ComponentTypes::Register<CircleGuidanceController>("Moru.CircleGuidanceController");
#if ANT_DEVELOPER_TOOLS
    // Registered only in builds with ANT_DEVELOPER_TOOLS set; elsewhere the name stays unknown to
    // ComponentTypes.
    ComponentTypes::Register<GuideTest>("Moru.GuideTest");
#endif
    RegisterForm<UIGuideView>("Moru.UIGuideView");
    RegisterForm<UIFinger>("Moru.UIFinger");
    RegisterGuideActions();
}

} // namespace Moru
