#pragma once
#include <string>
#include <vector>

#include "engine/RenderList.h"

namespace engine {

struct DrawList;

// What draws a frame. The null back end draws nothing; a window back end implements
// the same interface. Game logic reads the screen only through Screen (engine/Screen.h).
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;
    virtual std::string Name() const = 0;
    virtual void BeginFrame() {}
    // Whether the runtime should build this frame's draw list and hand it to Draw.
    virtual bool WantsDrawList() const { return true; }
    virtual void Draw(const DrawList&) {}
    virtual void EndFrame() {}
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Resize(int width, int height) = 0;
    virtual int FramesDrawn() const = 0;
};

// Draws nothing. A test that asks for it gets the frame's draw list built and a summary
// of it kept (cameras in order with their overlays, canvases in sorting order with
// their graphics); otherwise no list is built.
class NullBackend : public IRenderBackend {
public:
    NullBackend(int width = 1080, int height = 1920) : m_Width(width), m_Height(height) {}
    std::string Name() const override { return "null"; }
    void RecordDrawLists(bool record) { m_Record = record; }
    // Also turns each recorded frame into primitives, as a window would draw them.
    void RecordPrimitives(bool record) {
        m_Primitives = record;
        if (record) m_Record = true;
    }
    bool WantsDrawList() const override { return m_Record; }
    void Draw(const DrawList& list) override;
    void EndFrame() override { ++m_Frames; }
    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    void Resize(int w, int h) override {
        m_Width = w;
        m_Height = h;
    }
    int FramesDrawn() const override { return m_Frames; }

    // The last frame: camera object names in draw order, canvas object names in sorting
    // order, and the number of graphics drawn.
    const std::vector<std::string>& LastCameras() const { return m_Cameras; }
    const std::vector<std::string>& LastCanvases() const { return m_Canvases; }
    int LastGraphicCount() const { return m_Graphics; }
    const RenderList& LastPrimitives() const { return m_RenderList; }

private:
    int m_Width, m_Height;
    int m_Frames = 0;
    bool m_Record = false;
    bool m_Primitives = false;
    RenderList m_RenderList;
    std::vector<std::string> m_Cameras, m_Canvases;
    int m_Graphics = 0;
};

} // namespace engine
