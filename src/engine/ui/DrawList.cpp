/*
 * Flattens the active UI hierarchy into a list of canvases, graphics and hit filters for one
 * frame. Build collects the root canvases in hierarchy order, and Visit walks below them, handing
 * fade, hit and batch state down by value while recording graphics in walk order. The canvas
 * batches are then sorted by camera rank and sortOrder, and the graphics are copied so that each
 * drawn batch owns one contiguous range. Indices rather than pointers link graphics, batches and
 * filters, because the vectors grow during the walk.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HierarchyOrder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

void DrawList::Clear() {
    cameras.clear();
    canvases.clear();
    graphics.clear();
    filters.clear();
}

namespace {

constexpr uint8_t kDrawKinds =
    ComponentKind::Canvas | ComponentKind::FadeGroup | ComponentKind::HitFilter | ComponentKind::Graphic;

// What a node passes to its children: small, so it travels by value.
struct WalkState {
    // An index into DrawBuilder::batches. The default is replaced at once, since a walk starts at
    // a root canvas and that opens a batch.
    int batch = 0;
    float alpha = 1.f;
    bool hitsAllowed = true;
    bool hitTested = false;
    // Index of the nearest hit filter in list.filters, or -1 for none. Each entry stores the index
    // of the one above it, so following them climbs the hierarchy.
    int filters = -1;
};

// With an inherited alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
// Ignoring them can also allow hits again that an outer group had blocked.
void ApplyFade(const FadeGroup& g, WalkState& s) {
    if (g.ignoreParents) {
        s.alpha = g.alpha;
        s.hitsAllowed = g.blocksHits;
    } else {
        s.alpha *= g.alpha;
        s.hitsAllowed = s.hitsAllowed && g.blocksHits;
    }
}

// The frame's builder: the graphics are found in walk order with their batch, then
// grouped by batch; every buffer keeps its storage between frames.
struct DrawBuilder {
    struct Found {
        int batch;
        DrawnGraphic drawn;
    };
    struct Keyed {
        int camera;
        int sort;
        int found;
    };
    std::vector<Canvas*> roots;
    std::vector<CanvasBatch> batches;
    std::vector<Found> found;
    std::vector<Keyed> keyed;
    std::vector<size_t> offsets;

    void Visit(DrawList& list, GameObject* o, WalkState s) {
        // Checking the object's own flag is enough: an inactive parent ends the walk before its
        // children are reached.
        if (!o->IsActiveSelf()) return;
        const uint8_t kinds = o->ComponentKinds();
        if (kinds & kDrawKinds) {
            if (kinds & ComponentKind::Canvas) {
                auto* c = static_cast<Canvas*>(o->FirstOfKind(ComponentKind::Canvas));
                if (!c->enabled()) return; // a switched-off canvas draws nothing below it
                // A nested canvas without its own sorting opens no batch, so its graphics stay in
                // the batch of the canvas above.
                if (c->IsRoot() || c->ownSorting) {
                    batches.push_back({c, c->EventCamera(), 0, 0});
                    s.batch = int(batches.size()) - 1;
                }
                auto* tester = o->FirstOfKind(ComponentKind::HitTester);
                // Set anew at every canvas rather than inherited, so a nested canvas without an
                // enabled tester turns hit testing off for its graphics.
                s.hitTested = tester && tester->enabled();
            }
            // Fades and filters are handled in a pass of their own, so they affect a graphic on
            // the same object even if it comes earlier in the component list.
            for (auto& comp : o->Components()) {
                const uint8_t k = comp->Kinds();
                if ((k & ComponentKind::FadeGroup) && comp->enabled())
                    ApplyFade(static_cast<const FadeGroup&>(*comp), s);
                if ((k & ComponentKind::HitFilter) && comp->enabled()) {
                    list.filters.push_back({dynamic_cast<const IHitFilter*>(comp.get()), s.filters});
                    s.filters = int(list.filters.size()) - 1;
                }
            }
            if (kinds & ComponentKind::Graphic)
                for (auto& comp : o->Components())
                    if ((comp->Kinds() & ComponentKind::Graphic) && comp->enabled())
                        found.push_back({s.batch,
                                         {static_cast<Graphic*>(comp.get()), s.alpha, s.hitsAllowed,
                                          s.hitTested, s.filters}});
        }
        for (size_t i = 0; i < o->ChildCount(); ++i)
            Visit(list, o->Child(i), s);
    }

    // Fade groups above a root canvas still apply to it: walking up, the product runs
    // until a group that ignores its parents.
    static WalkState Above(const GameObject* o) {
        WalkState s;
        for (const GameObject* p = o->parent(); p; p = p->parent()) {
            if (!(p->ComponentKinds() & ComponentKind::FadeGroup)) continue;
            auto& comps = p->Components();
            // Components are read backwards because the walk goes from the inside out. A group
            // that ignores its parents cancels those before it on the same object, as ApplyFade
            // does, yet its own alpha still counts.
            for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
                if (!((*it)->Kinds() & ComponentKind::FadeGroup) || !(*it)->enabled()) continue;
                auto& g = static_cast<const FadeGroup&>(**it);
                s.alpha *= g.alpha;
                s.hitsAllowed = s.hitsAllowed && g.blocksHits;
                if (g.ignoreParents) return s;
            }
        }
        return s;
    }

    void Build(DrawList& list) {
        list.Clear();
        batches.clear();
        found.clear();
        keyed.clear();
        Cameras::DrawOrder(list.cameras);

        roots.clear();
        Canvas::EachEnabled([&](Canvas* c) {
            // Nested canvases are left out, as Visit reaches them from their root.
            if (c->IsActiveAndEnabled() && !c->gameObject()->IsDetached() && c->IsRoot()) roots.push_back(c);
        });
        std::sort(roots.begin(), roots.end(),
                  [](Canvas* a, Canvas* b) { return HierarchyLess(a->gameObject(), b->gameObject()); });
        for (Canvas* c : roots)
            Visit(list, c->gameObject(), Above(c->gameObject()));

        // Sort key: overlays above camera-drawn canvases; then the camera's place in the
        // draw order; then sortOrder; then the order found.
        for (size_t i = 0; i < batches.size(); ++i) {
            const CanvasBatch& b = batches[i];
            const CanvasMode mode = b.canvas->Root()->mode;
            // The largest rank puts overlays last, and so on top. A canvas that is neither overlay
            // nor World and has no camera keeps this rank too.
            int rank = std::numeric_limits<int>::max();
            if (mode != CanvasMode::ScreenOverlay && b.camera) {
                auto it = std::find(list.cameras.begin(), list.cameras.end(), b.camera);
                if (it == list.cameras.end()) continue; // its camera draws nothing this frame
                rank = int(it - list.cameras.begin());
            }
            if (mode == CanvasMode::World && !b.camera) continue;
            keyed.push_back({rank, b.canvas->sortOrder, int(i)});
        }
        std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            if (a.camera != b.camera) return a.camera < b.camera;
            if (a.sort != b.sort) return a.sort < b.sort;
            // std::sort is not stable, so the order found decides ties and equal canvases do not
            // swap between frames.
            return a.found < b.found;
        });

        // Place each drawn batch's graphics together, in walk order.
        constexpr size_t kNotDrawn = std::numeric_limits<size_t>::max();
        offsets.assign(batches.size(), kNotDrawn);
        for (auto& f : found)
            ++batches[size_t(f.batch)].count;
        // Gives the batches their ranges in sorted order. If batch 1 with 3 graphics sorts before
        // batch 0 with 2, they start at 0 and 3, and the first graphic of batch 0 lands at index
        // 3. Skipped batches keep kNotDrawn, and their graphics are not copied.
        size_t next = 0;
        for (auto& k : keyed) {
            CanvasBatch& b = batches[size_t(k.found)];
            b.first = next;
            offsets[size_t(k.found)] = next;
            next += b.count;
            list.canvases.push_back(b);
        }
        list.graphics.resize(next);
        for (auto& f : found)
            if (size_t& at = offsets[size_t(f.batch)]; at != kNotDrawn) list.graphics[at++] = f.drawn;
    }
};

DrawBuilder& TheDrawBuilder() {
    static DrawBuilder b;
    return b;
}

} // namespace

// Calls share one static builder and its buffers, so they must not overlap. The previous contents
// of the list are discarded.
void BuildDrawList(DrawList& list) {
    TheDrawBuilder().Build(list);
}

} // namespace engine
