#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;
class Graphic;

struct WidgetHit {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;
    Ref<Camera> camera; // none for overlay canvases
};

// Drives widgets from the primary pointer (the mouse, or the first touch) in the input
// phase. Down goes to the first object with a down handler walking up from the top hit;
// up goes to the object that took the down, wherever the release is; click goes to the
// first click handler above the press if the release hits it (or something below it) and
// the pointer never moved beyond the drag threshold; such a move begins a drag on the
// first drag handler above the press. Every step re-checks that its target still lives,
// is active and is not waiting for destruction, since handlers close forms mid-dispatch.
class EventSystem : public ComponentT<EventSystem> {
public:
    float dragThreshold = 10.f; // pixels

    static EventSystem* Current();

    // Hit-testable graphics under a screen point, top-most first (canvas order, then
    // draw order), over every active canvas with a hit tester.
    static std::vector<WidgetHit> HitTestAll(glm::vec2 screen);
    // Whether any widget lies under the primary pointer / a finger.
    static bool PointerOverWidget();
    static bool PointerOverWidget(int fingerId);

    // One input-phase pass; the runtime calls it on the current event system.
    void Process();

    GameObject* Hovered() const { return m_Hover.empty() ? nullptr : Usable(m_Hover.front()); }
    GameObject* Pressed() const { return Usable(m_Press); }
    bool Dragging() const { return m_Dragging; }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    // Alive, active in the hierarchy and not queued for destruction.
    static GameObject* Usable(const Ref<GameObject>& o);

private:
    void UpdateHover(GameObject* top);
    void Press(const std::vector<WidgetHit>& hits);
    void Move();
    void Release(const std::vector<WidgetHit>& hits);
    void ClearPress();
    PointerEvent MakeEvent(const Ref<GameObject>& currentHit) const;

    std::vector<Ref<GameObject>> m_Hover; // hovered object then its ancestors
    Ref<GameObject> m_Press;              // took the down (or, lacking one, the click target)
    Ref<GameObject> m_ClickTarget;
    Ref<GameObject> m_DragTarget;
    Ref<Camera> m_PressCamera;
    bool m_Pressing = false;
    bool m_Dragging = false;
    bool m_ClickEligible = false;
    glm::vec2 m_PressPosition{0.f};
};

} // namespace engine
