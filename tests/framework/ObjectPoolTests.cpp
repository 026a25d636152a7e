#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "framework/ObjectPool.h"
#include "engine/SpareNodes.h"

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

// One pool mechanism stands under forms, entities and the object pool service; these are
// the rules all of them get.
TEST(ObjectPool, TakesTheObjectFreeLongestAndForgetsTargetsThatWentAway) {
    g_Released.clear();
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("p", 10);
    int t[4];
    for (int i = 0; i < 4; ++i)
        pool.Register(Fly::Make(std::string(1, char('a' + i)), &t[i]), true);
    for (int i : {2, 0, 3, 1})
        pool.Return(&t[i]);
    EXPECT_EQ(pool.Take()->Name(), "c"); // returned first
    // A match picks the longest free of those that match.
    EXPECT_EQ(pool.TakeIf([](const Fly& f) { return f.Name() != "a"; })->Name(), "d");
    EXPECT_EQ(pool.TakeIf([](const Fly& f) { return f.Name() == "z"; }), nullptr);

    // A discarded object goes at once, in use or free.
    EXPECT_TRUE(pool.Discard(&t[2]));
    EXPECT_FALSE(pool.Discard(&t[2]));
    EXPECT_EQ(g_Released, (std::vector<std::string>{"c"}));

    // A target gone by itself is dropped without a release and never handed out.
    struct Mortal : ObjectBase {
        bool* gone;
        bool IsGone() const override { return *gone; }
        void Release(bool) override { g_Released.push_back("mortal"); }
    };
    bool gone = false;
    auto& mortals = service.CreatePool<Mortal>("m", 10);
    auto m = std::make_unique<Mortal>();
    m->gone = &gone;
    m->Initialize("m", &gone);
    mortals.Register(std::move(m), false);
    EXPECT_EQ(mortals.FreeCount(), 1);
    gone = true;
    EXPECT_EQ(mortals.FreeCount(), 0);
    EXPECT_EQ(mortals.Take(), nullptr);
    EXPECT_EQ(mortals.Count(), 0);

    // Shutdown: those in use in the order they came, then the free ones free longest first.
    g_Released.clear();
    pool.Shutdown();
    EXPECT_EQ(g_Released, (std::vector<std::string>{"d!", "a!", "b!"}));
}

TEST(ObjectPool, ExpiredObjectsGoFreeLongestFirstOnceTheirTimeIsReached) {
    g_Released.clear();
    engine::Time::realSinceStart = 0;
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("p", 10);
    pool.SetExpireTime(2.f);
    int t[3];
    for (int i = 0; i < 3; ++i)
        pool.Register(Fly::Make(std::string(1, char('a' + i)), &t[i]), true);
    engine::Time::realSinceStart = 1;
    pool.Return(&t[2]);
    pool.Return(&t[0]);
    engine::Time::realSinceStart = 2;
    pool.Return(&t[1]);
    service.Update(0, 0);
    EXPECT_TRUE(g_Released.empty());
    engine::Time::realSinceStart = 3; // exactly the expire time for the first two
    service.Update(0, 0);
    EXPECT_EQ(g_Released, (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(pool.FreeCount(), 1);
    engine::Time::realSinceStart = 0;
}

TEST(ObjectPool, AGoneTargetIsNeverHandedOutAndItsAddressMayComeBack) {
    ObjectPool service;
    struct Mortal : ObjectBase {
        bool gone = false;
        bool IsGone() const override { return gone; }
        void Release(bool) override { g_Released.push_back(Name()); }
    };
    auto& pool = service.CreatePool<Mortal>("m", 4);
    int target = 0;
    auto first = std::make_unique<Mortal>();
    first->Initialize("first", &target);
    Mortal& a = pool.Register(std::move(first), true);
    a.gone = true;
    EXPECT_EQ(pool.Count(), 0);
    // A new object at the gone one's address registers and is the one returned.
    auto second = std::make_unique<Mortal>();
    second->Initialize("second", &target);
    pool.Register(std::move(second), true);
    // A live one of that target is still one too many.
    auto third = std::make_unique<Mortal>();
    third->Initialize("third", &target);
    EXPECT_THROW(pool.Register(std::move(third), true), std::logic_error);
    pool.Return(&target);
    EXPECT_TRUE(pool.CanTake());
    EXPECT_EQ(pool.Take()->Name(), "second");

    // Many out at once, then all gone: none counts, none is released.
    g_Released.clear();
    std::vector<int> many(40);
    std::vector<Mortal*> held;
    for (int& t : many) {
        auto m = std::make_unique<Mortal>();
        m->Initialize("many", &t);
        held.push_back(&pool.Register(std::move(m), true));
    }
    EXPECT_EQ(pool.Count(), 41);
    for (Mortal* m : held)
        m->gone = true;
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_EQ(pool.FreeCount(), 0);
    EXPECT_THROW(pool.Return(&many[0]), std::logic_error);
    EXPECT_TRUE(g_Released.empty());
}

// Objects sharing a name (the instances of one asset): a named take looks at that name's
// free ones only, oldest first, skipping the gone; a discard anywhere leaves every other
// object found by its target and the shutdown order as they came.
TEST(ObjectPool, NamedTakesAndDiscardsKeepTheOrderOfEachName) {
    ObjectPool service;
    struct Mortal : ObjectBase {
        bool gone = false;
        bool IsGone() const override { return gone; }
        void Release(bool isShutdown) override { g_Released.push_back(Name() + (isShutdown ? "!" : "")); }
    };
    auto& pool = service.CreatePool<Mortal>("m", 10);
    int t[6];
    std::vector<Mortal*> m;
    const char* names[] = {"x", "y", "x", "x", "y", "x"};
    for (int i = 0; i < 6; ++i) {
        auto o = std::make_unique<Mortal>();
        o->Initialize(names[i], &t[i]);
        m.push_back(&pool.Register(std::move(o), true));
    }
    for (int i : {3, 1, 5, 0, 2})
        pool.Return(&t[i]);
    m[5]->gone = true; // second of the x list
    auto any = [](const Mortal&) { return true; };
    EXPECT_EQ(pool.TakeIfNamed("x", any), m[3]);
    EXPECT_EQ(pool.TakeIfNamed("x", any), m[0]); // past the gone one
    EXPECT_EQ(pool.TakeIfNamed("z", any), nullptr);
    EXPECT_EQ(pool.Take(), m[1]); // the oldest free of all names
    EXPECT_EQ(pool.Count(), 5);

    g_Released.clear();
    EXPECT_TRUE(pool.Discard(&t[0])); // the first one, in use
    EXPECT_EQ(g_Released, (std::vector<std::string>{"x"}));
    EXPECT_TRUE(pool.IsInUse(&t[3]));
    EXPECT_TRUE(pool.IsInUse(&t[4]));
    EXPECT_FALSE(pool.IsInUse(&t[2]));
    pool.Return(&t[4]);
    EXPECT_THROW(pool.Return(&t[4]), std::logic_error);
    EXPECT_EQ(pool.TakeIfNamed("x", any), m[2]);

    g_Released.clear();
    pool.Shutdown();
    EXPECT_EQ(g_Released, (std::vector<std::string>{"y!", "x!", "x!", "y!"}));
}

// The icon fly registers its object before it names the target: it is still found by it.
TEST(ObjectPool, AnObjectGivenItsTargetAfterRegisteringIsFoundByIt) {
    g_Released.clear();
    ObjectPool service;
    auto& pool = service.CreatePool<Fly>("p", 2);
    int a, b;
    pool.Register(std::make_unique<Fly>(), true).Initialize("a", &a);
    pool.Register(std::make_unique<Fly>(), true).Initialize("b", &b);
    EXPECT_TRUE(pool.IsInUse(&b));
    pool.Return(&b);
    EXPECT_FALSE(pool.IsInUse(&b));
    EXPECT_THROW(pool.Register(Fly::Make("again", &a), false), std::logic_error);
    EXPECT_EQ(pool.Take()->Target(), &b);
    EXPECT_TRUE(pool.Discard(&a));
    EXPECT_EQ(g_Released, (std::vector<std::string>{"a"}));
}

// A request map's nodes kept for the next requests: a kept node keeps what it held for the
// caller to overwrite (its names' room), an existing key is returned as it is and costs no
// kept node, and no more than the limit are kept.
TEST(SpareNodes, KeptNodesServeLaterKeysUpToTheLimit) {
    using Map = std::map<int, std::string>;
    Map map;
    engine::SpareNodes<Map> spare(2);
    spare.Insert(map, 1) = std::string(40, 'a');
    const char* room = map[1].data();
    spare.Keep(map.extract(1));
    EXPECT_EQ(spare.Count(), 1u);
    std::string& reused = spare.Insert(map, 7);
    EXPECT_EQ(spare.Count(), 0u);
    EXPECT_EQ(reused, std::string(40, 'a')); // the caller sets it
    EXPECT_EQ(reused.data(), room);
    reused = "seven";
    spare.Keep(map.extract(7));
    EXPECT_EQ(spare.Insert(map, 3), "seven");
    map[4] = "four";
    spare.Keep(map.extract(3));
    EXPECT_EQ(spare.Insert(map, 4), "four") << "an existing entry as it is";
    EXPECT_EQ(spare.Count(), 1u);
    EXPECT_EQ(map.size(), 1u);
    map[5];
    map[6];
    spare.Keep(map.extract(5));
    spare.Keep(map.extract(6));
    EXPECT_EQ(spare.Count(), 2u);
    spare.Keep(map.extract(4));
    EXPECT_EQ(spare.Count(), 2u);
    spare.Keep(Map::node_type());
    EXPECT_EQ(spare.Count(), 2u);
}
