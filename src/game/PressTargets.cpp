/*
 * Answers what a player could press at this moment, from the live scene and the open guide form.
 * ScreenRectOf is the common base: TakesPresses tests the centre of its rectangle, and a caller
 * must press that same centre for the answer to hold. Widgets are tested through the event system,
 * and world objects by a ray from the main camera. Nothing is kept between calls, so results
 * should be used in the frame they were asked for.
 */
#include "game/PressTargets.h"

#include <glm/common.hpp>

#include "core/CommonUtils.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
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
// Null covers a missing service, a form that is not open, one of another type and one that is
// inactive in the tree, so callers need just one check.
UIGuideView* OpenGuideView() {
    auto* ui = framework::Svc<framework::UIService>();
    auto* form = ui ? UIExtension::GetUIForm(*ui, UIFormId::UIGuideView) : nullptr;
    auto* view = form ? dynamic_cast<UIGuideView*>(form) : nullptr;
    return view && view->gameObject()->IsActiveInTree() ? view : nullptr;
}

// An object counts as inside itself, and a null object is inside nothing.
bool Inside(const engine::GameObject* o, const engine::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// A world object is pressed where the main camera sees the middle of what a tap's ray
// hits on it: its first solid collider, else its position.
bool WorldPoint(engine::GameObject* object, glm::vec2& out) {
    engine::Camera* camera = engine::Cameras::Main();
    if (!camera) return false;
    glm::vec3 world = object->transform()->position();
    // Triggers and disabled colliders are passed over, as the ray in TakesPresses ignores triggers
    // too and could not confirm a press aimed at one.
    for (engine::Collider* c : object->FindAllInChildren<engine::Collider>())
        if (!c->isTrigger() && c->enabled()) {
            world = c->WorldShape().center;
            break;
        }
    const glm::vec3 screen = camera->WorldToScreen(world);
    if (screen.z <= 0.f) return false; // behind the camera
    out = {screen.x, screen.y};
    return true;
}
} // namespace

bool OnScreen(glm::vec2 point) {
    // The far edges are outside: on a screen 1920 wide, x may be 0 but not 1920.
    return point.x >= 0.f && point.y >= 0.f && point.x < float(engine::Screen::Width()) &&
           point.y < float(engine::Screen::Height());
}

// The step name is filled in even when there is no target, which lets a caller tell a guide with
// nothing to press from no guide at all. Object and dialog are found independently, and both may
// be set; the choice between them is the caller's.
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
    // Groups still waiting to start count as busy, so the gap between two queued groups is not
    // taken for the end of the guide.
    return guide->isGuide || GuideFormShown() || guide->waitGuideGroupDataDic.size() > 0;
}

engine::GameObject* WidgetAt(const std::string& path) {
    // The roots are tried in this order and the first match wins when the same path exists under
    // several. Whether the widget is active is left to TakesPresses.
    for (const char* root : {"RootUI", "RootWorldUI", "RootEntity"})
        if (engine::Transform* t = CommonUtils::GetTarget(root, path)) return t->gameObject();
    return nullptr;
}

bool ScreenRectOf(engine::GameObject* widget, ScreenRect& out) {
    if (!widget) return false;
    auto* rect = widget->Get<engine::RectTransform>();
    if (!rect) {
        // A world object: a fingertip's square around its point.
        constexpr float kFinger = 8.f;
        // A point at 100,50 gives a square from 92,42 to 108,58. When no point can be found, the
        // result is false and out is not changed.
        glm::vec2 point;
        if (!WorldPoint(widget, point)) return false;
        out.min = point - glm::vec2(kFinger);
        out.max = point + glm::vec2(kFinger);
        return true;
    }
    const auto corners = rect->WorldCorners();
    engine::Camera* camera = engine::UiMath::CameraFor(widget);
    bool first = true;
    // Takes the smallest upright box around the corners, as a turned widget's edges do not follow
    // the screen's axes. The first corner replaces whatever out held before, so old values do not
    // widen the box.
    for (const auto& corner : corners) {
        const glm::vec2 p = engine::UiMath::WorldToScreen(camera, corner);
        out.min = first ? p : glm::min(out.min, p);
        out.max = first ? p : glm::max(out.max, p);
        first = false;
    }
    return true;
}

// over is written only when another widget takes the press. Other refusals leave it as it was, so
// a caller should set it to null beforehand.
bool TakesPresses(engine::GameObject* widget, engine::GameObject** over) {
    ScreenRect rect;
    if (!widget || !widget->IsActiveInTree() || !ScreenRectOf(widget, rect)) return false;
    // Refuses only a control that is there and switched off; a widget without a Selectable goes on
    // to the hit test.
    if (auto* control = widget->Get<engine::Selectable>(); control && !control->IsInteractable())
        return false;
    if (!OnScreen(rect.Centre())) return false; // no finger reaches it
    // The first hit that gives a usable object decides, and hits without one are skipped. A hit on
    // a child counts as well, such as the label within a button.
    for (const engine::WidgetHit& hit : engine::EventSystem::HitTestAll(rect.Centre()))
        if (engine::GameObject* top = engine::EventSystem::Usable(hit.object)) {
            if (Inside(top, widget)) return true;
            if (over) *over = top;
            return false;
        }
    // A widget that the hit test did not find gets no press; the ray below is just for world
    // objects.
    if (widget->Get<engine::RectTransform>()) return false;
    // No widget takes the press: a world object gets it where the tap's ray meets it (the
    // game's taps look for their own layer along the ray, past whatever lies in front).
    engine::Camera* camera = engine::Cameras::Main();
    if (!camera) return false;
    // Every collider along the ray is looked at, not just the nearest, so an object standing
    // behind another still counts.
    for (const engine::RayHit& hit :
         engine::Physics::RayCastAll(camera->ScreenRay(rect.Centre()), engine::Physics::kUnlimited,
                                     engine::Physics::kAllLayers, engine::QueryTriggers::Ignore))
        if (hit.transform && Inside(hit.transform->gameObject(), widget)) return true;
    return false;
}

// Climbs from the object to its root and puts each parent's name in front, which gives text such
// as "RootUI/Panel/Ok". A null object gives an empty string.
std::string PathOf(const engine::GameObject* object) {
    std::string path;
    for (; object; object = object->parent())
        path = path.empty() ? object->name() : object->name() + "/" + path;
    return path;
}

} // namespace Moru::PressTargets
