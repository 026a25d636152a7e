/*
 * Orders two objects by lifting the deeper one to the other's level, then both together until they
 * share a parent, and comparing sibling places there; an ancestor and its descendant are settled
 * by depth alone.
 */
#include "engine/HierarchyOrder.h"

#include "engine/Scene.h"
#include "engine/Transform.h"

namespace engine {

namespace {
int Depth(const GameObject* o) {
    int d = 0;
    for (; o->parent(); o = o->parent())
        ++d;
    return d;
}
} // namespace

bool HierarchyLess(const GameObject* a, const GameObject* b) {
    if (a == b) return false;
    const int da = Depth(a), db = Depth(b);
    const GameObject* x = a;
    const GameObject* y = b;
    for (int d = da; d > db; --d)
        x = x->parent();
    for (int d = db; d > da; --d)
        y = y->parent();
    if (x == y) return da < db; // one is the other's ancestor
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    if (x->parent()) return x->transform()->SiblingIndex() < y->transform()->SiblingIndex();
    // Two roots: their scenes' load order, then their order in the scene.
    const int sx = x->scene() ? Scenes::IndexOf(x->scene()) : -1;
    const int sy = y->scene() ? Scenes::IndexOf(y->scene()) : -1;
    if (sx != sy) return sx < sy;
    // Roots in no scene get -1 for both numbers, so neither is less than the other and they tie.
    const int rx = x->scene() ? x->transform()->SiblingIndex() : -1;
    const int ry = y->scene() ? y->transform()->SiblingIndex() : -1;
    return rx < ry;
}

} // namespace engine
