#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine_sdl/SdlBackend.h"
#include "support/Harness.h"

// A runtime drawing into SDL's software renderer on a surface (no video driver needed).
class SurfaceTest : public ::testing::Test {
protected:
    static constexpr int kW = 540, kH = 960;

    void SetUp() override {
        engine::RegisterEngineTypes();
        std::string error;
        auto b = engine_sdl::SdlBackend::OpenSurface(kW, kH, engine_sdl::FontFiles{}, error);
        ASSERT_TRUE(b) << error;
        backend = b.get();
        rt.Start(harness::EngineOnly, harness::kStep, std::move(b));
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
    void TearDown() override { rt.Stop(); }

    // Runs one frame and keeps its pixels.
    void Draw() {
        backend->CaptureNextFrame();
        rt->Step(1.f / 60.f);
        ASSERT_TRUE(backend->Captured());
    }
    // Pixel at an engine point (bottom-left origin).
    SDL_Color At(int x, int y) const {
        const auto& p = backend->CapturedPixels();
        const size_t i =
            (size_t(backend->CapturedHeight() - 1 - y) * size_t(backend->CapturedWidth()) + size_t(x)) * 4;
        return {p[i], p[i + 1], p[i + 2], p[i + 3]};
    }
    static bool Near(SDL_Color a, SDL_Color b, int tolerance = 3) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Pixels of a colour inside an engine-space rectangle.
    int Count(SDL_Color c, int x0, int y0, int w, int h, int tolerance = 3) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += Near(At(x, y), c, tolerance);
        return n;
    }

    static engine::GameObject* Canvas(const std::string& name, int sortOrder = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->UseTransform<engine::RectTransform>();
        o->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
        o->AddComponent<engine::HitTester>();
        return o;
    }
    // A rect at an offset from its parent's centre; the overlay canvas's centre is the
    // screen centre (270, 480), one canvas unit half a pixel at 540 x 960.
    static engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, glm::vec2 offset,
                                    glm::vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto* rt = o->UseTransform<engine::RectTransform>();
        rt->SetSizeOffset(size);
        rt->SetAnchorPos(offset);
        return o;
    }
    static engine::Image* Img(engine::GameObject* parent, const std::string& name, glm::vec2 offset,
                              glm::vec2 size, glm::vec4 color) {
        auto* i = Rect(parent, name, offset, size)->AddComponent<engine::Image>();
        i->color = color;
        return i;
    }

    engine_sdl::SdlBackend* backend = nullptr;
    harness::Loop rt;
};
