#include "engine/ui/ScreenWidgets.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {

namespace {
bool Tagged(const GameObject& o) {
    return !o.tag().empty() && o.tag() != "Untagged";
}

// The texts under a widget that are drawn, joined by a space.
std::string ShownLabel(const GameObject& widget) {
    std::string out;
    for (TextBase* t : widget.FindAllInChildren<TextBase>()) {
        if (!t->enabled() || t->text().empty()) continue;
        if (!out.empty()) out += ' ';
        out += t->text();
    }
    return out;
}

bool Contains(const GameObject& ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == &ancestor) return true;
    return false;
}
} // namespace

bool ScreenWidgets::ScreenRect(const GameObject& widget, glm::vec4& rect) {
    auto* rt = widget.Get<RectTransform>();
    if (!rt) return false;
    const Camera* camera = UiMath::CameraFor(&widget);
    glm::vec2 lo{1e30f}, hi{-1e30f};
    for (const glm::vec3& c : rt->WorldCorners()) {
        const glm::vec2 p = UiMath::WorldToScreen(camera, c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The engine's screen has its origin at the bottom left; pictures at the top left.
    const float height = float(Screen::Height());
    rect = {lo.x, height - hi.y, hi.x - lo.x, hi.y - lo.y};
    return true;
}

std::string ScreenWidgets::PathBelowTaggedRoot(const GameObject& object, std::string* rootTag) {
    std::vector<const GameObject*> chain;
    const GameObject* o = &object;
    for (; o && !(o != &object && Tagged(*o)); o = o->parent())
        chain.push_back(o);
    if (rootTag) *rootTag = o ? o->tag() : std::string();
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name();
    }
    return path;
}

std::vector<ScreenWidget> ScreenWidgets::Pressable() {
    std::vector<ScreenWidget> out;
    const float w = float(Screen::Width()), h = float(Screen::Height());
    for (Selectable* s : Query::FindAllComponents<Selectable>()) {
        const bool toggle = dynamic_cast<Toggle*>(s) != nullptr;
        if (!s->enabled() || (!toggle && !dynamic_cast<Button*>(s))) continue;
        GameObject* go = s->gameObject();
        ScreenWidget widget;
        if (!ScreenRect(*go, widget.rect)) continue;
        const glm::vec4& r = widget.rect;
        if (r.z <= 0.f || r.w <= 0.f || r.x >= w || r.y >= h || r.x + r.z <= 0.f || r.y + r.w <= 0.f)
            continue;
        widget.object = go;
        widget.kind = toggle ? "toggle" : "button";
        widget.path = PathBelowTaggedRoot(*go, &widget.root);
        widget.label = ShownLabel(*go);
        widget.interactable = s->IsInteractable();
        // The event system hands a press to the first handler above the top hit; what is
        // hit inside the widget reaches it.
        const glm::vec2 centre{r.x + r.z * 0.5f, h - (r.y + r.w * 0.5f)};
        const std::vector<WidgetHit> hits = EventSystem::HitTestAll(centre);
        widget.hit = !hits.empty() && Contains(*go, hits.front().object.Get());
        out.push_back(std::move(widget));
    }
    return out;
}

} // namespace engine
