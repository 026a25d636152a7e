#pragma once
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Runtime.h"
#include "engine/WindowModule.h"
#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/WindowInput.h"

namespace engine_sdl {

// Whether a real display is there. SDL falls back to its offscreen or dummy driver
// without one, so a successful start of the video system proves nothing; those drivers
// count as no display. `driver` names the one SDL chose. Video stays started when true.
bool DisplayPresent(std::string& driver);

// What the window's events do to the application: the close button quits through the
// normal quit path, minimise and restore pause and resume, focus is reported (and a held
// button's touch cancelled when it goes), a resize takes the new drawable size; input
// events go to the input source.
class WindowEvents {
public:
    WindowEvents(engine::Runtime& runtime, SdlBackend& backend, WindowInput& input)
        : m_Runtime(runtime), m_Backend(backend), m_Input(input) {}
    void Apply(const SDL_Event& e);
    bool Minimised() const { return m_Minimised; }
    // F2 toggles the names of scene objects on their shapes (a developer build's view).
    void SetNamesKey(bool on) { m_NamesKey = on; }

private:
    engine::Runtime& m_Runtime;
    SdlBackend& m_Backend;
    WindowInput& m_Input;
    bool m_Minimised = false;
    bool m_NamesKey = false;
};

struct LoopOptions {
    long frames = -1;       // stop after this many frames (-1: until closed)
    double seconds = -1.0;  // or after this much game time
    bool fixedStep = false; // steps of `step` instead of the measured frame time, no waiting
    float step = 1.f / 60.f;
    long captureFrame = -1; // keep this frame's pixels and texts (1-based)
    // Scripted presses of the left button (the program's own form of them).
    using Tap = engine::WindowRun::Tap;
    std::vector<Tap> taps;
    bool namesKey = false;            // F2 shows the developer view of names
    std::function<bool()> shotWanted; // asked before each frame: keep the next one drawn
    std::function<void()> shotTaken;  // once that frame is kept
};

// The window's frame loop: events, then one runtime step with the real frame time, then
// a wait for the rest of 1 / Time::targetFps. Returns the number of frames run.
long RunWindow(engine::Runtime& runtime, SdlBackend& backend, WindowInput& input, const LoopOptions& options);

} // namespace engine_sdl
