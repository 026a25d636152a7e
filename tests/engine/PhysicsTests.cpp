/*
 * Checks ray casts, trigger events and body motion in 3D and 2D against numbers worked out by
 * hand, and against a plain test of each collider where a crowd is too large for that. Objects get
 * colliders, frames are stepped, and during a step triggers call enter and exit handlers that
 * write into a log or set owned by the test. Queries see moves, layer and size changes at once,
 * whereas a new overlap is reported by the next step. The last tests hand bare shapes to the
 * overlap function, with no Runtime at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Physics2D.h"
#include "engine/RigidBody.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

using namespace engine;

namespace {

constexpr int kSoil = 12;
constexpr int kPlant = 13;
// Turns a layer number into its bit in a query mask, so layer 12 gives 4096. The number must lie
// in 0 to 31, as a shift by 32 or more is undefined.
uint32_t Bit(int layer) {
    return 1u << layer;
}

// The size is the full edge length, so the default cube reaches 0.5 to each side, and one centred
// at z = 5 is met at 4.5 from the origin.
GameObject* BoxAt(const std::string& name, glm::vec3 p, int layer, glm::vec3 size = glm::vec3(1.f)) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(p);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

class Physics3D : public ::testing::Test {
protected:
    void SetUp() override { RegisterEngineTypes(); }
    Runtime rt;
};

} // namespace

TEST_F(Physics3D, RayCastTakesNearestHitOnMaskedLayersWithinLength) {
    BoxAt("soilNear", {0, 0, 5}, kSoil);
    BoxAt("plant", {0, 0, 3}, kPlant);
    BoxAt("soilFar", {0, 0, 10}, kSoil);
    BoxAt("soilBehind", {0, 0, -4}, kSoil);
    RayHit hit;
    // The direction has length 2, yet the distance comes back in world units: 5 - 0.5 = 4.5. The
    // plant at z = 3 is nearer, but its layer is not in the mask.
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 2}, Physics::kUnlimited, Bit(kSoil), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "soilNear");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, -1));
    EXPECT_EQ(hit.transform, hit.collider->transform());

    EXPECT_TRUE(Physics::RayCast(Ray{{0, 0, 0}, {0, 0, 1}}, 4.5f, Bit(kSoil), hit))
        << "a hit at the limit counts";
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 4.4f, Bit(kSoil), hit));
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil + 5), hit))
        << "no collider on that layer";

    auto all = Physics::RayCastAll({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, Bit(kSoil) | Bit(kPlant));
    std::vector<std::string> names;
    for (auto& h : all)
        names.push_back(h.collider->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"plant", "soilNear", "soilFar"}))
        << "nearest first, none behind";
}

TEST_F(Physics3D, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    GameObject* a = BoxAt("a", {0, 0, 5}, kSoil);
    GameObject* b = BoxAt("b", {0, 0, 8}, kSoil);
    RayHit hit;
    a->SetActive(false);
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil), hit));
    EXPECT_EQ(hit.collider->gameObject(), b);
    b->Get<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil), hit));
    a->SetActive(true);
    b->Get<BoxCollider>()->SetEnabled(true);
    // Moving an object moves its collider.
    a->transform()->SetPosition({0, 0, 20});
    // a is now at 20, so b at 8 is the nearer one. A collider left behind at a's old place, z = 5,
    // would be hit first.
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil), hit));
    EXPECT_EQ(hit.collider->gameObject(), b);
}

TEST_F(Physics3D, QueriesHitTriggersUnlessTheyOptOut) {
    GameObject* t = BoxAt("trigger", {0, 0, 2}, kSoil);
    t->Get<BoxCollider>()->SetTrigger(true);
    BoxAt("solid", {0, 0, 6}, kSoil);
    RayHit hit;
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil), hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "trigger") << "triggers are hit by default";
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100.f, Bit(kSoil), hit, QueryTriggers::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "solid");
}

// Queries look only where a collider can be; they must still find each one at its
// present place, layer and size, among many others.
TEST_F(Physics3D, QueriesFollowMovesLayerChangesAndSizes) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* box = BoxAt("box", {0, 0, 5}, kSoil);
    // The box keeps its world place when attached, and from here on moving or turning holder alone
    // carries the box with it.
    box->transform()->SetParent(holder->transform());
    // The row runs from x = 20 to x = 118 in steps of 2, each box 1 wide. A ray along z at x = 31
    // passes between far5, which ends at 30.5, and far6, which begins at 31.5, so it can hit only
    // the box under test.
    for (int i = 0; i < 50; ++i)
        BoxAt("far" + std::to_string(i), {20.f + 2.f * float(i), 0, 5}, kSoil);
    // Steps follow on from each other: each begins with the objects as the one before left them.
    struct Step {
        const char* name;
        std::function<void()> change;
        glm::vec3 origin, dir;
        int layer;
        const char* hit; // "" for none
    };
    const glm::vec3 ahead{0, 0, 1};
    const Step steps[] = {
        {"as placed", [] {}, {0, 0, 0}, ahead, kSoil, "box"},
        {"its parent moved",
         [&] {
             holder->transform()->SetPosition({31, 0, 0});
         },
         {0, 0, 0},
         ahead,
         kSoil,
         ""},
        {"found at the new place", [] {}, {31, 0, 0}, ahead, kSoil, "box"},
        // Beyond everything its layer held when last looked at.
        {"moved above all the others",
         [&] {
             holder->transform()->SetPosition({31, 40, 0});
         },
         {31, 40, 0},
         ahead,
         kSoil,
         "box"},
        {"back among them",
         [&] {
             holder->transform()->SetPosition({31, 0, 0});
         },
         {31, 0, 0},
         ahead,
         kSoil,
         "box"},
        {"its layer changed", [&] { box->SetLayer(kPlant); }, {31, 0, 0}, ahead, kSoil, ""},
        {"found on the new layer", [] {}, {31, 0, 0}, ahead, kPlant, "box"},
        {"made long across",
         [&] {
             // Six wide about x = 31 covers 28 to 34, so the ray at 33 now meets it.
             box->Get<BoxCollider>()->SetSize({6, 1, 1});
         },
         {33, 0, 0},
         ahead,
         kPlant,
         "box"},
        {"turned a quarter",
         [&] {
             // The long side now runs along z and the box covers only 30.5 to 31.5 in x, so the
             // ray at 33 misses.
             box->transform()->SetEuler({0, 90, 0});
         },
         {33, 0, 0},
         ahead,
         kPlant,
         ""},
        // Its axes stay turned and only its centre moves.
        {"moved on without turning",
         [&] {
             // Still turned, the box covers z = 1 to 7 about its new centre at 4, so a ray along x
             // at z = 1.5 meets it. With unturned axes it would cover 3.5 to 4.5 and be missed.
             box->transform()->SetPosition({31, 0, 4});
         },
         {20, 0, 1.5f},
         {1, 0, 0},
         kPlant,
         "box"},
        {"turned back",
         [&] {
             box->transform()->SetEuler({0, 0, 0});
         },
         {33, 0, 0},
         ahead,
         kPlant,
         "box"},
        {"turned with its parent",
         [&] {
             // The box lies 4 ahead of holder, and the quarter turn swings it from (31, 0, 4) to
             // (35, 0, 0), with its long side along z. The ray at x = 35 looks for it there.
             holder->transform()->SetEuler({0, 90, 0});
         },
         {35, 0, -10},
         ahead,
         kPlant,
         "box"},
        {"its parent turned back",
         [&] {
             holder->transform()->SetEuler({0, 0, 0});
             box->transform()->SetPosition({31, 0, 5});
         },
         {33, 0, 0},
         ahead,
         kPlant,
         "box"},
        {"grown far wider than the rest",
         [&] {
             box->Get<BoxCollider>()->SetSize({400, 1, 1});
         },
         {-150, 0, 0},
         ahead,
         kPlant,
         "box"},
        {"along the row", [] {}, {-300, 0, 5}, {1, 0, 0}, kSoil, "far0"},
        {"back along the row", [] {}, {300, 0, 5}, {-1, 0, 0}, kSoil, "far49"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        RayHit hit;
        // The comparison counts as 0 or 1, so a ray along z is 20 long and one along x 620, enough
        // to reach far0 from x = -300, which is 319.5 away.
        bool got =
            Physics::RayCast(step.origin, step.dir, 20.f + 600.f * (step.dir.x != 0.f), Bit(step.layer), hit);
        EXPECT_EQ(got ? hit.collider->gameObject()->name() : std::string(), step.hit);
    }
}

// One ray per shape: where it enters, and what it misses.
TEST_F(Physics3D, RayAgainstEachShape) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> make;
        glm::vec3 origin, dir;
        bool hit;
        float distance;
        glm::vec3 normal;
    };
    // The capsule cases use the collider's defaults. A side met at 4.5 from x = -5 puts the radius
    // at 0.5, and a top met at 9 from y = 10 puts the upper end at y = 1. The plane is hit from
    // both sides, with the normal turned towards the ray, but only within its size: x = 1 hits and
    // x = 6 does not.
    const std::vector<Case> cases = {
        {"sphere",
         [](GameObject* o) { o->AddComponent<SphereCollider>()->SetRadius(2.f); },
         {0, 0, -10},
         {0, 0, 1},
         true,
         8.f,
         {0, 0, -1}},
        {"sphere scaled by the largest axis",
         [](GameObject* o) {
             // The radius is multiplied by the largest scale, 3, even for a ray along x, so the
             // sphere is met at x = -3, which is 7 from the start.
             o->transform()->SetLocalScale({1, 3, 1});
             o->AddComponent<SphereCollider>()->SetRadius(1.f);
         },
         {-10, 0, 0},
         {1, 0, 0},
         true,
         7.f,
         {-1, 0, 0}},
        {"capsule side",
         [](GameObject* o) { o->AddComponent<CapsuleCollider>(); },
         {-5, 0.5f, 0},
         {1, 0, 0},
         true,
         4.5f,
         {-1, 0, 0}},
        {"capsule cap",
         [](GameObject* o) { o->AddComponent<CapsuleCollider>(); },
         {0, 10, 0},
         {0, -1, 0},
         true,
         9.f,
         {0, 1, 0}},
        {"capsule misses beside",
         [](GameObject* o) { o->AddComponent<CapsuleCollider>(); },
         {-5, 0, 0.6f},
         {1, 0, 0},
         false,
         0.f,
         {}},
        {"plane from above",
         [](GameObject* o) { o->AddComponent<PlaneCollider>(); },
         {1, 5, 1},
         {0, -1, 0},
         true,
         5.f,
         {0, 1, 0}},
        {"plane from below",
         [](GameObject* o) { o->AddComponent<PlaneCollider>(); },
         {1, -3, 1},
         {0, 1, 0},
         true,
         3.f,
         {0, -1, 0}},
        {"plane outside its size",
         [](GameObject* o) { o->AddComponent<PlaneCollider>(); },
         {6, 5, 0},
         {0, -1, 0},
         false,
         0.f,
         {}},
        {"box turned 90 degrees about y",
         [](GameObject* o) {
             // Turned, the side of length 4 lies along z, so the near face is at -2 and not at
             // -0.5.
             o->transform()->SetEuler({0, 90, 0});
             o->AddComponent<BoxCollider>()->SetSize({4, 1, 1});
         },
         {0, 0, -10},
         {0, 0, 1},
         true,
         8.f,
         {0, 0, -1}},
        {"box centre offset",
         [](GameObject* o) {
             auto* b = o->AddComponent<BoxCollider>();
             b->SetCenter({0, 0, 3});
         },
         {0, 0, -10},
         {0, 0, 1},
         true,
         12.5f,
         {0, 0, -1}},
        {"ray starting inside does not hit",
         [](GameObject* o) { o->AddComponent<BoxCollider>(); },
         {0, 0, 0},
         {0, 0, 1},
         false,
         0.f,
         {}},
        {"zero direction",
         [](GameObject* o) { o->AddComponent<BoxCollider>(); },
         {0, 0, -5},
         {0, 0, 0},
         false,
         0.f,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create(c.name);
        c.make(o);
        RayHit hit;
        bool got = Physics::RayCast(c.origin, c.dir, Physics::kUnlimited, Physics::kAllLayers, hit);
        EXPECT_EQ(got, c.hit);
        if (got && c.hit) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
            EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.f, 1e-4f);
        }
        // The cases share the same place, so this object has to be gone before the next one is
        // made. Destroy acts at the end of a frame, and a step of length 0 ends one without time
        // passing.
        Destroy(o);
        rt.Step(0.f);
    }
}

namespace {

class VolumeLog : public ComponentT<VolumeLog> {
public:
    // Owned by the test, not by the component. It must be set before a step can bring an event, as
    // the handlers follow it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnVolumeEnter(Collider& other) override {
        log->push_back("enter " + other.gameObject()->name() + " layer " + std::to_string(other.layer()));
    }
    void OnVolumeExit(Collider& other) override { log->push_back("exit " + other.gameObject()->name()); }
};

class Triggers : public Physics3D {
protected:
    void SetUp() override {
        Physics3D::SetUp();
        // The marker covers -1 to 1 on each axis. With its radius of 0.5, the ant reaches into it
        // from the side once its x is below 1.5; at 5 it starts well clear.
        trigger = BoxAt("marker", {0, 0, 0}, 0, glm::vec3(2.f));
        trigger->Get<BoxCollider>()->SetTrigger(true);
        trigger->AddComponent<VolumeLog>()->log = &log;
        ant = GameObject::Create("ant");
        ant->SetLayer(10);
        ant->transform()->SetPosition({5, 0, 0});
        ant->AddComponent<SphereCollider>()->SetRadius(0.5f);
    }
    // A frame exactly as long as one fixed step, so each call brings one fixed step and with it
    // one trigger test.
    void FixedStep() { rt.Step(Time::fixedDt); }
    std::vector<std::string> log;
    GameObject* trigger = nullptr;
    GameObject* ant = nullptr;
};

} // namespace

TEST_F(Triggers, EnterOnceWhileOverlappingThenExit) {
    FixedStep();
    EXPECT_TRUE(log.empty());
    ant->transform()->SetPosition({1.4f, 0, 0}); // sphere reaches into the box
    FixedStep();
    FixedStep();
    // Neither the second step nor this smaller move may add an entry, since the overlap is not
    // broken in between.
    ant->transform()->SetPosition({1.2f, 0, 0});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"enter ant layer 10"})) << "one enter while the overlap lasts";
    ant->transform()->SetPosition({3, 0, 0});
    FixedStep();
    EXPECT_EQ(log.back(), "exit ant");
    // The trigger moving onto a still object counts as well.
    trigger->transform()->SetPosition({3, 0, 0});
    FixedStep();
    EXPECT_EQ(log.back(), "enter ant layer 10");
    EXPECT_EQ(log.size(), 3u);
}

// A ray of one layer brings only that layer up to date; a collider of another layer that
// moved meanwhile, even one that then changes layer, is still seen by the rays of its new
// layer and by the next trigger test.
TEST_F(Triggers, MovesWaitingBehindARayOfAnotherLayerAreNotLost) {
    FixedStep();
    ant->transform()->SetPosition({1.2f, 0, 0});
    RayHit hit;
    // The ant has moved to 1.2, but its layer 10 is not in this mask, so its move is still waiting
    // when its layer changes below.
    EXPECT_TRUE(Physics::RayCast({-5, 0, 0}, {1, 0, 0}, 20.f, Bit(0), hit)); // the marker only
    EXPECT_EQ(hit.transform, trigger->transform());
    ant->SetLayer(11);
    ASSERT_TRUE(Physics::RayCast({5, 0, 0}, {-1, 0, 0}, 20.f, Bit(11), hit));
    EXPECT_EQ(hit.transform, ant->transform());
    EXPECT_NEAR(hit.distance, 3.3f, 1e-5f);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"enter ant layer 11"}));
}

TEST_F(Triggers, ExitWhenTheOtherIsDisabledDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> remove;
        // 0 means the exit has to come out of the removing call itself; 1 means it waits for the
        // step in which the destroyed object goes.
        int framesUntilExit;
        int layer = 0;
    };
    const std::vector<Case> cases = {
        {"collider disabled", [](GameObject* o) { o->Get<Collider>()->SetEnabled(false); }, 0},
        {"object deactivated", [](GameObject* o) { o->SetActive(false); }, 0},
        {"parent deactivated", [](GameObject* o) { o->parent()->SetActive(false); }, 0},
        {"object destroyed (at the end of the frame)", [](GameObject* o) { Destroy(o); }, 1},
        // Its layer's lookup is left empty and must not keep the freed collider.
        {"the only collider of its layer destroyed", [](GameObject* o) { Destroy(o); }, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        GameObject* holder = GameObject::Create("holder");
        GameObject* other = GameObject::Create("other", holder);
        other->SetLayer(c.layer);
        other->transform()->SetPosition({0.5f, 0, 0});
        other->AddComponent<BoxCollider>();
        FixedStep();
        const std::string enter = "enter other layer " + std::to_string(c.layer);
        ASSERT_EQ(log, (std::vector<std::string>{enter}));
        c.remove(other);
        if (c.framesUntilExit) {
            EXPECT_EQ(log.size(), 1u);
            FixedStep();
        }
        EXPECT_EQ(log, (std::vector<std::string>{enter, "exit other"}));
        // Telling the handler is not enough: the pair must be gone from the physics state as well.
        EXPECT_EQ(Physics::OverlapCount(), 0u);
        Destroy(holder);
        FixedStep();
        // The trigger moving sweeps every layer again.
        trigger->transform()->SetPosition({0.1f, 0, 0});
        FixedStep();
        trigger->transform()->SetPosition({0, 0, 0});
        FixedStep();
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(Triggers, CarriedCollidersCountAsMoving) {
    GameObject* carrier = GameObject::Create("carrier");
    carrier->transform()->SetPosition({-6, 0, 0});
    GameObject* chunk = GameObject::Create("chunk", carrier);
    chunk->AddComponent<BoxCollider>();
    FixedStep();
    carrier->transform()->SetPosition({0, 0, 0}); // only the parent is written
    FixedStep();
    ASSERT_EQ(log, (std::vector<std::string>{"enter chunk layer 0"}));
    // The local position is kept, so the chunk jumps from the origin to the ant at x = 5 without
    // its own position being written.
    chunk->transform()->SetParent(ant->transform(), false); // re-parented onto the far ant
    FixedStep();
    EXPECT_EQ(log.back(), "exit chunk");
}

TEST_F(Triggers, DisabledTriggerEndsSilentlyAndEntersAgainWhenBack) {
    ant->transform()->SetPosition({0, 0, 0});
    FixedStep();
    auto* box = trigger->Get<BoxCollider>();
    // Here the trigger goes off and not the collider inside it. Its overlaps end without an exit
    // entry, and the ant, which has not moved, enters afresh once the trigger is back.
    box->SetEnabled(false);
    FixedStep();
    box->SetEnabled(true);
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"enter ant layer 10", "enter ant layer 10"}));
}

namespace {
// Destroys what enters: a boundary that removes leavers, here as simple as it gets.
class Remover : public ComponentT<Remover> {
public:
    std::vector<std::string>* log = nullptr;
    void OnVolumeEnter(Collider& other) override {
        log->push_back("remove " + other.gameObject()->name());
        // The object is switched off and not freed, so other stays usable for the exit that this
        // call sets off.
        other.gameObject()->SetActive(false);
    }
    void OnVolumeExit(Collider& other) override { log->push_back("exit " + other.gameObject()->name()); }
};
} // namespace

// An ant walking down a row of markers enters and leaves each in turn.
TEST_F(Triggers, WalkThroughARowOfMarkers) {
    // Markers stand 3 apart, and both they and the ant are 1 wide, so the ant overlaps a marker
    // within 1 of its centre. Leaving the first at x = 11 and reaching the second at x = 12, it is
    // clear in between, so an exit falls between two enters.
    for (int i = 0; i < 40; ++i) {
        GameObject* m = BoxAt("row" + std::to_string(i), {10.f + 3.f * float(i), 0, 0}, 0);
        m->Get<BoxCollider>()->SetTrigger(true);
        m->AddComponent<VolumeLog>()->log = &log;
    }
    // Quarter steps put several positions into each gap, and the walk goes on to nearly 130, past
    // 128, where the last marker at 127 is left.
    for (float x = 8.f; x < 10.f + 3.f * 40.f; x += 0.25f) {
        ant->transform()->SetPosition({x, 0, 0});
        FixedStep();
    }
    ASSERT_EQ(log.size(), 80u);
    for (size_t i = 0; i < log.size(); ++i)
        EXPECT_EQ(log[i], i % 2 ? "exit ant" : "enter ant layer 10") << i;
    EXPECT_EQ(Physics::OverlapCount(), 0u);
}

TEST_F(Triggers, HandlerRemovingTheOtherSeesEnterThenExit) {
    // The log is shared, so the fixture's own listener is switched off and the entries come from
    // the Remover alone.
    trigger->Get<VolumeLog>()->SetEnabled(false);
    trigger->AddComponent<Remover>()->log = &log;
    ant->transform()->SetPosition({0, 0, 0});
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"remove ant", "exit ant"}));
    EXPECT_EQ(Physics::OverlapCount(), 0u);
}

namespace {
// Frees what enters on the spot, as a scene unload in a handler would.
class Unloader : public ComponentT<Unloader> {
public:
    std::vector<std::string>* log = nullptr;
    void OnVolumeEnter(Collider& other) override {
        // The name is taken first, because other is gone once DestroyNow returns.
        log->push_back("unload " + other.gameObject()->name());
        World::DestroyNow(*other.gameObject());
    }
    void OnVolumeExit(Collider& other) override { log->push_back("exit " + other.gameObject()->name()); }
};
} // namespace

// The ant enters two markers in one step; the first frees it, and the second, whose enter
// was still to come, hears nothing of it.
TEST_F(Triggers, HandlerFreeingTheOtherDropsItsEventsStillToCome) {
    trigger->Get<VolumeLog>()->SetEnabled(false);
    trigger->AddComponent<Unloader>()->log = &log;
    std::vector<std::string> secondLog;
    // This box covers 1.5 to 3.5 and the marker -1 to 1. The ant at 1.2 spans 0.7 to 1.7 and so
    // reaches into both in one step.
    GameObject* second = BoxAt("second", {2.5f, 0, 0}, 0, glm::vec3(2.f)); // beside the first
    second->Get<BoxCollider>()->SetTrigger(true);
    second->AddComponent<VolumeLog>()->log = &secondLog;
    FixedStep();
    ant->transform()->SetPosition({1.2f, 0, 0}); // into both
    FixedStep();
    EXPECT_EQ(log, (std::vector<std::string>{"unload ant", "exit ant"}));
    EXPECT_TRUE(secondLog.empty());
    EXPECT_EQ(Physics::OverlapCount(), 0u);
}

namespace {
// Keeps the pairs its trigger reports as overlapping.
class PairBook : public ComponentT<PairBook> {
public:
    // A pair is written with this trigger first and the other collider second, so two triggers
    // that overlap make two pairs.
    std::set<std::pair<const Collider*, const Collider*>>* pairs = nullptr;
    void OnVolumeEnter(Collider& other) override {
        // insert says whether the pair was new, and erase below says how many it removed, so a
        // doubled enter or an exit without one fails on the spot.
        EXPECT_TRUE(pairs->insert({gameObject()->Get<Collider>(), &other}).second) << "entered twice";
    }
    void OnVolumeExit(Collider& other) override {
        EXPECT_EQ(pairs->erase({gameObject()->Get<Collider>(), &other}), 1u) << "left without entering";
    }
};
} // namespace

// A crowd that moves a few of its members a frame (carried ones, wide ones, ones that
// change size, layer or kind among them): after every step the rays and the triggers
// must see exactly what a test of every collider against every other sees.
TEST_F(Triggers, ACrowdMovingAFewAtATimeMatchesTestingEveryCollider) {
    ComponentTypes::Register<PairBook>("Test.PairBook");
    Destroy(trigger);
    Destroy(ant);
    std::mt19937 rng(38);
    auto draw = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::set<std::pair<const Collider*, const Collider*>> pairs;
    GameObject* carrier = GameObject::Create("carrier");
    std::vector<GameObject*> crowd;
    for (int i = 0; i < 120; ++i) {
        // Every tenth member hangs under the carrier. These indices are multiples of 5 too, so the
        // carried ones are triggers as well.
        GameObject* o = GameObject::Create("c" + std::to_string(i), i % 10 == 0 ? carrier : nullptr);
        o->SetLayer(i % 3 ? kSoil : kPlant);
        o->transform()->SetPosition({draw(-40, 40), draw(-2, 2), draw(-40, 40)});
        o->transform()->SetEuler({0, draw(0, 360), 0});
        Collider* c = nullptr;
        if (i % 4 == 0) {
            c = o->AddComponent<SphereCollider>();
        } else {
            auto* box = o->AddComponent<BoxCollider>();
            // Indices 29, 58 and 87 get boxes 60 wide; 0 and 116 are multiples of 29 too, but have
            // become spheres.
            box->SetSize(i % 29 == 0 ? glm::vec3(60, 1, 1) : glm::vec3(draw(1, 4), 1, 2));
            c = box;
        }
        if (i % 5 == 0) {
            c->SetTrigger(true);
            o->AddComponent<PairBook>()->pairs = &pairs;
        }
        crowd.push_back(o);
    }
    std::vector<const Collider*> colliders;
    for (GameObject* o : crowd)
        colliders.push_back(o->Get<Collider>());
    auto everyPair = [&] {
        std::vector<detail::Shape> shapes;
        std::vector<float> reach; // a sphere around each shape, to skip the far ones quickly
        for (const Collider* c : colliders) {
            shapes.push_back(c->WorldShape());
            const detail::Shape& sh = shapes.back();
            // Half the diagonal encloses a box however it is turned, and the radius does so for a
            // sphere, the only other kind here. A capsule would reach further than its radius.
            reach.push_back(sh.kind == detail::Shape::Kind::Box ? glm::length(sh.half) : sh.radius);
        }
        std::set<std::pair<const Collider*, const Collider*>> all;
        // Takes ordered pairs whose first member is a trigger; layers play no part. The extra 0.1
        // keeps rounding in the quick distance check from dropping a pair that only just touches.
        for (size_t t = 0; t < colliders.size(); ++t)
            for (size_t o = 0; o < colliders.size(); ++o)
                if (t != o && colliders[t]->isTrigger() && colliders[t]->enabled() &&
                    colliders[o]->enabled() &&
                    glm::distance(shapes[t].center, shapes[o].center) <= reach[t] + reach[o] + 0.1f &&
                    detail::Overlap(shapes[t], shapes[o]))
                    all.insert({colliders[t], colliders[o]});
        return all;
    };
    // Rays against what a test of every collider finds.
    auto raysMatch = [&](int rays, uint32_t onlyMask) {
        // An ASSERT that fails in here leaves the lambda, not the test.
        for (int r = 0; r < rays; ++r) {
            const glm::vec3 origin{draw(-45, 45), draw(-1, 1), draw(-45, 45)};
            const glm::vec3 dir{draw(-1, 1), 0.f, draw(-1, 1)};
            const uint32_t mask = onlyMask ? onlyMask : r % 2 ? Bit(kSoil) : Bit(kSoil) | Bit(kPlant);
            // kUnlimited doubles as the mark for no hit, since a real one lies within 30.
            float best = Physics::kUnlimited;
            for (const Collider* c : colliders) {
                float d;
                glm::vec3 n;
                if (c->enabled() && (mask & Bit(c->layer())) &&
                    detail::RayShape(c->WorldShape(), origin, dir / glm::length(dir), 30.f, d, n))
                    best = std::min(best, d);
            }
            RayHit hit;
            const bool got = Physics::RayCast(origin, dir, 30.f, mask, hit);
            ASSERT_EQ(got, best != Physics::kUnlimited) << r;
            if (got) {
                // Compared exactly and not within a tolerance: the query has to come to the same
                // float as the direct test of the nearest shape.
                ASSERT_EQ(hit.distance, best) << r;
            }
        }
    };
    for (int frame = 0; frame < 150; ++frame) {
        SCOPED_TRACE(frame);
        for (int k = 0; k < 6; ++k) {
            GameObject* o = crowd[size_t(rng() % crowd.size())];
            o->transform()->SetPosition(o->transform()->position() + glm::vec3(draw(-3, 3), 0, draw(-3, 3)));
        }
        // The intervals 5, 7, 9, 11, 13 and 17 share no factor, so the kinds of change fall
        // together in varying combinations over the 150 frames.
        if (frame % 7 == 0) carrier->transform()->SetPosition({draw(-10, 10), 0, draw(-10, 10)});
        // Turns and scales, of a member or of the carrier, reshape what moves with them.
        if (frame % 5 == 0) crowd[size_t(rng() % crowd.size())]->transform()->SetEuler({0, draw(0, 360), 0});
        if (frame % 9 == 0) carrier->transform()->SetLocalScale(glm::vec3(draw(0.5f, 2.f)));
        // Rays of one layer before the step leave the other layer's moved colliders waiting,
        // some of which change layer next.
        raysMatch(3, frame % 2 ? Bit(kSoil) : Bit(kPlant));
        if (frame % 11 == 0) crowd[size_t(rng() % crowd.size())]->SetLayer(rng() % 2 ? kSoil : kPlant);
        if (frame % 13 == 0) {
            // 1 + 4 * (0 to 28) gives 1, 5, 9 and so on up to 113. None is a multiple of 4, so the
            // member drawn carries a box and not a sphere.
            if (auto* box = crowd[size_t(1 + 4 * (rng() % 29))]->Get<BoxCollider>())
                box->SetSize({draw(1, 40), 1, 1});
        }
        if (frame % 17 == 0) {
            auto* c = crowd[size_t(rng() % crowd.size())]->Get<Collider>();
            // When c goes off, triggers that hold it as the other side get an exit, and their
            // PairBook erases the pair. Only the pairs c heads itself have to be removed by hand.
            c->SetEnabled(!c->enabled());
            // A trigger switched off ends its overlaps without a word.
            std::erase_if(pairs, [c](const auto& p) { return p.first == c; });
        }
        FixedStep();
        // The set is built up from events since the first frame, so a single lost or doubled one
        // would stay visible in later frames too.
        ASSERT_EQ(pairs, everyPair());
        raysMatch(20, 0);
    }
    EXPECT_FALSE(pairs.empty());
}

// A list nobody queries is put back in order only when a query looks at it. A crowd that
// walks past each other for a while with no ray on its layer, then stands still while a
// trigger jumps about, is found by the trigger just where it stands.
TEST_F(Triggers, ATriggerMovingOntoACrowdThatWalkedUnqueriedFindsEveryMember) {
    ComponentTypes::Register<PairBook>("Test.PairBook");
    Destroy(trigger);
    Destroy(ant);
    std::mt19937 rng(11);
    auto draw = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    std::set<std::pair<const Collider*, const Collider*>> pairs;
    // The crowd stays at y = 0 and within 20 of the middle in z, well inside the gate's length of
    // 60, so only x decides who is in it.
    GameObject* gate = BoxAt("gate", {0, 0, 0}, kPlant, {3, 4, 60});
    auto* gateBox = gate->Get<BoxCollider>();
    gateBox->SetTrigger(true);
    gate->AddComponent<PairBook>()->pairs = &pairs;
    std::vector<GameObject*> crowd;
    std::vector<float> speed;
    for (int i = 0; i < 300; ++i) {
        crowd.push_back(BoxAt("w" + std::to_string(i), {draw(-60, 60), 0, draw(-20, 20)}, kSoil));
        speed.push_back(draw(-4, 4));
    }
    for (int frame = 0; frame < 240; ++frame) {
        SCOPED_TRACE(frame);
        const bool walking = frame % 40 < 30;
        if (walking) {
            for (size_t i = 0; i < crowd.size(); ++i) {
                Transform* t = crowd[i]->transform();
                glm::vec3 p = t->position() + glm::vec3(speed[i], 0, 0);
                // A member that passes 60 turns round and steps back inside on its next walk, so
                // the crowd stays within reach of the gate.
                if (std::abs(p.x) > 60) speed[i] = -speed[i];
                t->SetPosition(p);
            }
        } else {
            gate->transform()->SetPosition({draw(-60, 60), 0, 0});
        }
        FixedStep();
        std::set<std::pair<const Collider*, const Collider*>> inside;
        for (GameObject* o : crowd)
            if (detail::Overlap(gateBox->WorldShape(), o->Get<Collider>()->WorldShape()))
                inside.insert({gateBox, o->Get<Collider>()});
        ASSERT_EQ(pairs, inside);
    }
    EXPECT_FALSE(pairs.empty());
}

TEST_F(Physics3D, RigidBodyFallsWithGravityUnlessKinematic) {
    GameObject* o = GameObject::Create("rock");
    auto* body = o->AddComponent<RigidBody>();
    GameObject* k = GameObject::Create("held");
    auto* held = k->AddComponent<RigidBody>();
    held->isKinematic = true;
    held->AddForce({0, 100, 0});
    rt.RunFrames(50, Time::fixedDt); // one second of fixed steps
    EXPECT_NEAR(body->velocity.y, -9.81f, 1e-3f);
    // Velocity first, then position: sum of 9.81 * 0.02 * k * 0.02 for k = 1..50.
    EXPECT_NEAR(o->transform()->position().y, -9.81f * 0.0004f * (50 * 51 / 2), 1e-3f);
    EXPECT_EQ(k->transform()->position(), glm::vec3(0.f));

    body->useGravity = false;
    body->velocity = glm::vec3(0.f);
    body->mass = 2.f;
    body->AddForce({4, 0, 0});
    glm::vec3 before = o->transform()->position();
    // The push given above is not lost over these frames: it shows once time runs again.
    Time::timeScale = 0.f;
    rt.RunFrames(10, Time::fixedDt);
    EXPECT_EQ(o->transform()->position(), before) << "no fixed steps at time scale 0";
    Time::timeScale = 1.f;
    rt.RunFrames(10, Time::fixedDt);
    // A force of 4 on a mass of 2 acts as an impulse and gives a speed of 2 at once, with no
    // factor of the step length. Ten steps of 0.02 at that speed make 0.4.
    EXPECT_NEAR(o->transform()->position().x - before.x, 2.f * 0.2f, 1e-4f);
}

TEST_F(Physics3D, TwoDimensionalBodiesAndQueries) {
    GameObject* wall = GameObject::Create("wall");
    wall->SetLayer(kSoil);
    wall->transform()->SetPosition({5, 0, 0});
    auto* poly = wall->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{-1, -2}, {1, -2}, {1, 2}, {-1, 2}});
    GameObject* post = GameObject::Create("post");
    post->SetLayer(kPlant);
    post->transform()->SetPosition({8, 0, 0});
    post->AddComponent<BoxCollider2D>()->SetSize({2, 2});

    auto bounds = poly->WorldBounds();
    EXPECT_EQ(bounds.min, glm::vec2(4, -2));
    EXPECT_EQ(bounds.max, glm::vec2(6, 2));
    EXPECT_EQ(bounds.center, glm::vec2(5, 0));

    RayHit2D hit;
    ASSERT_TRUE(Physics2D::RayCast({0, 0}, {1, 0}, Physics2D::kUnlimited, Bit(kPlant), hit));
    EXPECT_EQ(hit.collider, post->Get<BoxCollider2D>());
    EXPECT_NEAR(hit.distance, 7.f, 1e-5f);
    EXPECT_EQ(hit.normal, glm::vec2(-1, 0));
    EXPECT_FALSE(Physics2D::RayCast({0, 0}, {1, 0}, 6.9f, Bit(kPlant), hit));
    auto all = Physics2D::SegmentCastAll({0, 0}, {20, 0}, Bit(kSoil) | Bit(kPlant));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, poly);

    GameObject* ship = GameObject::Create("ship");
    auto* body = ship->AddComponent<Body2D>();
    ship->transform()->SetEuler({0, 0, 90}); // body x axis points along world y
    body->AddForce({50, 0});                 // one fixed step: dv = 50 * 0.02 = 1 along world y
    // 45 degrees a second for one second, on top of the starting 90, gives 135. The push is spent
    // in the first step, so the turning afterwards does not bend the path, which stays along world
    // y.
    body->angularVelocity = 45.f;
    rt.RunFrames(50, Time::fixedDt);
    EXPECT_NEAR(body->velocity.y, 1.f, 1e-4f);
    EXPECT_NEAR(ship->transform()->position().y, 1.f, 1e-3f);
    EXPECT_NEAR(ship->transform()->euler().z, 135.f, 1e-2f);
    body->MoveTo({3, 4});
    // The move waits for this fixed step and then takes the place of the velocity, whose 0.02
    // along y would show at the tolerance used below.
    rt.Step(Time::fixedDt);
    EXPECT_NEAR(ship->transform()->position().x, 3.f, 1e-5f);
    EXPECT_NEAR(ship->transform()->position().y, 4.f, 1e-5f);
}

TEST(VolumeOverlap, PairsOfShapes) {
    using detail::Shape;
    auto box = [](glm::vec3 c, glm::vec3 half, float yawDegrees = 0.f) {
        Shape s;
        s.kind = Shape::Kind::Box;
        s.center = c;
        s.half = half;
        glm::quat q = Quat::Euler({0, yawDegrees, 0});
        s.axes[0] = q * glm::vec3(1, 0, 0);
        s.axes[1] = q * glm::vec3(0, 1, 0);
        s.axes[2] = q * glm::vec3(0, 0, 1);
        return s;
    };
    auto sphere = [](glm::vec3 c, float r) {
        Shape s;
        s.kind = Shape::Kind::Sphere;
        s.center = c;
        s.radius = r;
        return s;
    };
    auto capsule = [](glm::vec3 a, glm::vec3 b, float r) {
        Shape s;
        s.kind = Shape::Kind::Capsule;
        s.a = a;
        s.b = b;
        s.center = (a + b) * 0.5f;
        s.radius = r;
        return s;
    };
    struct Case {
        const char* name;
        Shape s, t;
        bool overlap;
    };
    // Distances lie close to each limit. A box turned by 45 degrees reaches 1.414 towards the
    // other: from 2.3 that is 0.886, inside the face at 1, and from 2.5 it is 1.086, outside. A
    // sphere centred 0.6 beyond the corner on two axes is 0.849 away, more than its radius of 0.8;
    // at 0.5 it is 0.707 away. The crossed capsules are 0.5 apart with radii adding up to 0.6.
    const std::vector<Case> cases = {
        {"boxes apart", box({0, 0, 0}, glm::vec3(1)), box({2.1f, 0, 0}, glm::vec3(1)), false},
        {"boxes touching", box({0, 0, 0}, glm::vec3(1)), box({2, 0, 0}, glm::vec3(1)), true},
        {"turned box reaches with its corner", box({0, 0, 0}, glm::vec3(1)),
         box({2.3f, 0, 0}, glm::vec3(1), 45), true},
        {"turned box just short", box({0, 0, 0}, glm::vec3(1)), box({2.5f, 0, 0}, glm::vec3(1), 45), false},
        {"sphere near a box corner, outside", box({0, 0, 0}, glm::vec3(1)), sphere({1.6f, 1.6f, 0}, 0.8f),
         false},
        {"sphere near a box corner, inside", box({0, 0, 0}, glm::vec3(1)), sphere({1.5f, 1.5f, 0}, 0.8f),
         true},
        {"capsule lying across a box", box({0, 0, 0}, glm::vec3(1)),
         capsule({-5, 1.4f, 0}, {5, 1.4f, 0}, 0.5f), true},
        {"capsule above a box", box({0, 0, 0}, glm::vec3(1)), capsule({-5, 1.6f, 0}, {5, 1.6f, 0}, 0.5f),
         false},
        {"crossed capsules", capsule({-1, 0, 0}, {1, 0, 0}, 0.3f), capsule({0, -1, 0.5f}, {0, 1, 0.5f}, 0.3f),
         true},
        {"capsule and sphere past its end", capsule({0, 0, 0}, {0, 2, 0}, 0.5f), sphere({0, 3.1f, 0}, 0.5f),
         false},
        {"spheres", sphere({0, 0, 0}, 1), sphere({0, 1.9f, 0}, 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::Overlap(c.s, c.t), c.overlap);
        // Asking both ways round covers pairs of different kinds whichever shape comes first.
        EXPECT_EQ(detail::Overlap(c.t, c.s), c.overlap) << "symmetric";
    }
}

// Overlap settles a box whose centre lies inside the other without trying every axis; it
// must answer as the full axis test does, also for centres just inside or outside a face,
// for boxes turned any way and for sizes from tiny to large, where rounding is widest.
TEST(VolumeOverlap, BoxPairsAnswerAsTheFullAxisTest) {
    using detail::Shape;
    std::mt19937 rng(5);
    auto draw = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto box = [&](glm::vec3 c, float scale) {
        Shape s;
        s.kind = Shape::Kind::Box;
        s.center = c;
        // About one box in five has no size at all and is just a point, and a height drawn near 0
        // makes others flat.
        s.half =
            rng() % 5 == 0 ? glm::vec3(0.f) : glm::vec3(draw(0.01f, 1), draw(0.f, 1), draw(0.01f, 1)) * scale;
        // About a third turn around y only, so pairs with a parallel axis come up. The cross
        // product of two parallel axes vanishes, which an axis test has to cope with. The others
        // turn freely.
        glm::quat q = rng() % 3 == 0
                          ? Quat::Euler({0, draw(0, 360), 0})
                          : glm::normalize(glm::quat(draw(-1, 1), draw(-1, 1), draw(-1, 1), draw(-1, 1)));
        s.axes[0] = q * glm::vec3(1, 0, 0);
        s.axes[1] = q * glm::vec3(0, 1, 0);
        s.axes[2] = q * glm::vec3(0, 0, 1);
        return s;
    };
    int agree[2] = {0, 0};
    for (int i = 0; i < 20000; ++i) {
        // Spreads sizes evenly over the powers of ten from 0.01 to 10000; the position drawn next
        // grows with the size.
        const float scale = std::pow(10.f, draw(-2, 4));
        const glm::vec3 at{draw(-1, 1) * scale, draw(-1, 1) * scale, draw(-1, 1) * scale};
        const Shape a = box(at, scale);
        // The other centre near a face of the first: a little inside, on it, or a little out.
        const float near[] = {1.f, 1.f - 1e-4f, 1.f - 3e-4f, 1.f - 1e-6f, 1.f + 1e-6f, draw(0, 3)};
        glm::vec3 t{draw(-1, 1), draw(-1, 1), draw(-1, 1)};
        // t counts in half extents of a, so 1 is its face. One coordinate, picked at random, is
        // replaced by a value from the list on either side, while the other two stay within the
        // box.
        t[rng() % 3] = near[rng() % 6] * (rng() % 2 ? 1.f : -1.f);
        const glm::vec3 c =
            at + a.axes[0] * (a.half.x * t.x) + a.axes[1] * (a.half.y * t.y) + a.axes[2] * (a.half.z * t.z);
        const Shape b = box(c, scale * draw(0.f, 1.f));
        const bool full = detail::BoxesMeetOnEveryAxis(a, b);
        ASSERT_EQ(detail::Overlap(a, b), full) << i;
        // Each order is compared with the full test in that same order, as rounding may let the
        // two orders differ in a close case.
        ASSERT_EQ(detail::Overlap(b, a), detail::BoxesMeetOnEveryAxis(b, a)) << i;
        // The bool serves as the index: 0 counts the pairs that are apart, 1 the pairs that meet.
        ++agree[full];
    }
    // Both answers came up often.
    EXPECT_GT(agree[0], 1000);
    EXPECT_GT(agree[1], 1000);
}
