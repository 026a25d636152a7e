#include <gtest/gtest.h>

#include <cstring>
#include <random>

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

// A walker placed again where it stands changes nothing, so nothing is stamped (its
// children and their colliders are not read again); any other pose is a write, down to
// the sign of a zero, and still reaches the children.
TEST(TransformVersion, APoseWrittenAgainStampsNothing) {
    Runtime rt;
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({1, 2, 3});
    parent->transform()->SetLocalEuler({0, 30, 0});
    GameObject* walker = GameObject::Create("walker", parent);
    GameObject* child = GameObject::Create("child", walker);
    const glm::vec3 at{4, 5, 6};
    const glm::quat facing = Quat::Euler({0, 75, 0});
    walker->transform()->SetPose(at, facing);
    const uint64_t v = child->transform()->Version();
    const uint64_t clock = Transform::ChangeClock();
    walker->transform()->SetPose(at, facing);
    EXPECT_EQ(child->transform()->Version(), v) << "the same pose again";
    EXPECT_EQ(Transform::ChangeClock(), clock);

    GameObject* root = GameObject::Create("root");
    root->transform()->SetPose({0, 0, 0}, glm::quat(1, 0, 0, 0));
    GameObject* below = GameObject::Create("below", root);
    uint64_t w = below->transform()->Version();
    root->transform()->SetPose({-0.f, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(below->transform()->Version(), w) << "a negative zero is another pose";
    w = below->transform()->Version();
    root->transform()->SetPose({-0.f, 0, 0}, Quat::Euler({0, 1, 0}));
    EXPECT_NE(below->transform()->Version(), w) << "only the turn changed";
    EXPECT_NEAR(below->transform()->rotation().y, Quat::Euler({0, 1, 0}).y, 1e-6f);
}

// A world rotation read again after a move is the one computed afresh from the chain,
// bit for bit, whichever link turned (or none did) since the last read.
TEST(TransformVersion, ARotationReadAgainIsTheChainsProduct) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    Transform* chain[] = {root->transform(), mid->transform(), leaf->transform()};
    auto fresh = [&] {
        glm::quat q = chain[0]->localRotation();
        for (int i = 1; i < 3; ++i)
            q = glm::normalize(q * chain[i]->localRotation());
        return q;
    };
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(-180.f, 180.f);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int step = 0; step < 300; ++step) {
        Transform* t = chain[pick(rng) % 3];
        switch (pick(rng)) {
        case 0:
        case 1:
            t->SetLocalPosition({angle(rng), 0.f, angle(rng)}); // moved, not turned
            break;
        case 2:
            t->SetLocalEuler({0.f, angle(rng), 0.f});
            break;
        case 3:
            t->SetLocalEuler({angle(rng), angle(rng), angle(rng)});
            break;
        case 4:
            t->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); // back to where a cache starts
            break;
        default:
            break; // read again unchanged
        }
        const glm::quat got = leaf->transform()->rotation(), want = fresh();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "step " << step;
    }
}

// A world position read after a pose write is the chain's, bit for bit, whether the
// parents held the identity at the write (the pose is then kept as the world position)
// or not, and after a parent moved, turned or went back to the identity since.
TEST(TransformVersion, APositionReadAfterAPoseIsTheChains) {
    Runtime rt;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* walker = GameObject::Create("walker", mid);
    Transform* parents[] = {root->transform(), mid->transform()};
    Transform* w = walker->transform();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-50.f, 50.f);
    std::uniform_int_distribution<int> pick(0, 5);
    for (int step = 0; step < 400; ++step) {
        Transform* p = parents[pick(rng) % 2];
        switch (pick(rng)) {
        case 0:
        case 1:
            w->SetPose({coord(rng), coord(rng), coord(rng)}, Quat::Euler({0.f, coord(rng), 0.f}));
            break;
        case 2:
            p->SetLocalPosition({coord(rng), 0.f, coord(rng)});
            break;
        case 3:
            p->SetLocalEuler({0.f, coord(rng), 0.f});
            break;
        case 4:
            // Back to the identity, a zero's sign included.
            p->SetLocalPosition({step % 2 ? -0.f : 0.f, 0.f, 0.f});
            p->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            break;
        default:
            break; // read again unchanged
        }
        const glm::vec3 got = w->position(), want = mid->transform()->LocalToWorld(w->localPosition());
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "step " << step;
    }
}
