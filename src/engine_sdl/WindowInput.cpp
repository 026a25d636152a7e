#include "engine_sdl/WindowInput.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace engine_sdl {

using Kind = engine::InputEvent::Kind;

glm::vec2 ScreenMapping::ToEngine(float x, float y) const {
    const float sx = windowWidth > 0 ? float(outputWidth) / float(windowWidth) : 1.f;
    const float sy = windowHeight > 0 ? float(outputHeight) / float(windowHeight) : 1.f;
    return {x * sx, float(outputHeight) - y * sy};
}

std::vector<engine::InputEvent>& WindowInput::Back() {
    if (m_Frames.empty()) m_Frames.emplace_back();
    return m_Frames.back();
}

void WindowInput::Pointer(Kind kind, glm::vec2 at, int button) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = at;
    e.button = button;
    Add(e);
}

void WindowInput::Finger(Kind kind, int finger, glm::vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = at;
    e.fingerId = finger;
    e.fromMouse = true; // the pointer follows the mouse events, not this touch
    Add(e);
}

void WindowInput::Key(Kind kind, SDL_Keycode key) {
    std::string name;
    if (key == SDLK_KP_ENTER) {
        name = "return";
    } else {
        for (const char* c = SDL_GetKeyName(key); c && *c; ++c)
            name += char(std::tolower(static_cast<unsigned char>(*c)));
    }
    if (name.empty()) return;
    engine::InputEvent e;
    e.kind = kind;
    e.key = name;
    Add(e);
}

void WindowInput::Feed(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touch screens are not driven here
        m_Pointer = m_Mapping.ToEngine(float(e.motion.x), float(e.motion.y));
        Pointer(Kind::MouseMove, m_Pointer, 0);
        if (m_Held) Finger(Kind::TouchMove, 0, m_Pointer);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        m_Pointer = m_Mapping.ToEngine(float(e.button.x), float(e.button.y));
        const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                           : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                 : int(e.button.button) - 1;
        Pointer(down ? Kind::MouseDown : Kind::MouseUp, m_Pointer, button);
        if (button != 0 || down == m_Held) break;
        m_Held = down;
        Finger(down ? Kind::TouchDown : Kind::TouchUp, 0, m_Pointer);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (notches != 0) WheelPinch(notches);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.repeat) break;
        Key(e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, e.key.keysym.sym);
        break;
    case SDL_TEXTINPUT: {
        engine::InputEvent t;
        t.kind = Kind::Text;
        t.key = e.text.text;
        Add(t);
        break;
    }
    default:
        break;
    }
}

void WindowInput::FocusLost() {
    if (!m_Held) return;
    m_Held = false;
    engine::InputEvent cancel;
    cancel.kind = Kind::TouchCancel;
    cancel.fingerId = 0;
    cancel.fromMouse = true;
    Add(cancel);
    Pointer(Kind::MouseUp, m_Pointer, 0);
}

// A phone reports a pinch finger by finger: the first finger (the held mouse's touch,
// or a new one at the pointer), a frame later the second, then one frame in which the
// spacing grows or shrinks, then the second finger lifts and then the first. The camera
// rig takes the spacing at the second finger's arrival and zooms by the change; the first
// finger lifts where it went down, so the view does not move.
void WindowInput::WheelPinch(int notches) {
    engine::InputEvent wheel;
    wheel.kind = Kind::Wheel;
    wheel.wheel = float(notches);
    Add(wheel);
    const float change = kNotchPixels * float(std::abs(notches));
    const float spread = notches > 0 ? change : -change; // wheel away zooms in
    const float spacing = change + 100.f;
    const glm::vec2 first = m_Pointer;
    const glm::vec2 second = first + glm::vec2(spacing, 0.f);
    const glm::vec2 moved = second + glm::vec2(spread, 0.f);
    const bool own = !m_Held; // a held button already has its finger down
    if (own) {
        Finger(Kind::TouchDown, 0, first);
        m_Frames.emplace_back();
    }
    Finger(Kind::TouchDown, 1, second);
    m_Frames.emplace_back();
    Finger(Kind::TouchMove, 1, moved);
    m_Frames.emplace_back();
    Finger(Kind::TouchUp, 1, moved);
    if (own) {
        m_Frames.emplace_back();
        Finger(Kind::TouchUp, 0, first);
    }
}

void WindowInput::Poll(int64_t, std::vector<engine::InputEvent>& out) {
    if (m_Frames.empty()) return;
    auto& next = m_Frames.front();
    out.insert(out.end(), next.begin(), next.end());
    m_Frames.pop_front();
}

} // namespace engine_sdl
