#pragma once
#include <cstddef>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class IHitFilter;

// One graphic as drawn, with what the widget hit test needs to know about the groups,
// masks and filters enclosing it.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    float alpha = 1.f;       // product of the enclosing fade groups
    bool hitsAllowed = true; // no enclosing fade group lets hits pass through
    bool hitTested = false;  // its nearest canvas carries an enabled hit tester
    int filters = -1;        // innermost enclosing mask or hit filter (DrawList::filters), -1: none
};

// A mask or hit filter and the one enclosing it: the filters around a graphic are a
// chain up this list, shared by every graphic below them.
struct FilterLink {
    const IHitFilter* filter = nullptr;
    int outer = -1;
};

// A canvas that sorts on its own, with the graphics drawn as part of it.
struct CanvasBatch {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr; // none: screen overlay
    size_t first = 0;         // its graphics: DrawList::graphics[first, first + count)
    size_t count = 0;
};

// Everything a back end draws in one frame, back to front. Pointers are valid only
// until game code runs again. The lists keep their storage from frame to frame.
struct DrawList {
    std::vector<Camera*> cameras;      // base cameras by order, each followed by its overlays
    std::vector<CanvasBatch> canvases; // canvases in sorting order
    std::vector<DrawnGraphic> graphics;
    std::vector<FilterLink> filters;

    std::span<const DrawnGraphic> Graphics(const CanvasBatch& batch) const {
        return {graphics.data() + batch.first, batch.count};
    }
    // Calls f(filter) for each mask or hit filter around the graphic, innermost first,
    // until f returns false; false if it did.
    template <class F> bool EachFilter(const DrawnGraphic& g, F&& f) const {
        for (int i = g.filters; i >= 0; i = filters[size_t(i)].outer)
            if (!f(*filters[size_t(i)].filter)) return false;
        return true;
    }
    void Clear();
};

// Builds this frame's list into `list`, reusing its storage.
void BuildDrawList(DrawList& list);

} // namespace engine
