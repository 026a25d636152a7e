#include <gtest/gtest.h>

#include <stdexcept>

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace Moru {

class PlainMgr : public Singleton<PlainMgr> {
public:
    int value = 0;
    static inline int made = 0;
    static inline int disposed = 0;
    void Dispose() override { ++disposed; }

private:
    friend class Singleton<PlainMgr>;
    PlainMgr() { ++made; }
};

class FlakyMgr : public Singleton<FlakyMgr> {
public:
    static inline bool fail = true;

private:
    friend class Singleton<FlakyMgr>;
    FlakyMgr() {
        if (fail) throw std::runtime_error("not yet");
    }
};

class SceneMgr : public SingletonOfMono<SceneMgr> {
public:
    int placed = 0;
};

} // namespace Moru

namespace {

using Moru::FlakyMgr;
using Moru::PlainMgr;
using Moru::SceneMgr;

TEST(SingletonTest, PlainManagerIsMadeOnceThroughItsPrivateConstructor) {
    Moru::ResetSingletonsForTests();
    PlainMgr::made = PlainMgr::disposed = 0;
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
    EXPECT_EQ(PlainMgr::Instance().value, 0);
    EXPECT_EQ(PlainMgr::made, 2);
}

TEST(SingletonTest, SceneManagerIsFoundOrCreated) {
    engine::Runtime rt;
    // Placed in the scene: found, nothing created.
    engine::GameObject* placed = engine::GameObject::Create("GameMgr");
    SceneMgr* mine = placed->AddComponent<SceneMgr>();
    mine->placed = 1;
    EXPECT_EQ(SceneMgr::Instance(), mine);
    EXPECT_EQ(engine::Query::FindByName("(singleton)Moru.SceneMgr"), nullptr);

    // Gone: the next access creates one object named after the full type.
    engine::Destroy(placed);
    rt.Step(1.f / 60.f);
    SceneMgr* created = SceneMgr::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->placed, 0);
    EXPECT_EQ(created->gameObject()->name(), "(singleton)Moru.SceneMgr");
    EXPECT_EQ(SceneMgr::Instance(), created);
    EXPECT_EQ(engine::Query::FindAllComponents<SceneMgr>().size(), 1u);

    // An inactive holder is not found.
    engine::Destroy(created->gameObject());
    rt.Step(1.f / 60.f);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    hidden->AddComponent<SceneMgr>();
    hidden->SetActive(false);
    SceneMgr* again = SceneMgr::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject(), hidden);
}

} // namespace
