#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasMode { ScreenOverlay, ScreenCamera, World };

// Root of a widget tree. A root canvas in a screen mode covers the screen: its rect is
// the screen size divided by the scale factor. Scale rule: the 1080 x 1920 reference
// always fits, scale = min(width / 1080, height / 1920), so the canvas is at least the
// reference size on both axes and grows along the longer one.
// Draw order: canvases sort by (overlay above camera-drawn, camera draw order,
// sortOrder, hierarchy order); a nested canvas sorts on its own only with ownSorting,
// otherwise it is drawn as part of its parent in hierarchy order.
class Canvas : public ComponentT<Canvas> {
public:
    CanvasMode mode = CanvasMode::ScreenOverlay;
    Ref<Camera> camera;
    bool ownSorting = false;
    int sortOrder = 0;
    float planeDistance = 100.f; // screen-camera mode: distance in front of the camera
    glm::vec2 referenceResolution{1080.f, 1920.f};

    // The outermost canvas above (or this one); kept until the hierarchy changes.
    Canvas* Root() const;
    bool IsRoot() const;
    // The canvas whose sorting this one's graphics take part in.
    Canvas* SortingCanvas() const;
    float ScaleFactor() const;
    // Camera used to convert screen points for this canvas's widgets (none: overlay).
    Camera* EventCamera() const;
    RectTransform* rectTransform() const;

    // Root screen canvases take the current screen size and camera pose.
    void Refresh();
    static void RefreshAll();
    // Enabled canvases, in enable order.
    static std::vector<Canvas*> Enabled();
    // The same without a copy; f must not enable or disable canvases.
    template <class F> static void EachEnabled(F&& f) {
        for (auto& r : LiveList())
            if (Canvas* c = r.Get()) f(c);
    }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

protected:
    uint8_t KindFlags() const override { return ComponentKind::Canvas; }

private:
    static std::vector<Ref<Canvas>>& LiveList();
    std::string m_CameraName; // from a document: the camera object's name or path
    mutable Canvas* m_Root = nullptr;
    mutable uint64_t m_RootVersion = 0;
};

// Transparency group over a subtree: alpha multiplies, interactable false switches the
// controls below off, blocksHits false lets hit tests pass through, ignoreParents makes
// the group disregard the groups above it.
class FadeGroup : public ComponentT<FadeGroup> {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksHits = true;
    bool ignoreParents = false;

    // Combined values over the groups enclosing an object (itself included).
    static float AlphaOf(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool HitsAllowedAt(const GameObject* object);

    void ReadFields(const FieldReader& f) override;

protected:
    uint8_t KindFlags() const override { return ComponentKind::FadeGroup; }
};

// Makes a canvas's own graphics (those whose nearest canvas it is) hit-testable.
class HitTester : public ComponentT<HitTester> {
public:
    void ReadFields(const FieldReader&) override {}

protected:
    uint8_t KindFlags() const override { return ComponentKind::HitTester; }
};

} // namespace engine
