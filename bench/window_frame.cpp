// Cost of drawing a colony frame in the window back end, on SDL's software renderer.
//
// A colony-sized scene with the game's art: 1,000 work ants (the work-ant model, walking,
// on their layer) spread over the ground in front of a perspective camera at the land
// view's pitch, 100 soil blocks (their model), and two screen forms standing in for the
// main screens (a top bar of goods with atlas icons on 9-slice plates, a bottom row of
// 9-slice buttons with icons, labels and badges, a filled progress bar, a task panel with
// rich text: 160 widgets). Each frame runs the runtime step with the window's
// back end drawing into a 540 x 960 surface. Reports the mean and worst of each run, the
// share spent turning the frame into primitives, the median of the runs and the worst
// frame of all, and the heap allocations of a warm frame's drawing: ours (the global
// allocation functions of this program are replaced) and SDL's (its memory functions
// are replaced before it starts).
//
// Usage: bench_window_frame [--runs N] [--frames N] [--ants N]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RenderList.h"
#include "engine/Renderer.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/SpriteAtlas.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine_sdl/SdlBackend.h"

#include "CountingAllocator.h"

namespace {

std::atomic<long long> g_SdlAllocations{0};
void* SdlMalloc(size_t size) {
    g_SdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* SdlCalloc(size_t n, size_t size) {
    g_SdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* SdlRealloc(void* p, size_t size) {
    g_SdlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
void SdlFree(void* p) {
    std::free(p);
}

using Clock = std::chrono::steady_clock;

engine::GameObject* Rect(engine::GameObject* parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size) {
    auto* o = engine::GameObject::Create(name, parent);
    auto* rt = o->UseTransform<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeOffset(size);
    rt->SetAnchorPos(offset);
    return o;
}

engine::Text* Label(engine::GameObject* parent, const std::string& text, int size) {
    auto* o = Rect(parent, "Text", {0.5f, 0.5f}, {0, 0}, {300, 80});
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = engine::TextAlign::MiddleCenter;
    return t;
}

engine::Image* Sliced(engine::GameObject* o, const char* sprite) {
    auto* img = o->AddComponent<engine::Image>();
    img->SetSpriteName(sprite);
    img->type = engine::ImageType::Sliced;
    return img;
}

void MainForms() {
    auto* canvas = engine::GameObject::Create("UIMain");
    canvas->UseTransform<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Top bar: six goods, each an icon, a counter and a plus button.
    for (int i = 0; i < 6; ++i) {
        auto* slot =
            Rect(canvas, "Goods" + std::to_string(i), {0.f, 1.f}, {100.f + 176.f * float(i), -70}, {170, 90});
        Sliced(slot, "UI/panel_dark");
        auto* img = Rect(slot, "Icon", {0.f, 0.5f}, {40, 0}, {70, 70})->AddComponent<engine::Image>();
        img->SetSpriteName(i % 2 ? "Award/icon_FoodNum" : "Award/icon_MeatNum");
        Label(slot, std::to_string(1234 * (i + 1)) + "K", 30);
        Sliced(Rect(slot, "Add", {1.f, 0.5f}, {-20, 0}, {36, 36}), "UI/button_green");
    }
    // Bottom row: eight buttons with an icon, a label and a red-point badge.
    for (int i = 0; i < 8; ++i) {
        auto* b =
            Rect(canvas, "Button" + std::to_string(i), {0.f, 0.f}, {70.f + 134.f * float(i), 90}, {124, 150});
        Sliced(b, "UI/button");
        auto* img = Rect(b, "Icon", {0.5f, 0.6f}, {0, 0}, {90, 90})->AddComponent<engine::Image>();
        img->SetSpriteName("Main/icon_Shop");
        Label(b, "Rooms " + std::to_string(i), 24);
        Rect(b, "RedPoint", {1.f, 1.f}, {-12, -12}, {24, 24})
            ->AddComponent<engine::Image>()
            ->SetSpriteName("UI/badge");
    }
    // The upgrade bar and the task panel with rich text.
    auto* bar = Rect(canvas, "Upgrade", {0.5f, 0.f}, {0, 260}, {800, 40});
    Sliced(bar, "UI/bar_back");
    auto* fill = Rect(bar, "Fill", {0.5f, 0.5f}, {0, 0}, {800, 40})->AddComponent<engine::Image>();
    fill->type = engine::ImageType::Filled;
    fill->SetFill(0.6f);
    fill->SetSpriteName("UI/bar_fill");
    auto* panel = Rect(canvas, "TaskMgr", {0.f, 0.5f}, {260, 200}, {480, 600});
    Sliced(panel, "UI/panel");
    for (int i = 0; i < 16; ++i) {
        auto* row =
            Rect(panel, "Task" + std::to_string(i), {0.5f, 1.f}, {0, -20.f - 36.f * float(i)}, {460, 34});
        auto* t = row->AddComponent<engine::RichText>();
        t->SetText("Collect <color=#FFD040>" + std::to_string(10 * i) + "</color> meat <b>now</b>");
        t->fontSize = 26;
    }
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5, frames = 120, antCount = 1000;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        int v = std::atoi(argv[i + 1]);
        if (a == "--runs")
            runs = std::max(1, v);
        else if (a == "--frames")
            frames = std::max(1, v);
        else if (a == "--ants")
            antCount = std::max(0, v);
    }
    engine::Log::SetEcho(false);
    engine::RegisterEngineTypes();
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
    std::string error;
    auto backend = engine_sdl::SdlBackend::OpenSurface(540, 960, engine_sdl::FontFiles{}, error);
    if (!backend) {
        std::fprintf(stderr, "bench_window_frame: %s\n", error.c_str());
        return 1;
    }
    engine_sdl::SdlBackend* sdl = backend.get();
    engine::Runtime runtime(std::move(backend));
    engine::Rng::Seed(17);

    auto* camObject = engine::GameObject::Create("Main Camera");
    camObject->transform()->SetPosition({0, 30, -40});
    camObject->transform()->SetEuler({45, 0, 0});
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->fov = 50;
    cam->isMain = true;
    engine::App::SetContentDir(ANT_CONTENT_DIR);
    engine::SpriteAtlas::Use("Assets/GameMain/SpriteCollection/SpriteCollection.asset");
    const int antLayer = engine::Layers::ByName("Ant"), soil = engine::Layers::ByName("Soil");
    for (int i = 0; i < antCount; ++i) {
        auto* a = engine::GameObject::Create("AntWork(Clone)");
        a->SetLayer(antLayer);
        a->transform()->SetPosition({engine::Rng::Float(-20, 20), 0, engine::Rng::Float(-10, 30)});
        a->transform()->SetEuler({0, engine::Rng::Float(0, 360), 0});
        a->AddComponent<engine::MeshRenderer>()->mesh = "AntWork";
    }
    for (int i = 0; i < 100; ++i) {
        auto* b = engine::GameObject::Create("Soil_" + std::to_string(i));
        b->SetLayer(soil);
        b->transform()->SetPosition({engine::Rng::Float(-25, 25), -2, engine::Rng::Float(-5, 40)});
        auto* r = b->AddComponent<engine::MeshRenderer>();
        r->mesh = "SoilBlock";
        r->hasBounds = true;
        r->boundsSize = {3, 3, 2};
    }
    MainForms();
    runtime.RunFrames(30);

    // The share of a frame spent building the primitives, measured on their own.
    engine::DrawList list;
    engine::RenderList prims;
    engine::BuildDrawList(list);
    auto b0 = Clock::now();
    for (int i = 0; i < 50; ++i)
        engine::BuildRenderList(list, prims);
    const double buildMs = std::chrono::duration<double, std::milli>(Clock::now() - b0).count() / 50.0;

    // What a warm frame's drawing allocates: the primitives and their execution.
    const int warm = 20;
    const long long ours0 = g_Allocations.load(), sdl0 = g_SdlAllocations.load();
    for (int i = 0; i < warm; ++i) {
        sdl->BeginFrame();
        sdl->Draw(list);
        sdl->EndFrame();
    }
    const double oursPerFrame = double(g_Allocations.load() - ours0) / warm;
    const double sdlPerFrame = double(g_SdlAllocations.load() - sdl0) / warm;

    std::printf("window back end, software renderer 540 x 960: %d ants, 100 soil blocks, two forms; "
                "%zu polygons, %zu model triangles, %zu texts a frame\n",
                antCount, prims.CountOf(engine::DrawOp::Polygon), prims.tris.size() / 3,
                prims.CountOf(engine::DrawOp::Text));
    std::vector<double> means;
    double worstOfAll = 0;
    for (int r = 0; r < runs; ++r) {
        double total = 0, worst = 0;
        for (int f = 0; f < frames; ++f) {
            auto t0 = Clock::now();
            runtime.Step(1.f / 60.f);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            total += ms;
            worst = std::max(worst, ms);
        }
        means.push_back(total / frames);
        worstOfAll = std::max(worstOfAll, worst);
        std::printf("  run %d: %6.2f ms a frame (worst %6.2f ms)\n", r + 1, total / frames, worst);
    }
    std::sort(means.begin(), means.end());
    std::printf("median %.2f ms a frame, worst frame %.2f ms, of which %.2f ms build the primitives; "
                "%zu text pieces and %zu layouts cached\n",
                means[means.size() / 2], worstOfAll, buildMs, sdl->CachedTextPieces(),
                sdl->CachedTextLayouts());
    std::printf("a warm frame's drawing allocates %.1f times (ours) and %.1f times (SDL's)\n", oursPerFrame,
                sdlPerFrame);
    return 0;
}
