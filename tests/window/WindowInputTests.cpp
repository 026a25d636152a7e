// SDL events through the window's input step: the camera rig's zoom and drag, clicks,
// keys and text, and the window's application events.
#include "shell/camera/CameraTestSupport.h"

#include <SDL.h>

#include "engine_sdl/WindowInput.h"

namespace {

// Hand-made SDL events are fed to a WindowInput installed as the engine's input source, and the
// tests read the outcome from the camera rig and engine::Input. An event has no effect to check
// until a Step runs a frame, so tests feed first, step, then look. The mouse drag is also replayed
// as a scripted touch, and the two paths are compared frame by frame.
SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// Carries no pointer position, so a test relies on the last Motion fed. Positive notches zoom in,
// negative ones out.
SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// The rig on a 1080 x 1920 screen under free control, fed by the window's input step.
class WindowRig : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        auto source = std::make_unique<engine_sdl::WindowInput>();
        // Taken before the move below, which empties source. The engine's input owns the object
        // from then on, so this pointer must not be deleted here.
        window = source.get();
        window->SetMapping({1080, 1920, 1080, 1920});
        engine::Input::SetSource(std::move(source));
        window->Feed(Motion(540, 960));
        Frame(1, 1.f / 60.f);
    }
    void Step(int n = 1) { Frame(n, 1.f / 60.f); }
    engine_sdl::WindowInput* window = nullptr;
};

TEST_F(WindowRig, AWheelNotchPinchesTheZoomAndLeavesTheRigInPlace) {
    ASSERT_FLOAT_EQ(viewCamera->fov, 20.f);
    struct Case {
        int notches;
        float zoom;
    };
    // 120 pixels of spread at 1/60 s: 120 x 2 x 1/60 x 0.5 = 2.
    for (Case c : {Case{1, 18.f}, Case{-1, 22.f}}) {
        // Each case needs a new rig: going on from the first case's 18, one notch out would give
        // 20, not 22.
        Build({0, 0, -18});
        Step();
        const glm::vec3 before = Pos();
        window->Feed(Wheel(c.notches));
        Step(30);
        EXPECT_FLOAT_EQ(viewCamera->fov, c.zoom) << c.notches;
        EXPECT_FLOAT_EQ(rigCamera->orthoSize, c.zoom) << c.notches;
        EXPECT_EQ(Pos(), before) << c.notches;
        EXPECT_EQ(engine::Input::TouchCount(), 0);
    }
}

TEST_F(WindowRig, SevenNotchesInKeepThePinchAndBounceTheRigCameraBack) {
    // Seven notches at 2 each take the zoom from 20 to 6. The view camera stays there, while the
    // rig camera ends at 7.
    window->Feed(Wheel(7));
    Step(5);
    EXPECT_FLOAT_EQ(viewCamera->fov, 6.f);
    Step(60); // 0.3 s + 0.25 s of bounce on unscaled time
    EXPECT_FLOAT_EQ(viewCamera->fov, 6.f);
    EXPECT_FLOAT_EQ(rigCamera->orthoSize, 7.f);
    EXPECT_FALSE(rig->isScaleTween);
}

TEST_F(WindowRig, AMouseDragMovesTheRigAsTheSameTouchDragDoes) {
    const glm::vec2 from{300, 960}, to{780, 1200};
    const int frames = 6;
    std::vector<glm::vec3> byMouse, byTouch;
    // The mouse, in window pixels (y down).
    window->Feed(Button(SDL_MOUSEBUTTONDOWN, int(from.x), int(1920 - from.y)));
    // Sample 0 is the press frame and sample i the frame that sees motion i. The 20 extra frames
    // also compare how the rig behaves after the release.
    for (int i = 0; i <= frames + 20; ++i) {
        Step();
        byMouse.push_back(Pos());
        if (i < frames) {
            glm::vec2 p = from + (to - from) * (float(i + 1) / float(frames));
            window->Feed(Motion(int(p.x), int(1920 - p.y)));
            // Fed together with the last motion so both land in sample 6, as Move and Release
            // share frame f + 6 in the script.
            if (i + 1 == frames) window->Feed(Button(SDL_MOUSEBUTTONUP, int(p.x), int(1920 - p.y)));
        }
    }
    // The same finger through the scripted source, with the pointer where the mouse was.
    Build({0, 0, -18});
    auto& script = engine::Input::Script();
    const int64_t f = Next() + 1;
    script.MouseMove(f - 1, from).Press(f, from);
    for (int i = 1; i <= frames; ++i) {
        glm::vec2 p = from + (to - from) * (float(i) / float(frames));
        script.MouseMove(f + i, p).Move(f + i, p);
    }
    script.Release(f + frames, to);
    // Uses up frame f - 1, which only places the pointer, so the first recorded touch sample is
    // the press frame too.
    Step();
    for (int i = 0; i <= frames + 20; ++i) {
        Step();
        byTouch.push_back(Pos());
    }
    ASSERT_EQ(byMouse.size(), byTouch.size());
    for (size_t i = 0; i < byMouse.size(); ++i)
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(byMouse[i][a], byTouch[i][a], 1e-5f) << "frame " << i << " axis " << a;
    // Two rigs that never moved would also match, so the drag must have shifted this one.
    EXPECT_NE(byMouse.back(), glm::vec3(0, 0, -18));
}

TEST_F(WindowRig, KeysDriveTheAxesAndJump) {
    struct Case {
        SDL_Keycode key;
        const char* axis;
        float value;
    };
    for (Case c :
         {Case{SDLK_LEFT, "Horizontal", -1}, Case{SDLK_a, "Horizontal", -1},
          Case{SDLK_RIGHT, "Horizontal", 1}, Case{SDLK_d, "Horizontal", 1}, Case{SDLK_UP, "Vertical", 1},
          Case{SDLK_w, "Vertical", 1}, Case{SDLK_DOWN, "Vertical", -1}, Case{SDLK_s, "Vertical", -1}}) {
        window->Feed(KeyEvent(SDL_KEYDOWN, c.key));
        Step();
        EXPECT_EQ(engine::Input::Axis(c.axis), c.value) << SDL_GetKeyName(c.key);
        // Released before the next case, or a key still held would add to the next key's axis.
        window->Feed(KeyEvent(SDL_KEYUP, c.key));
        Step();
        EXPECT_EQ(engine::Input::Axis(c.axis), 0.f);
    }
    window->Feed(KeyEvent(SDL_KEYDOWN, SDLK_SPACE));
    Step();
    EXPECT_TRUE(engine::Input::ButtonPressed("Jump"));
    // No key-up was fed: the press counts for one frame even though the key stays down.
    Step();
    EXPECT_FALSE(engine::Input::ButtonPressed("Jump"));
}

TEST_F(WindowRig, LosingFocusWithTheButtonHeldCancelsTheTouch) {
    window->Feed(Button(SDL_MOUSEBUTTONDOWN, 540, 960));
    Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    // No button-up arrives, so the touch has to be ended here. It is still listed for one more
    // frame, as Canceled, which lets readers see it end.
    window->FocusLost();
    Step();
    ASSERT_EQ(engine::Input::TouchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(engine::Input::Held());
}

} // namespace
