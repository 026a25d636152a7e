#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    TouchPhase phase = TouchPhase::Began;
};

// One raw device event, in the order the device produced it.
struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseMove,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        KeyDown,
        KeyUp,
        Wheel,
        Text,
    };
    Kind kind = Kind::MouseMove;
    glm::vec2 position{0.f};
    int button = 0;   // mouse button (0 = primary)
    int fingerId = 0; // touches
    // A touch that a window source derives from the mouse: it must not move the
    // primary pointer a second time.
    bool fromMouse = false;
    std::string key; // key name ("space", "left", "a", "return", "backspace") or typed text
    float wheel = 0.f;
};

// Where device events come from: a script in tests, the window later.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Appends the events that belong to the given frame, in device order.
    virtual void Poll(int64_t frame, std::vector<InputEvent>& out) = 0;
};

// Scripted device for tests: each event is applied in the input phase of the frame it
// names (Time::frame). Press/Move/Release act as a finger on a phone (the touch also
// drives the primary pointer when it is the first one down).
class ScriptedInput : public IInputSource {
public:
    ScriptedInput& Press(int64_t frame, glm::vec2 point, int finger = 0);
    ScriptedInput& Move(int64_t frame, glm::vec2 point, int finger = 0);
    ScriptedInput& Release(int64_t frame, glm::vec2 point, int finger = 0);
    ScriptedInput& Cancel(int64_t frame, int finger = 0);
    // Press at frame, release at frame + heldFrames at the same point (0 = same frame).
    ScriptedInput& Tap(int64_t frame, glm::vec2 point, int heldFrames = 1);
    // Press at from, move in equal steps over frames, release at to in the last frame.
    ScriptedInput& Drag(int64_t frame, glm::vec2 from, glm::vec2 to, int frames, int finger = 0);
    // Two fingers (0 and 1) placed horizontally about centre, from one spacing to
    // another over frames; both lift in the last frame.
    ScriptedInput& Pinch(int64_t frame, glm::vec2 centre, float fromSpacing, float toSpacing, int frames);
    ScriptedInput& MouseDown(int64_t frame, glm::vec2 point, int button = 0);
    ScriptedInput& MouseMove(int64_t frame, glm::vec2 point);
    ScriptedInput& MouseUp(int64_t frame, glm::vec2 point, int button = 0);
    // The left mouse button as the window reports it: the mouse event and the finger the
    // mouse plays (which leaves the pointer to the mouse events).
    ScriptedInput& LeftDown(int64_t frame, glm::vec2 point);
    ScriptedInput& LeftMove(int64_t frame, glm::vec2 point, bool held);
    ScriptedInput& LeftUp(int64_t frame, glm::vec2 point);
    ScriptedInput& KeyDown(int64_t frame, const std::string& key);
    ScriptedInput& KeyUp(int64_t frame, const std::string& key);
    ScriptedInput& Wheel(int64_t frame, float delta);
    ScriptedInput& Type(int64_t frame, const std::string& text);
    ScriptedInput& Add(int64_t frame, InputEvent event);

    void Poll(int64_t frame, std::vector<InputEvent>& out) override;
    size_t Pending() const { return m_Events.size(); }

private:
    std::multimap<int64_t, InputEvent> m_Events; // frame -> events, insertion order kept
};

// This frame's pointer, touch and key state, sampled once in the input phase.
// Rules: a press and a release in the same frame both report; a touch reports Began in
// its first frame even if it moved (and one that also lifted in that frame reports
// Ended in the next); Ended/Canceled shows in the frame of release and the touch is
// gone the frame after; positions are updated before the press flags are read.
class Input {
public:
    static glm::vec2 PointerPosition();
    static glm::vec2 PointerDelta();
    static bool PressedThisFrame();
    static bool ReleasedThisFrame();
    static bool Held();
    // The primary pointer has ever been placed (a mouse seen or a finger down).
    static bool HasPointer();
    // The primary pointer is a finger (it has no hover once lifted).
    static bool PointerIsTouch();

    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static inline bool multiTouch = true;

    static bool KeyHeld(const std::string& key);
    static bool KeyPressed(const std::string& key);  // went down this frame
    static bool KeyReleased(const std::string& key); // went up this frame
    // "Horizontal": left/a = -1, right/d = +1; "Vertical": down/s = -1, up/w = +1.
    static float Axis(const std::string& name);
    // Virtual buttons: "Jump" is the space key.
    static bool ButtonPressed(const std::string& name);
    static bool ButtonHeld(const std::string& name);
    static float Wheel();
    static const std::string& TypedText();

    static void SetSource(std::unique_ptr<IInputSource> source);
    static IInputSource* Source();
    // Convenience for tests: installs a fresh scripted source and returns it.
    static ScriptedInput& Script();

    // Runs in the input phase.
    static void Sample(int64_t frame);
    static void Reset();
};

} // namespace engine
