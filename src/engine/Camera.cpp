/*
 * Converts points between world, viewport and screen, and settles which cameras draw and in what
 * order. A world point is turned into the camera's view space, divided by half the visible extent
 * at its depth to give viewport fractions, and then placed in the pixel rectangle; z carries the
 * view depth along, so the way back needs nothing more. Cameras enter a shared registry when
 * enabled and leave it when disabled, and the Cameras functions work out the order afresh on each
 * call. The registry also owns the named render textures.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/HierarchyOrder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

namespace engine {

namespace {
// The map owns the textures, so pointers from Create and Find last until Release or Reset.
struct CameraState {
    std::vector<Ref<Camera>> enabled; // in enable order; sorted on demand
    std::map<std::string, std::unique_ptr<RenderTexture>> textures;
};
CameraState& CameraRegistry() {
    static CameraState s;
    return s;
}
} // namespace

// The viewport is in fractions of the target, or of the screen without one: (0.5, 0, 0.5, 1) on
// 1920 x 1080 gives (960, 0, 960, 1080).
glm::vec4 Camera::PixelRect() const {
    glm::vec2 size = target ? target->Size() : glm::vec2(float(Screen::Width()), float(Screen::Height()));
    return {viewport.x * size.x, viewport.y * size.y, viewport.z * size.x, viewport.w * size.y};
}

float Camera::Aspect() const {
    glm::vec4 r = PixelRect();
    // A rectangle without height would divide by zero; 1 stands in for it.
    return r.w > 0.f ? r.z / r.w : 1.f;
}

// Only rotation and position are applied, so a scale on the transform does not change what the
// camera sees. View z is the distance ahead of the camera.
glm::vec3 Camera::FromView(const glm::vec3& view) const {
    const Transform* t = transform();
    return t->position() + t->rotation() * view;
}

// Half the visible width and height at a view depth.
glm::vec2 Camera::HalfExtentAtDepth(float depth) const {
    // fov is the full vertical angle in degrees, hence the half. With fov 90, depth 10 and aspect
    // 2 the half extent is 20 x 10; an orthographic camera has the same extent at every depth.
    float halfH = ortho ? orthoSize : depth * std::tan(glm::radians(fov) * 0.5f);
    return {halfH * Aspect(), halfH};
}

// Takes the camera's values once, so many points can be projected without working out the inverse
// rotation and rectangle each time. It does not follow later changes to the camera.
CameraProjector Camera::Projector() const {
    const Transform* t = transform();
    CameraProjector p;
    p.toView = glm::inverse(t->rotation());
    p.position = t->position();
    p.ortho = ortho;
    // In perspective this is the half height at depth 1, which WorldToViewport multiplies by the
    // depth; in orthographic mode it is the half height itself.
    p.halfHeight = ortho ? orthoSize : std::tan(glm::radians(fov) * 0.5f);
    p.rect = PixelRect();
    p.aspect = p.rect.w > 0.f ? p.rect.z / p.rect.w : 1.f;
    return p;
}

glm::vec3 CameraProjector::WorldToViewport(const glm::vec3& world) const {
    // Undoes FromView: the position comes off first, then the rotation.
    glm::vec3 v = toView * (world - position);
    // A point in the camera's own plane has no perspective projection; keep it finite.
    float depth = ortho ? 1.f : (std::abs(v.z) < 1e-6f ? (v.z < 0.f ? -1e-6f : 1e-6f) : v.z);
    // Behind a perspective camera the depth is negative, so x and y come out mirrored; callers can
    // tell such points by the negative z.
    float halfH = ortho ? halfHeight : depth * halfHeight;
    glm::vec2 half{halfH * aspect, halfH};
    // A zero extent, as with orthoSize 0, gives the middle of the viewport instead of a division
    // by zero.
    glm::vec2 ndc(half.x != 0.f ? v.x / half.x : 0.f, half.y != 0.f ? v.y / half.y : 0.f);
    // Maps -1..1 to 0..1. With fov 90 and aspect 1, view point (5, 0, 10) has half extent 10 and
    // ndc (0.5, 0), so it gives (0.75, 0.5, 10). The z is the true depth, not the one kept away
    // from zero above.
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, v.z};
}

glm::vec3 CameraProjector::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewport(world);
    return {rect.x + v.x * rect.z, rect.y + v.y * rect.w, v.z};
}

glm::vec3 Camera::WorldToViewport(const glm::vec3& world) const {
    return Projector().WorldToViewport(world);
}

// vp.z is the view depth wanted. At depth 0 a perspective camera has no extent, so all viewport
// points give the camera's position.
glm::vec3 Camera::ViewportToWorld(const glm::vec3& vp) const {
    glm::vec2 half = HalfExtentAtDepth(vp.z);
    glm::vec2 ndc(vp.x * 2.f - 1.f, vp.y * 2.f - 1.f);
    return FromView({ndc.x * half.x, ndc.y * half.y, vp.z});
}

glm::vec3 Camera::ViewportToScreen(const glm::vec3& v) const {
    glm::vec4 r = PixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::ScreenToViewport(const glm::vec3& s) const {
    glm::vec4 r = PixelRect();
    // An empty rectangle has no inverse; its coordinates become 0.
    return {r.z != 0.f ? (s.x - r.x) / r.z : 0.f, r.w != 0.f ? (s.y - r.y) / r.w : 0.f, s.z};
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    return Projector().WorldToScreen(world);
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& s) const {
    return ViewportToWorld(ScreenToViewport(s));
}

Ray Camera::ViewportRay(glm::vec2 vp) const {
    Ray ray;
    // The ray starts on the near plane, not at the camera, so nothing nearer than that plane can
    // be hit.
    ray.origin = ViewportToWorld({vp.x, vp.y, near});
    if (ortho) {
        // Orthographic rays are parallel; only their origins differ.
        ray.direction = transform()->forward();
    } else {
        // Depth 1 will do for the direction, since the vector is normalized afterwards.
        glm::vec2 half = HalfExtentAtDepth(1.f);
        glm::vec3 view(glm::vec2(vp.x * 2.f - 1.f, vp.y * 2.f - 1.f) * half, 1.f);
        ray.direction = glm::normalize(transform()->rotation() * view);
    }
    return ray;
}

Ray Camera::ScreenRay(glm::vec2 screen) const {
    glm::vec3 vp = ScreenToViewport({screen.x, screen.y, 0.f});
    return ViewportRay({vp.x, vp.y});
}

void Camera::AddOverlay(Camera* overlay) {
    // A camera cannot be its own overlay, and the loop below refuses duplicates, which DrawOrder
    // would otherwise list twice after the base.
    if (!overlay || overlay == this) return;
    for (auto& o : m_Overlays)
        if (o.Is(overlay)) return;
    m_Overlays.emplace_back(overlay);
}

void Camera::RemoveOverlay(Camera* overlay) {
    // References that no longer lead to a camera are dropped on the same pass.
    std::erase_if(m_Overlays, [&](const Ref<Camera>& o) { return !o || o.Is(overlay); });
}

std::vector<Camera*> Camera::Overlays() const {
    std::vector<Camera*> out;
    for (auto& o : m_Overlays)
        if (Camera* c = o.Get()) out.push_back(c);
    return out;
}

void Camera::OnEnabled() {
    CameraRegistry().enabled.emplace_back(this);
}

void Camera::OnDisabled() {
    std::erase_if(CameraRegistry().enabled, [this](const Ref<Camera>& c) { return !c || c.Is(this); });
}

void Camera::OnStart() {
    // A document's stack names cameras of any loaded scene (the form camera lives in the
    // launcher's), so they are looked up once this camera's own scene exists; a scene
    // loaded on its own draws without them.
    for (const std::string& name : m_OverlayNames) {
        GameObject* o = Query::FindByName(name);
        if (Camera* c = o ? o->Get<Camera>() : nullptr)
            AddOverlay(c);
        else
            Log::Warn("camera " + gameObject()->name() + ": no overlay camera \"" + name + "\"");
    }
    // Names that were not found go too, so they are not looked up again.
    m_OverlayNames.clear();
}

void Camera::ReadFields(const FieldReader& f) {
    fov = f.Float("fov", fov);
    ortho = f.Bool("ortho", ortho);
    orthoSize = f.Float("orthoSize", orthoSize);
    near = f.Float("near", near);
    far = f.Float("far", far);
    order = f.Int("order", order);
    // Only the names are kept here; OnStart turns them into cameras.
    m_OverlayNames = f.Strings("overlays");
    isMain = f.Bool("isMain", isMain);
    viewport = f.Vec4("viewport", viewport);
    if (const auto* l = f.Find("layers")) {
        if (l->is_number_integer()) {
            // A number is taken as the bit mask itself.
            layers = l->get<uint32_t>();
        } else if (l->is_array()) {
            // A list replaces the mask instead of adding to it: layers 0 and 3 give 1 | 8 = 9, and
            // an empty list gives none. Entries that are not strings are logged like unknown
            // names.
            layers = 0;
            for (auto& n : *l) {
                int layer = n.is_string() ? Layers::ByName(n.get<std::string>()) : -1;
                if (layer < 0)
                    Log::Error("camera: unknown layer " + n.dump());
                else
                    layers |= 1u << layer;
            }
        }
    }
    if (f.Has("target")) {
        std::string name = f.String("target");
        // The texture must already have been created when the fields are read. An unknown name
        // leaves no target, and PixelRect then measures the screen.
        target = RenderTextures::Find(name);
        if (!target) Log::Error("camera: unknown render texture \"" + name + "\"");
    }
}

// ---- Cameras ----

namespace {
// Enabled cameras on active objects in scene and hierarchy order (ties: enable order),
// into a list that keeps its storage.
void SortedEnabled(std::vector<Camera*>& out) {
    out.clear();
    for (auto& r : CameraRegistry().enabled)
        if (Camera* c = r.Get(); c && c->IsActiveAndEnabled() && !c->gameObject()->IsDetached())
            out.push_back(c);
    // Insertion sort: stable, and there are only a few cameras.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && HierarchyLess(out[j]->gameObject(), out[j - 1]->gameObject()); --j)
            std::swap(out[j], out[j - 1]);
}
} // namespace

std::vector<Camera*> Cameras::Enabled() {
    std::vector<Camera*> out;
    SortedEnabled(out);
    return out;
}

Camera* Cameras::Main() {
    Camera* best = nullptr;
    for (auto& r : CameraRegistry().enabled) {
        Camera* c = r.Get();
        if (!c || !c->isMain || !c->IsActiveAndEnabled() || c->gameObject()->IsDetached()) continue;
        // Finds the first main camera in hierarchy order without sorting; on a tie the one enabled
        // earlier stays. The result is null when no camera qualifies.
        if (!best || HierarchyLess(c->gameObject(), best->gameObject())) best = c;
    }
    return best;
}

std::vector<Camera*> Cameras::DrawOrder() {
    std::vector<Camera*> out;
    DrawOrder(out);
    return out;
}

void Cameras::DrawOrder(std::vector<Camera*>& out) {
    // Static to keep its storage between calls, so two threads must not run this at once.
    static std::vector<Camera*> bases;
    SortedEnabled(bases);
    // A camera in another's overlay stack is drawn with that one, not as a base.
    auto stacked = [&](const Camera* c) {
        // Only the stacks of enabled cameras count, so an overlay whose base is disabled is drawn
        // as a base itself.
        for (Camera* b : bases)
            for (auto& o : b->m_Overlays)
                if (o.Is(c)) return true;
        return false;
    };
    out.clear();
    for (Camera* c : bases)
        if (!stacked(c)) out.push_back(c);
    // Stable as well, so cameras of equal order stay in hierarchy order.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->order < out[j - 1]->order; --j)
            std::swap(out[j], out[j - 1]);
    // Each base followed by its live overlays.
    for (size_t i = 0; i < out.size(); ++i) {
        // Copied out first, since the inserts below can move the vector's storage.
        Camera* base = out[i];
        size_t at = i + 1;
        for (auto& o : base->m_Overlays)
            if (Camera* c = o.Get(); c && c->IsActiveAndEnabled()) out.insert(out.begin() + long(at++), c);
        // Moves on to the last overlay inserted, so the loop's step lands on the next base and
        // overlays of overlays are not expanded. A base at 0 with two overlays leaves at = 3 and i
        // = 2, and the next base is at 3.
        i = at - 1;
    }
}

void Cameras::Reset() {
    // The textures stay; RenderTextures::Reset clears those.
    CameraRegistry().enabled.clear();
}

// ---- render textures ----

RenderTexture* RenderTextures::Create(const std::string& name, int width, int height) {
    // Makes an empty slot for a new name. A texture that exists is resized in place, so pointers
    // to it stay valid.
    auto& slot = CameraRegistry().textures[name];
    if (slot) {
        slot->Resize(width, height);
    } else {
        slot = std::make_unique<RenderTexture>(name, width, height);
    }
    return slot.get();
}

RenderTexture* RenderTextures::Find(const std::string& name) {
    auto it = CameraRegistry().textures.find(name);
    return it == CameraRegistry().textures.end() ? nullptr : it->second.get();
}

void RenderTextures::Release(const std::string& name) {
    // Destroys the texture, so pointers to it must no longer be used; an unknown name does
    // nothing.
    CameraRegistry().textures.erase(name);
}

void RenderTextures::Reset() {
    CameraRegistry().textures.clear();
}

} // namespace engine
