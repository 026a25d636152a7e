#pragma once
#include <glm/vec2.hpp>

#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {

class Camera;

// What a pointer handler is told. Objects are handles: a handler may close the form it
// belongs to, and the next reader must see that.
struct PointerEvent {
    glm::vec2 position{0.f};
    glm::vec2 pressPosition{0.f};
    glm::vec2 delta{0.f};
    int button = 0;
    int pointerId = 0;
    Ref<GameObject> pressedObject;
    Ref<GameObject> currentHit;
    bool dragging = false;
    Camera* camera = nullptr; // the camera of the canvas hit (none for overlays); this call only
};

enum class PointerEventKind { Enter, Exit, Down, Up, Click, DragStart, DragMove, DragEnd };

// Implemented by components that want pointer events; the widget event system calls
// them in the input phase.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& e) = 0;
};
class IDragStartHandler {
public:
    virtual ~IDragStartHandler() = default;
    virtual void OnDragStart(PointerEvent& e) = 0;
};
class IDragMoveHandler {
public:
    virtual ~IDragMoveHandler() = default;
    virtual void OnDragMove(PointerEvent& e) = 0;
};
class IDragEndHandler {
public:
    virtual ~IDragEndHandler() = default;
    virtual void OnDragEnd(PointerEvent& e) = 0;
};

// A component implementing several handler interfaces may decline some kinds (a hook
// list with no drag entries must not take drags from the scroll view around it).
class IPointerKindFilter {
public:
    virtual ~IPointerKindFilter() = default;
    virtual bool AcceptsPointer(PointerEventKind kind) const = 0;
};

// A component on a graphic (or above it) that may veto a hit at a screen point.
class IHitFilter {
public:
    virtual ~IHitFilter() = default;
    virtual bool AcceptsHit(glm::vec2 screenPoint, const Camera* camera) const = 0;
};

} // namespace engine
