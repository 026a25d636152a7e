/*
 * Checks how objects go in and out of a pool reached through static calls, by pointer identity and
 * by the per-type counts of InfoOf. The pool is shared by the tests, so each one calls ClearAll
 * first, to count from zero, and again at its end. Released objects stay readable until then,
 * which lets the tests look at their fields.
 */
#include <gtest/gtest.h>

#include "framework/ReferencePool.h"

using namespace framework;

namespace {
struct Thing : IReference {
    int payload = 0;
    // Left alone by Clear, so it counts how often the pool has called it.
    int clears = 0;
    void Clear() override {
        clears++;
        payload = 0;
    }
};
struct OtherRef : IReference {
    void Clear() override {}
};
} // namespace

TEST(ReferencePool, ReusesReleasedObjectsPerTypeAndCounts) {
    ReferencePool::ClearAll();
    Thing* a = ReferencePool::Acquire<Thing>();
    Thing* b = ReferencePool::Acquire<Thing>();
    a->payload = 42;
    ReferencePool::Release(a);
    EXPECT_EQ(a->payload, 0);
    EXPECT_EQ(a->clears, 1);
    EXPECT_TRUE(ReferencePool::IsFree(a));
    EXPECT_FALSE(ReferencePool::IsFree(b));

    OtherRef* o = ReferencePool::Acquire<OtherRef>(); // another type never gets a Thing
    EXPECT_NE(static_cast<void*>(o), static_cast<void*>(a));
    EXPECT_EQ(ReferencePool::Acquire<Thing>(), a);

    auto info = ReferencePool::InfoOf<Thing>();
    // Acquired a, b and then a again: three acquires, but only two objects made. The one release
    // was followed by the reuse of a, so both are in use and none is free.
    EXPECT_EQ(info.acquired, 3);
    EXPECT_EQ(info.added, 2);
    EXPECT_EQ(info.released, 1);
    EXPECT_EQ(info.using_, 2);
    EXPECT_EQ(info.unused, 0);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::InfoOf<Thing>().acquired, 0);
}

TEST(ReferencePool, ReleasingAFreeObjectOrNullIsAnError) {
    ReferencePool::ClearAll();
    Thing* a = ReferencePool::Acquire<Thing>();
    ReferencePool::Release(a);
    EXPECT_THROW(ReferencePool::Release(a), std::logic_error);
    EXPECT_EQ(a->clears, 1); // the refused release does not clear again
    EXPECT_THROW(ReferencePool::Release(nullptr), std::logic_error);
    EXPECT_EQ(ReferencePool::InfoOf<Thing>().unused, 1);
    ReferencePool::ClearAll();
}

namespace {
// Resets itself by assignment, as event classes do.
struct SelfReset : IReference {
    int value = 0;
    // Overwrites the whole object, base part included, so the pool's knowledge of whether it is
    // free must survive the assignment.
    void Clear() override { *this = SelfReset(); }
};
} // namespace

TEST(ReferencePool, ClearByAssignmentKeepsThePoolsBookkeeping) {
    ReferencePool::ClearAll();
    SelfReset* a = ReferencePool::Acquire<SelfReset>();
    a->value = 5;
    ReferencePool::Release(a);
    EXPECT_TRUE(ReferencePool::IsFree(a));
    EXPECT_EQ(a->value, 0);
    EXPECT_THROW(ReferencePool::Release(a), std::logic_error);
    EXPECT_EQ(ReferencePool::Acquire<SelfReset>(), a);
    ReferencePool::Release(a);
    auto info = ReferencePool::InfoOf<SelfReset>();
    EXPECT_EQ(info.added, 1);
    EXPECT_EQ(info.unused, 1);
    ReferencePool::ClearAll(); // each object deleted once
}

// Objects made ahead: free and counted as made, taken by the next acquires without a new
// one, topped up only to the count asked, and released like any other.
TEST(ReferencePool, AddMakesFreeObjectsThatLaterAcquiresTake) {
    ReferencePool::ClearAll();
    Thing* held = ReferencePool::Acquire<Thing>();
    // The count asked is of free objects: held is in use and does not count, so three are made and
    // added becomes 1 + 3 = 4.
    ReferencePool::Add<Thing>(3);
    auto info = ReferencePool::InfoOf<Thing>();
    EXPECT_EQ(info.unused, 3);
    EXPECT_EQ(info.using_, 1);
    EXPECT_EQ(info.added, 4);
    EXPECT_EQ(info.acquired, 1);
    ReferencePool::Add<Thing>(2); // enough free already
    EXPECT_EQ(ReferencePool::InfoOf<Thing>().added, 4);

    Thing* a = ReferencePool::Acquire<Thing>();
    Thing* b = ReferencePool::Acquire<Thing>();
    EXPECT_NE(a, held);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->clears, 0) << "a made one is handed out as made";
    info = ReferencePool::InfoOf<Thing>();
    EXPECT_EQ(info.added, 4);
    EXPECT_EQ(info.unused, 1);
    ReferencePool::Release(a);
    ReferencePool::Release(held);
    EXPECT_TRUE(ReferencePool::IsFree(a));
    // One was still free after a and b were taken; a and held coming back make three.
    EXPECT_EQ(ReferencePool::InfoOf<Thing>().unused, 3);
    ReferencePool::ClearAll();
}
