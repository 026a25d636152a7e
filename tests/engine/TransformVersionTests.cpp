#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

using namespace engine;

// Physics and navigation tell "moved" by the version; it must change on every write to
// the transform, to an ancestor, and on re-parenting, whatever the earlier history.
TEST(TransformVersion, ChangesOnEveryWriteAlongTheChain) {
    Runtime rt;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* child = GameObject::Create("child", a);
    for (int i = 0; i < 4; ++i)
        a->transform()->SetPosition({float(i), 0, 0});
    // Counts chosen so that summed per-transform counters would collide after the move.
    for (int i = 0; i < 4; ++i)
        b->transform()->SetPosition({0, float(i), 0});

    uint64_t v = child->transform()->Version();
    a->transform()->SetPosition({9, 9, 9});
    EXPECT_NE(child->transform()->Version(), v) << "an ancestor moved";
    v = child->transform()->Version();
    child->transform()->SetParent(b->transform(), false);
    EXPECT_NE(child->transform()->Version(), v) << "re-parented under an object with fewer writes";
    v = child->transform()->Version();
    EXPECT_EQ(child->transform()->Version(), v) << "stable while nothing changes";
}
