#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "framework/ObjectPool.h"

using namespace framework;

namespace {
std::vector<std::string> g_Released;
struct Fly : ObjectBase {
    int extraIcons = 0; // survives reuse, as the real fly object's cloned icons do
    int spawns = 0;
    static std::unique_ptr<Fly> Make(const std::string& name, int* target) {
        auto f = std::make_unique<Fly>();
        f->Initialize(name, target);
        return f;
    }
    void OnSpawn() override { spawns++; }
    void Release(bool isShutdown) override { g_Released.push_back(Name() + (isShutdown ? "!" : "")); }
};
struct Other : ObjectBase {
    void Release(bool) override {}
};
} // namespace

TEST(ObjectPool, SurplusFreeObjectsGoAtOnceOldestFirst) {
    g_Released.clear();
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("IconFly", 2);
    int t[3];
    pool.Register(Fly::Make("a", &t[0]), true);
    pool.Register(Fly::Make("b", &t[1]), true);
    pool.Register(Fly::Make("c", &t[2]), true);
    EXPECT_FALSE(pool.CanTake());
    EXPECT_EQ(pool.Take(), nullptr);
    pool.Return(&t[1]);
    pool.Return(&t[0]);
    EXPECT_TRUE(g_Released.empty());
    pool.Return(&t[2]); // three free, capacity two: the one returned first goes
    EXPECT_EQ(g_Released, (std::vector<std::string>{"b"}));
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(pool.FreeCount(), 2);

    pool.SetCapacity(1);
    EXPECT_EQ(g_Released, (std::vector<std::string>{"b", "a"}));
}

TEST(ObjectPool, TakeReusesWithoutResettingAndMisuseThrows) {
    g_Released.clear();
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("IconFly", 2);
    int t1, t2;
    pool.Register(Fly::Make("one", &t1), false);
    Fly* f = pool.Take();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Target(), &t1);
    f->extraIcons = 3;
    pool.Return(&t1);
    Fly* again = pool.Take();
    EXPECT_EQ(again, f);
    EXPECT_EQ(again->extraIcons, 3);
    EXPECT_EQ(again->spawns, 2);

    EXPECT_THROW(pool.Return(&t2), std::logic_error); // not from this pool
    pool.Return(&t1);
    EXPECT_THROW(pool.Return(&t1), std::logic_error); // already free
    EXPECT_THROW(pool.Register(Fly::Make("dup", &t1), false), std::logic_error);
    EXPECT_THROW(service.CreatePool<Fly>("IconFly", 1), std::logic_error);
    EXPECT_NO_THROW(service.CreatePool<Other>("IconFly", 1)); // names are per type
    EXPECT_TRUE(service.HasPool<Other>("IconFly"));
    EXPECT_FALSE(service.HasPool<Other>("Else"));
}

TEST(ObjectPool, ReleaseFreeExpiryAndDestroy) {
    g_Released.clear();
    engine::Time::realSinceStart = 0;
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("p", 10);
    int t[4];
    pool.Register(Fly::Make("busy", &t[0]), true);
    pool.Register(Fly::Make("locked", &t[1]), false).SetLocked(true);
    pool.Register(Fly::Make("free", &t[2]), false);
    pool.ReleaseFree();
    EXPECT_EQ(g_Released, (std::vector<std::string>{"free"}));

    pool.SetExpireTime(5.f);
    pool.Register(Fly::Make("old", &t[3]), false);
    engine::Time::realSinceStart = 4;
    service.Update(0, 0);
    EXPECT_EQ(pool.Count(), 3);
    engine::Time::realSinceStart = 6;
    service.Update(0, 0);
    EXPECT_EQ(g_Released.back(), "old");
    EXPECT_EQ(pool.Count(), 2); // the busy and the locked one stay

    EXPECT_TRUE(service.DestroyPool<Fly>("p"));
    EXPECT_FALSE(service.HasPool<Fly>("p"));
    EXPECT_EQ(g_Released, (std::vector<std::string>{"free", "old", "busy!", "locked!"}));
    engine::Time::realSinceStart = 0;
}
