/*
 * Tests two singleton bases: Singleton, whose managers are plain objects made on first access, and
 * SingletonOfMono, whose managers are components in a scene. The small managers declared first
 * record what happens to them, partly in static fields, since those outlive the instances being
 * dropped. Plain managers last until ResetSingletonsForTests, so each test of them begins with
 * that call. The component tests build a harness loop instead and step it after destroying
 * objects. Whether a component manager is found, made or left absent depends on its policy.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "support/Harness.h"

namespace Moru {

class PlainMgr : public Singleton<PlainMgr> {
public:
    int value = 0;
    static inline int made = 0;
    static inline int disposed = 0;
    void Dispose() override { ++disposed; }

private:
    // The constructor is private, so the base can make the instance only as a friend.
    friend class Singleton<PlainMgr>;
    PlainMgr() { ++made; }
};

class FlakyMgr : public Singleton<FlakyMgr> {
public:
    // Static, because the constructor reads it before a test could reach any instance.
    static inline bool fail = true;

private:
    friend class Singleton<FlakyMgr>;
    FlakyMgr() {
        if (fail) throw std::runtime_error("not yet");
    }
};

// Asks for itself while being made; how far it went is kept for the test.
class SelfAskingMgr : public Singleton<SelfAskingMgr> {
public:
    static inline int attempts = 0;

private:
    friend class Singleton<SelfAskingMgr>;
    SelfAskingMgr() {
        // Counted before the nested call, because the exception thrown there leaves the
        // constructor at once.
        ++attempts;
        Instance();
    }
};

// Made newest first; each records its drop.
class DropOrderLog {
public:
    static inline std::vector<std::string> dropped;
};
// Each N is a separate type with an instance of its own, which gives the order test several
// managers from one definition.
template <int N> class OrderedMgr : public Singleton<OrderedMgr<N>> {
public:
    void Dispose() override { DropOrderLog::dropped.push_back("mgr" + std::to_string(N)); }
};

class SceneMgr : public SingletonOfMono<SceneMgr> {
public:
    int placed = 0;
};

class StayingMgr : public SingletonOfMono<StayingMgr, SceneInstance::FoundOrMadeToStay> {};

class PlacedMgr : public SingletonOfMono<PlacedMgr, SceneInstance::PlacedOnly> {
public:
    // Claiming on creation makes the latest one created the answer of Instance(); the release
    // withdraws it when the object is destroyed.
    void OnCreate() override { ClaimInstance(); }
    void OnDestroyed() override { ReleaseInstance(); }
};

} // namespace Moru

namespace {

using Moru::FlakyMgr;
using Moru::PlacedMgr;
using Moru::PlainMgr;
using Moru::SceneMgr;
using Moru::StayingMgr;

TEST(SingletonTest, PlainManagerIsMadeOnceThroughItsPrivateConstructor) {
    Moru::ResetSingletonsForTests();
    // Zeroed after the reset, since the reset can itself dispose of a manager left by an earlier
    // test and raise the count.
    PlainMgr::made = PlainMgr::disposed = 0;
    FlakyMgr::fail = true;
    PlainMgr& a = PlainMgr::Instance();
    a.value = 7;
    EXPECT_EQ(&PlainMgr::Instance(), &a);
    EXPECT_EQ(PlainMgr::Instance().value, 7);
    EXPECT_EQ(PlainMgr::made, 1);

    // A constructor that throws leaves no instance; the next access tries again.
    EXPECT_THROW(FlakyMgr::Instance(), std::runtime_error);
    FlakyMgr::fail = false;
    EXPECT_NO_THROW(FlakyMgr::Instance());

    Moru::ResetSingletonsForTests();
    EXPECT_EQ(PlainMgr::disposed, 1);
    // The 7 written earlier is gone, so this is a new object and not the old one handed out again.
    EXPECT_EQ(PlainMgr::Instance().value, 0);
    EXPECT_EQ(PlainMgr::made, 2);
}

TEST(SingletonTest, AConstructorAskingForItsOwnInstanceIsRefused) {
    Moru::ResetSingletonsForTests();
    Moru::SelfAskingMgr::attempts = 0;
    EXPECT_THROW(Moru::SelfAskingMgr::Instance(), std::logic_error);
    // One attempt means the nested request was refused before a second constructor could start, so
    // there is no endless recursion.
    EXPECT_EQ(Moru::SelfAskingMgr::attempts, 1);
    // Nothing half-made is kept: the next access tries again, and is refused again.
    EXPECT_THROW(Moru::SelfAskingMgr::Instance(), std::logic_error);
    EXPECT_EQ(Moru::SelfAskingMgr::attempts, 2);
}

TEST(SingletonTest, TheTestResetDropsEveryManagerNewestFirst) {
    Moru::ResetSingletonsForTests();
    // Cleared after the reset, which may have recorded drops of its own.
    Moru::DropOrderLog::dropped.clear();
    Moru::OrderedMgr<2>::Instance();
    Moru::OrderedMgr<1>::Instance();
    Moru::OrderedMgr<3>::Instance();
    Moru::OrderedMgr<1>::Instance(); // already made: keeps its place
    Moru::ResetSingletonsForTests();
    EXPECT_EQ(Moru::DropOrderLog::dropped, (std::vector<std::string>{"mgr3", "mgr1", "mgr2"}));
    // Made again after the reset, it is dropped by the next one.
    Moru::OrderedMgr<2>::Instance();
    Moru::ResetSingletonsForTests();
    EXPECT_EQ(Moru::DropOrderLog::dropped.back(), "mgr2");
    // Three drops from the first reset and one from the second: managers already dropped are not
    // disposed of again.
    EXPECT_EQ(Moru::DropOrderLog::dropped.size(), 4u);
}

TEST(SingletonTest, SceneManagerIsFoundOrCreated) {
    harness::Loop rt{harness::EngineOnly};
    // Placed in the scene: found, nothing created.
    engine::GameObject* placed = engine::GameObject::Create("GameMgr");
    SceneMgr* mine = placed->AddComponent<SceneMgr>();
    mine->placed = 1;
    EXPECT_EQ(SceneMgr::Instance(), mine);
    EXPECT_EQ(engine::Query::FindByName("(singleton)Moru.SceneMgr"), nullptr);

    // Gone: the next access creates one object named after the full type.
    engine::Destroy(placed);
    // Gives the destroy a frame to take effect; only then can the lookup find the scene without a
    // manager.
    rt->Step(1.f / 60.f);
    SceneMgr* created = SceneMgr::Instance();
    ASSERT_NE(created, nullptr);
    // A fresh component has 0 here, while the destroyed one held 1.
    EXPECT_EQ(created->placed, 0);
    EXPECT_EQ(created->gameObject()->name(), "(singleton)Moru.SceneMgr");
    EXPECT_EQ(SceneMgr::Instance(), created);
    EXPECT_EQ(engine::Query::FindAllComponents<SceneMgr>().size(), 1u);

    // An inactive holder is not found.
    engine::Destroy(created->gameObject());
    rt->Step(1.f / 60.f);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<SceneMgr>();
    hidden->SetActive(false);
    SceneMgr* again = SceneMgr::Instance();
    ASSERT_NE(again, nullptr);
    // Under the default policy an inactive holder is passed over and another manager is made
    // beside it.
    EXPECT_NE(again->gameObject(), hidden);
}

} // namespace

namespace {

TEST(SingletonTest, AManagerThatStaysIsMadeWhereSceneChangesCannotUnloadIt) {
    harness::Loop rt{harness::EngineOnly};
    // Existing() looks without creating, so it can be asked before the first Instance() call
    // without changing the outcome.
    EXPECT_EQ(StayingMgr::Existing(), nullptr);
    StayingMgr* made = StayingMgr::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->scene(), engine::Scenes::Persistent());
    EXPECT_EQ(StayingMgr::Existing(), made);
    // The made manager has to go first, or it would remain a candidate besides the hidden one.
    engine::Destroy(made->gameObject());
    rt->Step(1.f / 60.f);

    // One placed on an inactive object counts.
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    StayingMgr* placed = hidden->AddComponent<StayingMgr>();
    hidden->SetActive(false);
    EXPECT_EQ(StayingMgr::Instance(), placed);
}

TEST(SingletonTest, APlacedManagerIsTheOnePlacedLastAndIsNeverMade) {
    harness::Loop rt{harness::EngineOnly};
    // With this policy Instance() can return null, so a caller has to check the result.
    EXPECT_EQ(PlacedMgr::Instance(), nullptr);
    EXPECT_EQ(engine::Query::FindAllComponents<PlacedMgr>().size(), 0u);

    engine::GameObject* first = engine::GameObject::Create("First");
    PlacedMgr* a = first->AddComponent<PlacedMgr>();
    EXPECT_EQ(PlacedMgr::Instance(), a);
    PlacedMgr* b = engine::GameObject::Create("Second")->AddComponent<PlacedMgr>();
    // The newer claim wins although the first manager is still alive.
    EXPECT_EQ(PlacedMgr::Instance(), b);

    // Gone: no other is made in its place.
    engine::Destroy(b->gameObject());
    engine::Destroy(first);
    rt->Step(1.f / 60.f);
    EXPECT_EQ(PlacedMgr::Instance(), nullptr);
    EXPECT_EQ(PlacedMgr::Existing(), nullptr);
    EXPECT_EQ(engine::Query::FindAllComponents<PlacedMgr>().size(), 0u);
}

} // namespace
