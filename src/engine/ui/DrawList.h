#pragma once
#include <vector>

#include "engine/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One graphic as drawn, with what the widget hit test needs to know about the groups,
// masks and filters enclosing it.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1.f;                      // product of the enclosing fade groups
    bool hitsAllowed = true;                // no enclosing fade group lets hits pass through
    bool hitTested = false;                 // its nearest canvas carries an enabled hit tester
    std::vector<const IHitFilter*> filters; // masks and hit filters on it and above it
};

// A canvas that sorts on its own, with every graphic drawn as part of it in order.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr; // none: screen overlay
    std::vector<DrawnGraphic> graphics;
};

// Everything a back end draws in one frame, back to front. Pointers are valid only
// until game code runs again.
struct DrawList {
    std::vector<Camera*> cameras;      // base cameras by order, each followed by its overlays
    std::vector<CanvasBatch> canvases; // canvases in sorting order
};

DrawList BuildDrawList();

} // namespace engine
