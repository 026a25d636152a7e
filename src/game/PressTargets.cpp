#include "game/PressTargets.h"

#include <glm/common.hpp>

#include "core/CommonUtils.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/guide/UIGuideView.h"
#include "meta/tasks/UITalkDialog.h"
#include "shell/forms/UIExtension.h"

namespace Moru::PressTargets {

namespace {
UIGuideView* OpenGuideView() {
    auto* ui = framework::Svc<framework::UIService>();
    auto* form = ui ? UIExtension::GetUIForm(*ui, UIFormId::UIGuideView) : nullptr;
    auto* view = form ? dynamic_cast<UIGuideView*>(form) : nullptr;
    return view && view->gameObject()->IsActiveInTree() ? view : nullptr;
}

bool Inside(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}
} // namespace

bool OnScreen(glm::vec2 point) {
    return point.x >= 0.f && point.y >= 0.f && point.x < float(engine::Screen::Width()) &&
           point.y < float(engine::Screen::Height());
}

GuideTarget GuideClickTarget() {
    GuideTarget out;
    UIGuideView* view = OpenGuideView();
    if (!view) return out;
    out.step = view->StepName();
    if (engine::GameObject* target = view->ClickTarget(); target && target->IsActiveInTree()) {
        out.object = target;
        out.kind = target == view->worldHighlightArea.Get() ? GuideTarget::Kind::WorldArea
                                                            : GuideTarget::Kind::Control;
    }
    if (UITalkDialog* dialog = view->talkDialog.Get(); dialog && dialog->gameObject()->IsActiveInTree())
        out.dialog = dialog->gameObject();
    return out;
}

bool GuideBusy() {
    GuideCompoment* guide = GuideCompoment::Get();
    if (!guide) return false;
    return guide->isGuide || GuideFormShown() || guide->waitGuideGroupDataDic.size() > 0;
}

engine::GameObject* WidgetAt(const std::string& path) {
    for (const char* root : {"RootUI", "RootWorldUI"})
        if (engine::Transform* t = CommonUtils::GetTarget(root, path)) return t->gameObject();
    return nullptr;
}

bool ScreenRectOf(engine::GameObject* widget, ScreenRect& out) {
    auto* rect = widget ? widget->Get<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const auto corners = rect->WorldCorners();
    engine::Camera* camera = engine::UiMath::CameraFor(widget);
    bool first = true;
    for (const auto& corner : corners) {
        const glm::vec2 p = engine::UiMath::WorldToScreen(camera, corner);
        out.min = first ? p : glm::min(out.min, p);
        out.max = first ? p : glm::max(out.max, p);
        first = false;
    }
    return true;
}

bool TakesPresses(engine::GameObject* widget, engine::GameObject** over) {
    ScreenRect rect;
    if (!widget || !widget->IsActiveInTree() || !ScreenRectOf(widget, rect)) return false;
    if (auto* control = widget->Get<engine::Selectable>(); control && !control->IsInteractable())
        return false;
    if (!OnScreen(rect.Centre())) return false; // no finger reaches it
    for (const engine::WidgetHit& hit : engine::EventSystem::HitTestAll(rect.Centre()))
        if (engine::GameObject* top = engine::EventSystem::Usable(hit.object)) {
            if (Inside(top, widget)) return true;
            if (over) *over = top;
            return false;
        }
    return false;
}

std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (; object; object = object->parent())
        path = path.empty() ? object->name() : object->name() + "/" + path;
    return path;
}

} // namespace Moru::PressTargets
