/*
 * Fits root screen canvases to the screen or to their camera's view, and combines fade groups up
 * the parent chain. RefreshAll goes through the canvases that OnEnabled listed; for each, Refresh
 * takes the scale and camera from ScaleFactor and EventCamera, which both defer to the root
 * canvas, and writes size, pose and scale to the rect transform. The fade group queries keep no
 * state and climb from the given object on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"

namespace engine {

std::vector<Ref<Canvas>>& Canvas::LiveList() {
    static std::vector<Ref<Canvas>> list;
    return list;
}

Canvas* Canvas::Root() const {
    // The walk up is repeated only after the hierarchy version changes. It does not stop at the
    // first canvas found, so the last one written is the outermost.
    if (m_RootVersion != GameObject::HierarchyVersion()) {
        m_Root = const_cast<Canvas*>(this);
        for (GameObject* o = gameObject()->parent(); o; o = o->parent())
            if (Component* c = o->FirstOfKind(ComponentKind::Canvas)) m_Root = static_cast<Canvas*>(c);
        m_RootVersion = GameObject::HierarchyVersion();
    }
    return m_Root;
}

bool Canvas::IsRoot() const {
    return Root() == this;
}

Canvas* Canvas::SortingCanvas() const {
    if (ownSorting) return const_cast<Canvas*>(this);
    // The search starts at the parent so that it cannot find this canvas itself. It recurses until
    // a canvas has ownSorting or none is above.
    GameObject* p = gameObject()->parent();
    Canvas* above = p ? p->FindInParents<Canvas>() : nullptr;
    return above ? above->SortingCanvas() : const_cast<Canvas*>(this);
}

float Canvas::ScaleFactor() const {
    const Canvas* root = Root();
    if (root->mode == CanvasMode::World) return 1.f;
    glm::vec2 screen{float(Screen::Width()), float(Screen::Height())};
    if (Camera* cam = root->EventCamera()) {
        glm::vec4 r = cam->PixelRect();
        screen = {r.z, r.w};
    }
    glm::vec2 ref = root->referenceResolution;
    // A reference or screen without area gives 1, which also keeps Refresh from dividing by zero.
    if (ref.x <= 0.f || ref.y <= 0.f || screen.x <= 0.f || screen.y <= 0.f) return 1.f;
    // With the default reference, a 2160 x 2400 screen gives min(2, 1.25) = 1.25 and so a rect of
    // 1728 x 1920.
    return std::min(screen.x / ref.x, screen.y / ref.y);
}

Camera* Canvas::EventCamera() const {
    Canvas* root = Root();
    // The name from the document is looked up on first need and again on later calls until a
    // camera is found, so the camera may be created after the canvas.
    if (!root->camera && !root->m_CameraName.empty())
        if (GameObject* o = Query::FindByName(root->m_CameraName)) root->camera = o->Get<Camera>();
    switch (root->mode) {
    case CanvasMode::ScreenOverlay:
        return nullptr;
    case CanvasMode::ScreenCamera:
        return root->camera.Get();
    case CanvasMode::World:
        return root->camera ? root->camera.Get() : Cameras::Main();
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void Canvas::Refresh() {
    if (!IsRoot() || mode == CanvasMode::World) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float scale = ScaleFactor();
    Camera* cam = EventCamera();
    glm::vec2 pixels = cam ? glm::vec2(cam->PixelRect().z, cam->PixelRect().w)
                           : glm::vec2(float(Screen::Width()), float(Screen::Height()));
    glm::vec2 size = pixels / scale;
    // A centred pivot is needed because the positions computed below are those of the rect's
    // centre.
    if (rt->pivot() != glm::vec2(0.5f)) rt->SetPivot(glm::vec2(0.5f));
    // The size offset is what remains after the stretch between the anchors: for a width of 1080
    // under a parent 800 wide with anchors 0 and 1, it is 280.
    rt->SetSizeOffset(size - rt->ParentRect().size() * (rt->anchorMax() - rt->anchorMin()));

    glm::vec3 position;
    glm::quat rotation(1.f, 0.f, 0.f, 0.f);
    float worldScale = scale;
    if (cam) {
        const Transform* ct = cam->transform();
        rotation = ct->rotation();
        // The canvas faces as the camera does, planeDistance in front of it, and is scaled to fill
        // the view height there. With orthoSize 5 and a height of 1920 units, that is 10 / 1920
        // per unit.
        position = ct->position() + ct->forward() * planeDistance;
        float visibleHeight =
            cam->ortho ? 2.f * cam->orthoSize : 2.f * planeDistance * std::tan(glm::radians(cam->fov) * 0.5f);
        worldScale = size.y > 0.f ? visibleHeight / size.y : 1.f;
    } else {
        // Without a camera, one world unit is one pixel, and the rect's lower left corner falls on
        // the origin.
        position = {pixels.x * 0.5f, pixels.y * 0.5f, 0.f};
    }
    if (rt->position() != position) rt->SetPosition(position);
    if (rt->rotation() != rotation) rt->SetRotation(rotation);
    glm::vec3 parentScale = rt->parent() ? rt->parent()->worldScale() : glm::vec3(1.f);
    // The parent's scale is divided out to reach the wanted world scale: 1 under a parent scaled
    // by 2 gives 0.5.
    glm::vec3 local = glm::vec3(worldScale) / parentScale;
    if (rt->localScale() != local) rt->SetLocalScale(local);
}

void Canvas::RefreshAll() {
    // By index: a refresh changes rects, never the set of canvases.
    auto& live = LiveList();
    for (size_t i = 0; i < live.size(); ++i)
        if (Canvas* c = live[i].Get(); c && c->IsActiveAndEnabled()) c->Refresh();
}

std::vector<Canvas*> Canvas::Enabled() {
    std::vector<Canvas*> out;
    for (auto& r : LiveList())
        if (Canvas* c = r.Get()) out.push_back(c);
    return out;
}

void Canvas::OnEnabled() {
    LiveList().emplace_back(this);
    if (!rectTransform()) Log::Error("canvas on \"" + gameObject()->name() + "\" has no rect transform");
    Refresh();
}

void Canvas::OnDisabled() {
    // Entries whose canvas is already gone are swept out along with this one.
    std::erase_if(LiveList(), [this](const Ref<Canvas>& c) { return !c || c.Is(this); });
}

void Canvas::ReadFields(const FieldReader& f) {
    mode = f.Enum("mode", mode,
                  {{"ScreenOverlay", CanvasMode::ScreenOverlay},
                   {"ScreenCamera", CanvasMode::ScreenCamera},
                   {"World", CanvasMode::World}},
                  "canvas: unknown mode");
    ownSorting = f.Bool("ownSorting", ownSorting);
    sortOrder = f.Int("sortOrder", sortOrder);
    planeDistance = f.Float("planeDistance", planeDistance);
    referenceResolution = f.Vec2("referenceResolution", referenceResolution);
    // Only the name is kept here; EventCamera resolves it later.
    m_CameraName = f.String("camera", m_CameraName);
}

// ---- fade groups ----

float FadeGroup::AlphaOf(const GameObject* o) {
    float a = 1.f;
    for (; o; o = o->parent()) {
        for (auto* g : o->GetAll<FadeGroup>()) {
            if (!g->enabled()) continue;
            // Alphas of 0.5 here and 0.8 above give 0.4. If the inner group has ignoreParents, the
            // result is 0.5, as its own alpha is applied before the climb stops. A disabled group
            // counts for nothing, its ignoreParents included.
            a *= g->alpha;
            if (g->ignoreParents) return a;
        }
    }
    return a;
}

bool FadeGroup::InteractableAt(const GameObject* o) {
    for (; o; o = o->parent()) {
        for (auto* g : o->GetAll<FadeGroup>()) {
            if (!g->enabled()) continue;
            // A single refusal decides, and it is tested before ignoreParents, which shields only
            // from groups not yet reached.
            if (!g->interactable) return false;
            if (g->ignoreParents) return true;
        }
    }
    return true;
}

bool FadeGroup::HitsAllowedAt(const GameObject* o) {
    for (; o; o = o->parent()) {
        for (auto* g : o->GetAll<FadeGroup>()) {
            if (!g->enabled()) continue;
            // Same climb as InteractableAt, but on blocksHits; an object with no enabled group
            // around it accepts hits.
            if (!g->blocksHits) return false;
            if (g->ignoreParents) return true;
        }
    }
    return true;
}

void FadeGroup::ReadFields(const FieldReader& f) {
    alpha = f.Float("alpha", alpha);
    interactable = f.Bool("interactable", interactable);
    blocksHits = f.Bool("blocksHits", blocksHits);
    ignoreParents = f.Bool("ignoreParents", ignoreParents);
}

} // namespace engine
