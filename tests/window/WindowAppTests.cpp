// The window's application events on a game with a save: minimise and restore pause and
// resume, the close button quits once through the normal quit path and the save written
// on the way out is on disk.
#include "save/SaveGameFixture.h"

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/WindowInput.h"
#include "engine_sdl/WindowLoop.h"

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

struct AppRecorder : engine::ComponentT<AppRecorder> {
    void OnAppPause(bool paused) override { Calls().push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { Calls().push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    return e;
}

class WindowApp : public savetest::SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        ASSERT_TRUE(Load());
        std::string error;
        auto b = engine_sdl::SdlBackend::OpenSurface(540, 960, engine_sdl::FontFiles{}, error);
        ASSERT_TRUE(b) << error;
        backend = b.get();
        runtime->SetBackend(std::move(b));
        Calls().clear();
        engine::GameObject::Create("Recorder")->AddComponent<AppRecorder>();
        runtime->RunFrames(2, 1.f / 60.f);
    }

    engine_sdl::SdlBackend* backend = nullptr;
    engine_sdl::WindowInput input;
};

TEST_F(WindowApp, MinimiseRestoreAndCloseRunThePauseAndQuitPaths) {
    engine_sdl::WindowEvents events(*runtime, *backend, input);
    events.Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    events.Apply(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)); // reported twice, paused once
    EXPECT_TRUE(events.Minimised());
    events.Apply(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pause", "resume"}));

    Root().gameDay = 42; // changed after the pause's save: only the quit's save holds it
    SDL_Event close{};
    close.type = SDL_QUIT;
    events.Apply(close);
    events.Apply(close);
    EXPECT_TRUE(runtime->QuitRequested());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"pause", "resume", "quit"}));

    Restart(); // a new run of the game reads the file
    EXPECT_EQ(Root().gameDay, 42);
}

// A picture asked for while the game runs (a signal sets the wish) is the next frame drawn,
// once: the loop asks again only after the picture was kept.
TEST_F(WindowApp, APictureAskedForIsTheNextFrameDrawn) {
    engine_sdl::LoopOptions o;
    o.frames = 6;
    o.fixedStep = true;
    int asked = 0;
    std::vector<long> taken;
    const int64_t first = engine::Time::frame;
    o.shotWanted = [&] { return ++asked == 2 || asked == 3; };
    o.shotTaken = [&] {
        EXPECT_TRUE(backend->Captured());
        taken.push_back(long(engine::Time::frame - first));
    };
    EXPECT_EQ(engine_sdl::RunWindow(*runtime, *backend, input, o), 6);
    EXPECT_EQ(taken, (std::vector<long>{2, 3}));
    EXPECT_EQ(backend->CapturedWidth(), 540);
    EXPECT_FALSE(backend->CapturePending());
}

} // namespace
