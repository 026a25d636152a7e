#include "engine/ui/DrawList.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "engine/HierarchyOrder.h"

namespace engine {

namespace {
struct WalkState {
    size_t batch;
    float alpha = 1.f;
    bool hitsAllowed = true;
    bool hitTested = false;
    std::vector<const IHitFilter*> filters;
};

struct Builder {
    std::vector<CanvasBatch> batches;

    void Visit(GameObject* o, WalkState s) {
        if (!o->IsActiveSelf()) return;
        if (Canvas* c = o->Get<Canvas>()) {
            if (!c->enabled()) return; // a switched-off canvas draws nothing below it
            if (c->IsRoot() || c->ownSorting) {
                batches.push_back(CanvasBatch{c, c->EventCamera(), {}});
                s.batch = batches.size() - 1;
            }
            auto* tester = o->Get<HitTester>();
            s.hitTested = tester && tester->enabled();
        }
        for (auto* g : o->GetAll<FadeGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParents) {
                s.alpha = g->alpha;
                s.hitsAllowed = g->blocksHits;
            } else {
                s.alpha *= g->alpha;
                s.hitsAllowed = s.hitsAllowed && g->blocksHits;
            }
        }
        for (auto& comp : o->Components())
            if (auto* f = dynamic_cast<const IHitFilter*>(comp.get()); f && comp->enabled())
                s.filters.push_back(f);
        for (auto* g : o->GetAll<Graphic>())
            if (g->enabled())
                batches[s.batch].graphics.push_back({g, s.alpha, s.hitsAllowed, s.hitTested, s.filters});
        for (size_t i = 0; i < o->ChildCount(); ++i)
            Visit(o->Child(i), s);
    }
};
} // namespace

DrawList BuildDrawList() {
    DrawList list;
    list.cameras = Cameras::DrawOrder();

    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (Canvas* c : Canvas::Enabled())
        if (c->IsActiveAndEnabled() && !c->gameObject()->IsDetached() && c->IsRoot())
            roots.emplace_back(HierarchyKey(c->gameObject()), c);
    std::sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });

    Builder b;
    for (auto& [key, c] : roots) {
        WalkState s;
        s.batch = 0;
        // Fade groups and filters above a root canvas still apply to it.
        GameObject* o = c->gameObject();
        std::vector<GameObject*> above;
        for (GameObject* p = o->parent(); p; p = p->parent())
            above.push_back(p);
        for (auto it = above.rbegin(); it != above.rend(); ++it) {
            for (auto* g : (*it)->GetAll<FadeGroup>()) {
                if (!g->enabled()) continue;
                s.alpha = g->ignoreParents ? g->alpha : s.alpha * g->alpha;
                s.hitsAllowed = g->ignoreParents ? g->blocksHits : s.hitsAllowed && g->blocksHits;
            }
        }
        b.Visit(o, s);
    }

    // Sort key: overlays above camera-drawn canvases; then the camera's place in the draw
    // order; then sortOrder; then the order found.
    auto cameraRank = [&](Camera* cam) -> int {
        if (!cam) return std::numeric_limits<int>::max();
        auto it = std::find(list.cameras.begin(), list.cameras.end(), cam);
        return it == list.cameras.end() ? -1 : int(it - list.cameras.begin());
    };
    struct Keyed {
        int cam;
        int sort;
        size_t found;
        CanvasBatch batch;
    };
    std::vector<Keyed> keyed;
    for (size_t i = 0; i < b.batches.size(); ++i) {
        auto& batch = b.batches[i];
        bool wantsCamera = batch.canvas->Root()->mode != CanvasMode::ScreenOverlay && batch.camera;
        int rank = cameraRank(wantsCamera ? batch.camera : nullptr);
        if (rank < 0) continue; // its camera draws nothing this frame
        if (batch.canvas->Root()->mode == CanvasMode::World && !batch.camera) continue;
        keyed.push_back({rank, batch.canvas->sortOrder, i, std::move(batch)});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.cam != b.cam) return a.cam < b.cam;
        if (a.sort != b.sort) return a.sort < b.sort;
        return a.found < b.found;
    });
    for (auto& k : keyed)
        list.canvases.push_back(std::move(k.batch));
    return list;
}

} // namespace engine
