#pragma once
#include <deque>
#include <vector>

#include <SDL.h>
#include <glm/vec2.hpp>

#include "engine/Input.h"

namespace engine_sdl {

// Window pixels (SDL: top-left origin, window points) against output pixels (the
// engine: bottom-left origin, drawable pixels). The one place where y flips and where
// a drawable larger than its window is scaled, for drawing and for input alike.
struct ScreenMapping {
    int windowWidth = 0, windowHeight = 0;
    int outputWidth = 0, outputHeight = 0;

    glm::vec2 ToEngine(float windowX, float windowY) const;
    // An engine point on an output of the given height, in that output's top-down pixels.
    static glm::vec2 ToOutput(glm::vec2 engine, float outputHeight) {
        return {engine.x, outputHeight - engine.y};
    }
};

// The desktop input source: turns SDL events into the engine's device events, as a
// phone would report them. The left button drives the mouse state and a single touch
// derived from it (the event system still sees one pointer); the wheel plays a short
// two-finger pinch over the next frames; keys and typed text pass through by name.
// Events fed between two frames are handed out in order at the next Poll.
class WindowInput : public engine::IInputSource {
public:
    // Pixels the fingers spread (wheel away) or close per notch.
    static constexpr float kNotchPixels = 120.f;

    void SetMapping(const ScreenMapping& m) { m_Mapping = m; }
    const ScreenMapping& Mapping() const { return m_Mapping; }

    // One SDL event; those that are not input are ignored.
    void Feed(const SDL_Event& e);
    // The window lost focus: a held button's touch is cancelled and the button let go.
    void FocusLost();
    bool ButtonHeld() const { return m_Held; }

    void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;

private:
    std::vector<engine::InputEvent>& Back();
    void Add(engine::InputEvent e) { Back().push_back(std::move(e)); }
    void Pointer(engine::InputEvent::Kind kind, glm::vec2 at, int button);
    void Finger(engine::InputEvent::Kind kind, int finger, glm::vec2 at);
    void Key(engine::InputEvent::Kind kind, SDL_Keycode key);
    void WheelPinch(int notches);

    ScreenMapping m_Mapping;
    std::deque<std::vector<engine::InputEvent>> m_Frames; // front: the next frame's events
    glm::vec2 m_Pointer{0.f};
    bool m_Held = false;
};

} // namespace engine_sdl
