#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class IRenderBackend;
class Runtime;

// How the window's frame loop runs.
struct WindowRun {
    long frames = -1;       // stop after this many frames (-1: until closed)
    double seconds = -1.0;  // or after this much game time
    bool fixedStep = false; // steps of `step` instead of the measured frame time, no waiting
    float step = 1.f / 60.f;
    long captureFrame = -1;          // keep this frame's pixels and texts (1-based)
    std::function<bool()> isChinese; // whether labels take the Chinese face
    // Presses of the left button fed through the window's own events before a frame: a
    // scripted player for screenshot runs (window pixels, top-left origin).
    struct Tap {
        int x = 0, y = 0;
        long frame = 0;   // pressed before this frame (1-based)
        long release = 0; // released before this frame; a tap when it is the next
    };
    std::vector<Tap> taps;
    bool namesKey = false; // F2 shows the developer view of names
    // Pictures taken while the game runs at real time: asked before a frame, the frame
    // drawn next is kept, and `shotTaken` runs once it is (SaveCapture gives it).
    std::function<bool()> shotWanted;
    std::function<void()> shotTaken;
};

// The window back end as the program sees it. It is a module of its own, beside the
// program, opened only when a window is wanted: a headless run never maps the window
// libraries.
class IWindowModule {
public:
    virtual ~IWindowModule() = default;
    // Whether a real display is there (offscreen and dummy video drivers are none);
    // `driver` names the driver chosen.
    virtual bool DisplayPresent(std::string& driver) = 0;
    // Empty when the fonts the window draws with can be read, else which is missing.
    virtual std::string CheckFonts() = 0;
    // A window of the game's first size; null, with the reason, when none opens.
    virtual std::unique_ptr<IRenderBackend> OpenWindow(std::string& error) = 0;
    // The frame loop in the window opened, with its input; the number of frames run.
    virtual long Run(Runtime& runtime, const WindowRun& run) = 0;
    // The frame kept by captureFrame.
    virtual bool SaveCapture(const std::string& pngPath, std::string& error) = 0;
    virtual std::string CapturedTextsJson() = 0;
    virtual int CapturedWidth() = 0;
    virtual int CapturedHeight() = 0;
};

// The module's one entry point, by the C name it exports.
inline constexpr const char* kWindowModuleEntry = "AntcolonyWindowModule";
using WindowModuleEntry = IWindowModule* (*)();

// Opens the window module in the program's own folder (never one a search path names),
// once per process; null with the reason when it is not there or cannot be opened.
IWindowModule* OpenWindowModule(const std::string& fileName, std::string& error);

} // namespace engine
