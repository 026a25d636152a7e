// The window back end as the module the program opens when it wants a window.
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/WindowModule.h"
#include "engine_sdl/SdlBackend.h"
#include "engine_sdl/WindowInput.h"
#include "engine_sdl/WindowLoop.h"

namespace engine_sdl {
namespace {

// Adapts the window back end to the module interface. OpenWindow must succeed before Run or
// SaveCapture can do anything; until then Run returns 0 frames and the capture getters give empty
// results.
class WindowModule : public engine::IWindowModule {
public:
    bool DisplayPresent(std::string& driver) override { return engine_sdl::DisplayPresent(driver); }
    std::string CheckFonts() override { return m_Fonts.Check(); }
    std::unique_ptr<engine::IRenderBackend> OpenWindow(std::string& error) override {
        std::unique_ptr<SdlBackend> window = SdlBackend::OpenWindow({}, m_Fonts, error);
        // Taken before ownership leaves with the return value. The later calls go through this
        // plain pointer, so the back end must outlive them; a failed opening leaves it null.
        m_Window = window.get();
        return window;
    }
    long Run(engine::Runtime& runtime, const engine::WindowRun& run) override {
        if (!m_Window) return 0;
        auto input = std::make_unique<WindowInput>();
        // The loop feeds events through this pointer after ownership has moved to engine::Input,
        // so the source must stay installed until RunWindow returns.
        WindowInput* in = input.get();
        engine::Input::SetSource(std::move(input));
        if (run.isChinese) m_Window->SetChinese(run.isChinese);
        LoopOptions loop;
        loop.frames = run.frames;
        loop.seconds = run.seconds;
        loop.fixedStep = run.fixedStep;
        loop.step = run.step;
        loop.captureFrame = run.captureFrame;
        loop.taps = run.taps;
        loop.namesKey = run.namesKey;
        loop.shotWanted = run.shotWanted;
        loop.shotTaken = run.shotTaken;
        return RunWindow(runtime, *m_Window, *in, loop);
    }
    bool SaveCapture(const std::string& pngPath, std::string& error) override {
        if (!m_Window) {
            error = "no window was opened";
            return false;
        }
        return m_Window->SaveCapture(pngPath, error);
    }
    // Without a window this is still valid JSON, an empty array.
    std::string CapturedTextsJson() override { return m_Window ? m_Window->CapturedTextsJson() : "[]"; }
    int CapturedWidth() override { return m_Window ? m_Window->CapturedWidth() : 0; }
    int CapturedHeight() override { return m_Window ? m_Window->CapturedHeight() : 0; }

private:
    FontFiles m_Fonts;
    SdlBackend* m_Window = nullptr; // owned by the runtime it was handed to
};

} // namespace
} // namespace engine_sdl

// C linkage keeps the symbol name unmangled and default visibility exports it, so it can be looked
// up by name. The static is built on the first call and shared by every caller, who must not
// delete it.
extern "C" __attribute__((visibility("default"))) engine::IWindowModule* AntcolonyWindowModule() {
    static engine_sdl::WindowModule module;
    return &module;
}
