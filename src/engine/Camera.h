#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Texture.h"

namespace engine {

// A camera's world-to-screen mapping taken once, for many points (the window's shapes):
// the camera's own conversions go through it, so both give the same numbers.
struct CameraProjector {
    glm::quat toView{1.f, 0.f, 0.f, 0.f}; // inverse of the camera's rotation
    glm::vec3 position{0.f};
    bool ortho = false;
    float halfHeight = 1.f; // orthographic: half the visible height; perspective: per unit of depth
    float aspect = 1.f;
    glm::vec4 rect{0.f}; // output pixels the camera draws to

    glm::vec3 WorldToViewport(const glm::vec3& world) const; // z = view depth
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
};

// A view into the world. Screen coordinates are pixels with the origin at the bottom
// left of the camera's output (the screen, or its target texture); view depth runs
// along the camera's forward axis.
class Camera : public ComponentT<Camera> {
public:
    float fov = 60.f; // vertical, degrees
    bool ortho = false;
    float orthoSize = 5.f; // half the visible height
    float near = 0.3f;
    float far = 1000.f;
    int order = 0; // lower draws first
    uint32_t layers = 0xFFFFFFFFu;
    Ref<RenderTexture> target;
    bool isMain = false;
    glm::vec4 viewport{0.f, 0.f, 1.f, 1.f}; // normalised x, y, width, height

    // x, y, width, height in pixels of the output this camera draws to.
    glm::vec4 PixelRect() const;
    float Aspect() const;

    CameraProjector Projector() const;
    glm::vec3 WorldToScreen(const glm::vec3& world) const; // z = view depth
    glm::vec3 ScreenToWorld(const glm::vec3& screenAndDepth) const;
    Ray ScreenRay(glm::vec2 screen) const;
    glm::vec3 WorldToViewport(const glm::vec3& world) const;
    glm::vec3 ViewportToWorld(const glm::vec3& viewportAndDepth) const;
    Ray ViewportRay(glm::vec2 viewportPoint) const;
    glm::vec3 ViewportToScreen(const glm::vec3& v) const;
    glm::vec3 ScreenToViewport(const glm::vec3& s) const;

    // Overlay stack: cameras drawn after this one, over its output, in order.
    void AddOverlay(Camera* overlay);
    void RemoveOverlay(Camera* overlay);
    void ClearOverlays() { m_Overlays.clear(); }
    std::vector<Camera*> Overlays() const; // live ones only

    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (layers >> layer) & 1u; }

    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class Cameras;
    glm::vec3 FromView(const glm::vec3& view) const;
    glm::vec2 HalfExtentAtDepth(float depth) const;

    std::vector<Ref<Camera>> m_Overlays;
    std::vector<std::string> m_OverlayNames; // from a document: found when the camera starts
};

class Cameras {
public:
    // The first enabled camera flagged main, in scene load order then hierarchy order;
    // looked up afresh each call, so enabling another flagged camera takes over at once.
    static Camera* Main();
    // Enabled cameras on active objects, in scene and hierarchy order.
    static std::vector<Camera*> Enabled();
    // Cameras as drawn: base cameras by order, each followed by its live overlays.
    static std::vector<Camera*> DrawOrder();
    // The same into a list that keeps its storage.
    static void DrawOrder(std::vector<Camera*>& out);
    static void Reset();
};

// Render targets by asset name ("RenderTexture/SpecialAnt1"), owned here for the run.
class RenderTextures {
public:
    static RenderTexture* Create(const std::string& name, int width, int height);
    static RenderTexture* Find(const std::string& name);
    static void Release(const std::string& name);
    static void Reset();
};

} // namespace engine
