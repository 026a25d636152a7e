/*
 * Runs the window frame by frame: queued SDL events are drained, the runtime advances one step,
 * then leftover frame time is slept away. Window events become pause, focus and size changes,
 * while device events go to the input source, which holds them until polled. Scripted taps enter
 * through the same SDL queue, so they take the path of real clicks.
 */
#include "engine_sdl/WindowLoop.h"

#include "engine/RenderList.h"

#include "engine/App.h"
#include "engine/DebugGui.h"
#include "engine/Time.h"

namespace engine_sdl {

bool DisplayPresent(std::string& driver) {
    driver.clear();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* name = SDL_GetCurrentVideoDriver();
    driver = name ? name : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        // Balances the start above, since SDL counts starts per subsystem. `driver` keeps the
        // rejected name here, but is empty after a failed start.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

void WindowEvents::Apply(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        engine::App::Quit();
        return;
    case SDL_KEYDOWN:
        // The developer view of names: F2 turns it on and off where the build allows it.
        if (m_NamesKey && e.key.keysym.sym == SDLK_F2 && !e.key.repeat) {
            engine::SetShowNames(!engine::ShowNames());
            return;
        }
        m_Input.Feed(e);
        return;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_Minimised) {
                m_Minimised = true;
                m_Runtime.NotifyPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            // SDL can send both RESTORED and SHOWN for one return, and SHOWN when a window first
            // appears; the flag pairs each resume with one pause.
            if (m_Minimised) {
                m_Minimised = false;
                m_Runtime.NotifyPause(false);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_Runtime.NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_Input.FocusLost();
            m_Runtime.NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            if (m_Backend.Window())
                m_Backend.SyncSize();
            else
                m_Backend.Resize(e.window.data1, e.window.data2);
            break;
        default:
            break;
        }
        // Pointer positions are scaled and flipped with this mapping, so it must follow a new size
        // before the next mouse event is fed.
        m_Input.SetMapping(m_Backend.Mapping());
        return;
    default:
        m_Input.Feed(e);
    }
}

namespace {
void PushTap(const LoopOptions::Tap& t, bool down) {
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = t.x;
    m.motion.y = t.y;
    SDL_PushEvent(&m);
    SDL_Event b{};
    b.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = t.x;
    b.button.y = t.y;
    SDL_PushEvent(&b);
}
} // namespace

long RunWindow(engine::Runtime& runtime, SdlBackend& backend, WindowInput& input, const LoopOptions& o) {
    WindowEvents events(runtime, backend, input);
    events.SetNamesKey(o.namesKey);
    input.SetMapping(backend.Mapping());
    // Developer overlays show only in a window.
    engine::DebugGui::SetEnabled(true);
    const double frequency = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    long frames = 0;
    bool shotPending = false;
    while (!runtime.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        // `frames` counts finished frames: a tap with frame 3 and release 5 is pressed while it is
        // 2 and let go while it is 4. Pushing before the poll delivers it in that same frame.
        for (const LoopOptions::Tap& t : o.taps)
            if (t.frame == frames + 1 || t.release == frames + 1) PushTap(t, t.frame == frames + 1);
        SDL_Event e;
        while (SDL_PollEvent(&e))
            events.Apply(e);
        if (runtime.QuitRequested()) break;
        // Measured from start to start, so the previous step and its wait both count.
        const float real = o.fixedStep ? o.step : float(double(start - last) / frequency);
        last = start;
        if (frames + 1 == o.captureFrame) backend.CaptureNextFrame();
        if (!shotPending && o.shotWanted && o.shotWanted()) {
            backend.CaptureNextFrame();
            shotPending = true;
        }
        runtime.Step(real);
        ++frames;
        // A minimised window draws nothing: the picture waits for the next frame drawn.
        if (shotPending && !backend.CapturePending()) {
            shotPending = false;
            if (o.shotTaken) o.shotTaken();
        }
        if (o.frames > 0 && frames >= o.frames) break;
        // The tolerance absorbs rounding in the summed steps: with a limit of 2.0, a time of
        // 1.9999995 already stops.
        if (o.seconds > 0.0 && double(engine::Time::time) + 1e-6 >= o.seconds) break;
        if (o.fixedStep) continue;
        const double budget = 1.0 / double(engine::Time::targetFps > 0 ? engine::Time::targetFps : 60);
        const double spent = double(SDL_GetPerformanceCounter() - start) / frequency;
        // The cast drops the fraction of a millisecond: at 60 fps with 10 ms spent, 6.67 ms are
        // left and 6 are requested.
        if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
    engine::DebugGui::SetEnabled(false);
    return frames;
}

} // namespace engine_sdl
