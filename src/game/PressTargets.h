#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace Moru {

// Where a player's press goes: the one place that turns "the guide's target" and "the
// widget at this path" into a rectangle on the screen. The press runner and the
// screenshot's layer writer both ask here. Rectangles are in the engine's screen pixels
// (origin at the bottom left).
namespace PressTargets {

struct ScreenRect {
    glm::vec2 min{0.f}, max{0.f};
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
};

struct GuideTarget {
    enum class Kind { None, Control, WorldArea };
    // What the finger points at and a press goes on with.
    Kind kind = Kind::None;
    engine::GameObject* object = nullptr;
    // The talk dialog while it shows: a press on it reads on (it may lie over the target).
    engine::GameObject* dialog = nullptr;
    // The running step, for messages ("GuideConfig 10003"); empty without a guide form.
    std::string step;
};

// The guide form's current click target: the control its finger points at or the highlight
// area over a world target, and its talk dialog.
GuideTarget GuideClickTarget();
// Whether a guide group runs, its form is open or loading, or a group waits to start.
bool GuideBusy();

// The active widget at a hierarchy path as the guide tables write it, below the screen's
// UI root, the world's UI root or the entities' root ("UI Group - Default/UIMain(Clone)/...",
// "Entity Group - Prop/HallFood(Clone)"); null if none.
engine::GameObject* WidgetAt(const std::string& path);
// The widget's rectangle on the screen; for a world object, a fingertip's square where the
// main camera sees it (false when it lies behind the camera).
bool ScreenRectOf(engine::GameObject* widget, ScreenRect& out);
// Shown, interactable where it is a control, and the top of what a press at its centre
// hits is the widget or something inside it (no form or mask lies over it; for a world
// object, no widget, and a tap's ray through it meets one of its colliders). `over` gets
// what lies on top instead, when something does.
bool TakesPresses(engine::GameObject* widget, engine::GameObject** over = nullptr);
// Whether a point lies on the screen.
bool OnScreen(glm::vec2 point);
// An object's names from its root down ("UI Form Instances/UI Group - Default/...").
std::string PathOf(const engine::GameObject* object);

} // namespace PressTargets
} // namespace Moru
