/*
 * Turns input events into a snapshot that stays fixed for a frame. Sample clears what lasts one
 * frame, polls the source, applies its events in order to a single shared store and rebuilds the
 * touch list; the getters read that store. A scripted source queues events by frame number and
 * hands them out when polled. The store has no lock, so sampling and reading belong on one thread.
 */
#include "engine/Input.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

// ---- scripted source ----

ScriptedInput& ScriptedInput::Add(int64_t frame, InputEvent event) {
    m_Events.emplace(frame, std::move(event));
    return *this;
}

namespace {
InputEvent Ev(InputEvent::Kind kind, glm::vec2 p = glm::vec2(0.f)) {
    InputEvent e;
    e.kind = kind;
    e.position = p;
    return e;
}
InputEvent TouchEv(InputEvent::Kind kind, glm::vec2 p, int finger) {
    InputEvent e = Ev(kind, p);
    e.fingerId = finger;
    return e;
}
InputEvent KeyEv(InputEvent::Kind kind, const std::string& key) {
    InputEvent e = Ev(kind);
    e.key = key;
    return e;
}
} // namespace

ScriptedInput& ScriptedInput::Press(int64_t frame, glm::vec2 p, int finger) {
    return Add(frame, TouchEv(InputEvent::Kind::TouchDown, p, finger));
}
ScriptedInput& ScriptedInput::Move(int64_t frame, glm::vec2 p, int finger) {
    return Add(frame, TouchEv(InputEvent::Kind::TouchMove, p, finger));
}
ScriptedInput& ScriptedInput::Release(int64_t frame, glm::vec2 p, int finger) {
    return Add(frame, TouchEv(InputEvent::Kind::TouchUp, p, finger));
}
ScriptedInput& ScriptedInput::Cancel(int64_t frame, int finger) {
    return Add(frame, TouchEv(InputEvent::Kind::TouchCancel, glm::vec2(0.f), finger));
}
ScriptedInput& ScriptedInput::Tap(int64_t frame, glm::vec2 p, int heldFrames) {
    Press(frame, p);
    return Release(frame + heldFrames, p);
}
// Drag(10, (0,0), (100,0), 4) presses at frame 10, moves to x 25, 50, 75 and 100 at frames 11 to
// 14, and releases at 14. Fewer than one frame counts as one, which also keeps the division below
// from a zero.
ScriptedInput& ScriptedInput::Drag(int64_t frame, glm::vec2 from, glm::vec2 to, int frames, int finger) {
    frames = std::max(frames, 1);
    Press(frame, from, finger);
    for (int i = 1; i <= frames; ++i) {
        glm::vec2 p = from + (to - from) * (float(i) / float(frames));
        Move(frame + i, p, finger);
    }
    return Release(frame + frames, to, finger);
}
// Finger 0 is on the left and finger 1 on the right of the centre, at the same height. Around x
// 300, spacing 100 to 200 in 2 frames puts them at 250 and 350, then 225 and 375, then 200 and
// 400.
ScriptedInput& ScriptedInput::Pinch(int64_t frame, glm::vec2 centre, float fromSpacing, float toSpacing,
                                    int frames) {
    frames = std::max(frames, 1);
    auto at = [&](float spacing, int finger) {
        return centre + glm::vec2(finger == 0 ? -spacing * 0.5f : spacing * 0.5f, 0.f);
    };
    Press(frame, at(fromSpacing, 0), 0);
    Press(frame, at(fromSpacing, 1), 1);
    for (int i = 1; i <= frames; ++i) {
        float s = fromSpacing + (toSpacing - fromSpacing) * (float(i) / float(frames));
        Move(frame + i, at(s, 0), 0);
        Move(frame + i, at(s, 1), 1);
    }
    Release(frame + frames, at(toSpacing, 0), 0);
    return Release(frame + frames, at(toSpacing, 1), 1);
}
ScriptedInput& ScriptedInput::MouseDown(int64_t frame, glm::vec2 p, int button) {
    InputEvent e = Ev(InputEvent::Kind::MouseDown, p);
    e.button = button;
    return Add(frame, e);
}
ScriptedInput& ScriptedInput::MouseMove(int64_t frame, glm::vec2 p) {
    return Add(frame, Ev(InputEvent::Kind::MouseMove, p));
}
ScriptedInput& ScriptedInput::MouseUp(int64_t frame, glm::vec2 p, int button) {
    InputEvent e = Ev(InputEvent::Kind::MouseUp, p);
    e.button = button;
    return Add(frame, e);
}
namespace {
InputEvent MouseTouch(InputEvent::Kind kind, glm::vec2 p) {
    InputEvent e = TouchEv(kind, p, 0);
    // Marks the touch so that Apply leaves the pointer alone: the mouse events sent beside it
    // already drive that.
    e.fromMouse = true;
    return e;
}
} // namespace
ScriptedInput& ScriptedInput::LeftDown(int64_t frame, glm::vec2 p) {
    MouseMove(frame, p);
    MouseDown(frame, p);
    return Add(frame, MouseTouch(InputEvent::Kind::TouchDown, p));
}
ScriptedInput& ScriptedInput::LeftMove(int64_t frame, glm::vec2 p, bool held) {
    MouseMove(frame, p);
    // Without the button held this is a hover: the pointer moves but no touch does.
    return held ? Add(frame, MouseTouch(InputEvent::Kind::TouchMove, p)) : *this;
}
ScriptedInput& ScriptedInput::LeftUp(int64_t frame, glm::vec2 p) {
    MouseMove(frame, p);
    MouseUp(frame, p);
    return Add(frame, MouseTouch(InputEvent::Kind::TouchUp, p));
}
ScriptedInput& ScriptedInput::KeyDown(int64_t frame, const std::string& key) {
    return Add(frame, KeyEv(InputEvent::Kind::KeyDown, key));
}
ScriptedInput& ScriptedInput::KeyUp(int64_t frame, const std::string& key) {
    return Add(frame, KeyEv(InputEvent::Kind::KeyUp, key));
}
ScriptedInput& ScriptedInput::Wheel(int64_t frame, float delta) {
    InputEvent e = Ev(InputEvent::Kind::Wheel);
    e.wheel = delta;
    return Add(frame, e);
}
ScriptedInput& ScriptedInput::Type(int64_t frame, const std::string& text) {
    // Typed text travels in the event's key field, where Apply picks it up.
    return Add(frame, KeyEv(InputEvent::Kind::Text, text));
}

void ScriptedInput::Poll(int64_t frame, std::vector<InputEvent>& out) {
    // Events scripted for frames already gone are applied now rather than lost.
    auto end = m_Events.upper_bound(frame);
    for (auto it = m_Events.begin(); it != end; ++it)
        out.push_back(it->second);
    // Erased so that nothing is delivered twice. With events at frames 3, 5 and 9, Poll(6) appends
    // the first two and leaves the third.
    m_Events.erase(m_Events.begin(), end);
}

// ---- sampled state ----

namespace {
// A touch with the notes needed to show its phases one frame at a time. Pressed and lifted both in
// frame 5, it reads Began in 5, Ended in 6, and is gone in 7.
struct TouchRecord {
    Touch touch;
    bool beganThisFrame = false;
    bool endNextFrame = false; // lifted in the frame it began
    TouchPhase pendingEnd = TouchPhase::Ended;
};

struct InputState {
    std::unique_ptr<IInputSource> source;
    glm::vec2 pointer{0.f};
    glm::vec2 pointerDelta{0.f};
    bool pressed = false, released = false, held = false, hasPointer = false, fromTouch = false;
    // The finger that drives the pointer, or -1 for none.
    int primaryFinger = -1;
    std::vector<TouchRecord> records;
    std::vector<Touch> touches;
    std::set<int> ignoredFingers; // fingers dropped while multi-touch is off
    std::set<std::string> keysHeld, keysPressed, keysReleased;
    float wheel = 0.f;
    std::string typed;
    std::vector<InputEvent> events;
};
InputState& InputStore() {
    static InputState s;
    return s;
}

// The pointer is good until a record is added or removed, since the records sit in a vector.
TouchRecord* FindTouch(int finger) {
    for (auto& r : InputStore().records)
        if (r.touch.fingerId == finger) return &r;
    return nullptr;
}
bool Finished(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

void BeginFrame() {
    auto& s = InputStore();
    // A finished touch has been readable for one frame by now, so it goes; a postponed end still
    // has its frame to come.
    std::erase_if(s.records, [](const TouchRecord& r) { return Finished(r.touch.phase) && !r.endNextFrame; });
    for (auto& r : s.records) {
        r.touch.delta = glm::vec2(0.f);
        if (r.endNextFrame) {
            r.endNextFrame = false;
            r.touch.phase = r.pendingEnd;
        } else {
            r.touch.phase = TouchPhase::Stationary;
        }
        r.beganThisFrame = false;
    }
    // These are one-frame edges. The held flag, the held keys and the pointer's place carry over.
    s.pressed = s.released = false;
    s.keysPressed.clear();
    s.keysReleased.clear();
    s.wheel = 0.f;
    s.typed.clear();
}

void PointerDown(glm::vec2 p) {
    auto& s = InputStore();
    s.pointer = p;
    s.pressed = true;
    s.held = true;
    s.hasPointer = true;
}
// The pressed edge is left set, so a click shorter than a frame shows as pressed and released with
// held false.
void PointerUp(glm::vec2 p) {
    auto& s = InputStore();
    s.pointer = p;
    s.released = true;
    s.held = false;
}

void Apply(const InputEvent& e) {
    auto& s = InputStore();
    using K = InputEvent::Kind;
    switch (e.kind) {
    case K::MouseDown:
        s.pointer = e.position;
        s.hasPointer = true;
        s.fromTouch = false;
        // Other buttons move the pointer but do not press it.
        if (e.button == 0) PointerDown(e.position);
        break;
    case K::MouseMove:
        s.pointer = e.position;
        s.hasPointer = true;
        s.fromTouch = false;
        break;
    case K::MouseUp:
        s.pointer = e.position;
        if (e.button == 0) PointerUp(e.position);
        break;
    case K::TouchDown: {
        if (FindTouch(e.fingerId)) {
            Log::Warn("input: finger " + std::to_string(e.fingerId) + " pressed twice; second press ignored");
            break;
        }
        bool othersDown = false;
        for (auto& r : s.records)
            othersDown |= !Finished(r.touch.phase) || r.endNextFrame;
        // The extra finger gets no record, so its later moves and its lift find nothing. It stays
        // out even after the first finger lifts, until it is pressed anew.
        if (!Input::multiTouch && othersDown) {
            s.ignoredFingers.insert(e.fingerId);
            break;
        }
        s.ignoredFingers.erase(e.fingerId);
        TouchRecord r;
        r.touch.fingerId = e.fingerId;
        r.touch.position = e.position;
        r.touch.phase = TouchPhase::Began;
        r.beganThisFrame = true;
        s.records.push_back(r);
        // The first real touch takes the pointer. When it lifts, a finger already down is not
        // promoted; the next press takes the role.
        if (s.primaryFinger < 0 && !e.fromMouse) {
            s.primaryFinger = e.fingerId;
            s.fromTouch = true;
            PointerDown(e.position);
        }
        break;
    }
    case K::TouchMove: {
        TouchRecord* r = FindTouch(e.fingerId);
        if (!r || Finished(r->touch.phase) || r->endNextFrame) break;
        // Summed, so moves from 10 to 14 to 20 within a frame give a delta of 10.
        r->touch.delta += e.position - r->touch.position;
        r->touch.position = e.position;
        // A touch that moves in the frame it began keeps Began, or readers would miss its start.
        if (!r->beganThisFrame) r->touch.phase = TouchPhase::Moved;
        if (e.fingerId == s.primaryFinger && !e.fromMouse) s.pointer = e.position;
        break;
    }
    case K::TouchUp:
    case K::TouchCancel: {
        TouchRecord* r = FindTouch(e.fingerId);
        s.ignoredFingers.erase(e.fingerId);
        if (!r || Finished(r->touch.phase) || r->endNextFrame) break;
        TouchPhase end = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        // A cancel's own position is not used; the touch ends where it last was.
        glm::vec2 at = e.kind == K::TouchUp ? e.position : r->touch.position;
        r->touch.delta += at - r->touch.position;
        r->touch.position = at;
        if (r->beganThisFrame) {
            r->endNextFrame = true;
            r->pendingEnd = end;
        } else {
            r->touch.phase = end;
        }
        // The pointer is released at once even when the touch's end is postponed, so for a tap
        // within one frame ReleasedThisFrame comes a frame before Ended.
        if (e.fingerId == s.primaryFinger && !e.fromMouse) {
            s.primaryFinger = -1;
            PointerUp(at);
        }
        break;
    }
    case K::KeyDown:
        // Repeated downs of a held key insert nothing, so a key counts as pressed once until it is
        // let go.
        if (s.keysHeld.insert(e.key).second) s.keysPressed.insert(e.key);
        break;
    case K::KeyUp:
        if (s.keysHeld.erase(e.key)) s.keysReleased.insert(e.key);
        break;
    case K::Wheel:
        // Added up, as is typed text below, because several such events can arrive in one frame.
        s.wheel += e.wheel;
        break;
    case K::Text:
        s.typed += e.key;
        break;
    }
}
} // namespace

void Input::Sample(int64_t frame) {
    auto& s = InputStore();
    // Kept from before the events, so the delta is the net movement of the whole frame.
    glm::vec2 before = s.pointer;
    BeginFrame();
    s.events.clear();
    // Without a source the frame still advances: edges clear and touches turn stationary or end.
    if (s.source) s.source->Poll(frame, s.events);
    for (auto& e : s.events)
        Apply(e);
    s.pointerDelta = s.pointer - before;
    s.touches.clear();
    for (auto& r : s.records)
        s.touches.push_back(r.touch);
}

void Input::Reset() {
    // This drops the source too, so a reference got from Script or a pointer from Source is no
    // longer valid.
    InputStore() = InputState{};
    multiTouch = true;
}

glm::vec2 Input::PointerPosition() {
    return InputStore().pointer;
}
glm::vec2 Input::PointerDelta() {
    return InputStore().pointerDelta;
}
bool Input::PressedThisFrame() {
    return InputStore().pressed;
}
bool Input::ReleasedThisFrame() {
    return InputStore().released;
}
bool Input::Held() {
    return InputStore().held;
}
bool Input::HasPointer() {
    return InputStore().hasPointer;
}
bool Input::PointerIsTouch() {
    return InputStore().fromTouch;
}
int Input::TouchCount() {
    return int(InputStore().touches.size());
}
// The index is a place in this frame's list, not a finger id, and a finger's place can shift when
// an earlier touch goes. Out of range gives a default Touch.
Touch Input::GetTouch(int index) {
    auto& t = InputStore().touches;
    if (index < 0 || index >= int(t.size())) return Touch{};
    return t[size_t(index)];
}
const std::vector<Touch>& Input::Touches() {
    return InputStore().touches;
}
bool Input::KeyHeld(const std::string& key) {
    return InputStore().keysHeld.count(key) != 0;
}
bool Input::KeyPressed(const std::string& key) {
    return InputStore().keysPressed.count(key) != 0;
}
bool Input::KeyReleased(const std::string& key) {
    return InputStore().keysReleased.count(key) != 0;
}

// Opposite keys cancel out, and two keys for the same direction count once, so the result is -1, 0
// or 1; an unknown name gives 0.
float Input::Axis(const std::string& name) {
    auto held = [](std::initializer_list<const char*> keys) {
        for (auto* k : keys)
            if (KeyHeld(k)) return true;
        return false;
    };
    float v = 0.f;
    if (name == "Horizontal") {
        v += held({"right", "d"}) ? 1.f : 0.f;
        v -= held({"left", "a"}) ? 1.f : 0.f;
    } else if (name == "Vertical") {
        v += held({"up", "w"}) ? 1.f : 0.f;
        v -= held({"down", "s"}) ? 1.f : 0.f;
    }
    return v;
}

namespace {
const char* ButtonKey(const std::string& name) {
    if (name == "Jump") return "space";
    if (name == "Submit") return "return";
    if (name == "Cancel") return "escape";
    return nullptr;
}
} // namespace

bool Input::ButtonPressed(const std::string& name) {
    const char* k = ButtonKey(name);
    // The null test must come first: a std::string can't be built from a null pointer.
    return k && KeyPressed(k);
}
bool Input::ButtonHeld(const std::string& name) {
    const char* k = ButtonKey(name);
    return k && KeyHeld(k);
}
float Input::Wheel() {
    return InputStore().wheel;
}
const std::string& Input::TypedText() {
    return InputStore().typed;
}

void Input::SetSource(std::unique_ptr<IInputSource> source) {
    // The source held before is destroyed, while the sampled state stays as it was.
    InputStore().source = std::move(source);
}
IInputSource* Input::Source() {
    return InputStore().source.get();
}
ScriptedInput& Input::Script() {
    auto script = std::make_unique<ScriptedInput>();
    // Taken before ownership moves to the store; good until the source is replaced or Reset is
    // called.
    auto& ref = *script;
    SetSource(std::move(script));
    return ref;
}

} // namespace engine
