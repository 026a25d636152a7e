#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/RenderBackend.h"
#include "engine/RenderList.h"
#include "engine_sdl/TextPainter.h"
#include "engine_sdl/WindowInput.h"

namespace engine_sdl {

struct WindowOptions {
    int width = 540, height = 960; // portrait, resizable
    std::string title = "antcolony";
};

// Draws the engine's render list with SDL2: into a window, or into a software surface
// that needs no video driver (tests and benches). Polygons are triangle fans, lines
// quads per segment, texts go through the text painter. File textures are read once
// (a missing or unreadable one becomes the magenta marker, logged once per file); camera
// targets are SDL target textures that raw images show.
class SdlBackend : public engine::IRenderBackend {
public:
    // Needs a display; on failure the error says why and nothing is left open.
    static std::unique_ptr<SdlBackend> OpenWindow(const WindowOptions& options, const FontFiles& fonts,
                                                  std::string& error);
    static std::unique_ptr<SdlBackend> OpenSurface(int width, int height, const FontFiles& fonts,
                                                   std::string& error);
    ~SdlBackend() override;

    std::string Name() const override { return m_Window ? "sdl window" : "sdl surface"; }
    void BeginFrame() override;
    void Draw(const engine::DrawList& list) override;
    void EndFrame() override;
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void Resize(int width, int height) override;
    int FramesDrawn() const override { return m_Frames; }

    SDL_Window* Window() const { return m_Window; }
    SDL_Renderer* Renderer() const { return m_Renderer; }
    // Takes the window's current window and drawable sizes.
    void SyncSize();
    const ScreenMapping& Mapping() const { return m_Mapping; }
    void SetChinese(std::function<bool()> isChinese) { m_IsChinese = std::move(isChinese); }

    // Keeps the next frame's pixels (read back before it is presented) and text runs.
    void CaptureNextFrame() { m_Capture = true; }
    bool Captured() const { return m_Captured; }
    bool CapturePending() const { return m_Capture; }
    // RGBA bytes, top row first.
    const std::vector<uint8_t>& CapturedPixels() const { return m_Pixels; }
    const std::vector<DrawnText>& CapturedTexts() const { return m_CapturedTexts; }
    int CapturedWidth() const { return m_CaptureW; }
    int CapturedHeight() const { return m_CaptureH; }
    bool SaveCapture(const std::string& pngPath, std::string& error) const;
    // The text runs as JSON: string, rect [x, y, w, h] (top-left origin) and colour.
    std::string CapturedTextsJson() const;

    static constexpr SDL_Color kClear{24, 22, 28, 255};
    const engine::RenderList& LastList() const { return m_List; }
    size_t CachedTextPieces() const { return m_Text.CachedPieces(); }
    size_t CachedTextLayouts() const { return m_Text.CachedLayouts(); }

private:
    SdlBackend() = default;
    bool Init(const FontFiles& fonts, std::string& error);
    struct Tex {
        SDL_Texture* texture = nullptr;
        SDL_Texture* gray = nullptr;
        SDL_Surface* surface = nullptr; // kept for the grey copy
        int w = 0, h = 0;
    };
    Tex* TextureFor(const engine::Texture* t, bool gray);
    Tex* Stock();
    void Execute();
    void SetClip(const glm::vec4& clip);
    void ResetClip();
    void FillPolygon(const engine::DrawCmd& c);
    void StrokeLine(const engine::DrawCmd& c);
    void FillTriangles(const engine::DrawCmd& c);
    void Capture();

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;
    int m_Width = 0, m_Height = 0;
    int m_Frames = 0;
    float m_TargetWidth = 0.f, m_TargetHeight = 0.f;
    glm::vec4 m_Clip{0.f, 0.f, -1.f, -1.f}; // the clip set on the renderer (engine pixels)
    SDL_Rect m_Visible{0, 0, 0, 0};         // the part of the target that clip leaves, top-left origin
    ScreenMapping m_Mapping;
    TextPainter m_Text;
    std::function<bool()> m_IsChinese;
    engine::RenderList m_List;
    std::vector<SDL_Vertex> m_Vertices;
    std::vector<int> m_Indices;
    std::map<std::string, Tex> m_Files;   // by asset name
    std::map<std::string, Tex> m_Targets; // by render texture name
    Tex m_Stock;
    std::set<std::string> m_Reported;
    bool m_Capture = false, m_Captured = false;
    bool m_Recording = false;
    std::vector<uint8_t> m_Pixels;
    std::vector<DrawnText> m_Texts, m_CapturedTexts;
    int m_CaptureW = 0, m_CaptureH = 0;
};

} // namespace engine_sdl
