/*
 * Exercises EventPool through a gtest fixture: two small event classes carry an integer, and
 * handlers append a tag and that integer to a list of strings, so a test reads call order straight
 * from the list. Events go in either through FireNow, which dispatches inside the call, or through
 * Fire, which queues them until DrainForTests. After dispatch the event object returns to
 * ReferencePool, whose counts are shared by the tests and therefore reset around each one.
 * Subscriptions are identified by a token or by an object and method pair, and much of the code
 * changes them while a dispatch is running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "framework/EventPool.h"

using namespace framework;

namespace {

// Clear counts its calls, so a test can tell that an event was released exactly once.
struct PingEventArgs : EventArgsT<PingEventArgs> {
    int value = 0;
    int clears = 0;
    void Clear() override { clears++; } // keeps value: recycled objects are not fresh
    // Acquire may hand back a recycled object that still carries its previous value, so value has
    // to be set on each creation.
    static PingEventArgs* Create(int v) {
        auto* e = Acquire();
        e->value = v;
        return e;
    }
};
struct PongEventArgs : EventArgsT<PongEventArgs> {
    int value = 0;
    static PongEventArgs* Create(int v) {
        auto* e = Acquire();
        e->value = v;
        return e;
    }
};

// Handlers receive the base class, so the id selects the cast. Any id other than Ping's is taken
// as Pong, unchecked; call it with these two classes and no others.
int ValueOf(GameEventArgs& e) {
    if (e.Id() == PingEventArgs::EventId()) return static_cast<PingEventArgs&>(e).value;
    return static_cast<PongEventArgs&>(e).value;
}

// ReferencePool is static and outlives the fixture, so it is emptied before and after each test;
// otherwise exact counts such as unused == 2 would depend on which tests ran earlier. The pool is
// shut down before that final clearing.
class EventPoolTest : public ::testing::Test {
protected:
    void SetUp() override { ReferencePool::ClearAll(); }
    void TearDown() override {
        pool.Shutdown();
        ReferencePool::ClearAll();
    }
    // The returned handler is the token needed to unsubscribe or check this subscription later.
    // The tag is captured by value because the lambda outlives the call. With tag "a", an event of
    // value 2 adds "a2".
    EventHandler Log(const std::string& tag, int id) {
        return pool.Subscribe(id, [this, tag](const void*, GameEventArgs& e) {
            seen.push_back(tag + std::to_string(ValueOf(e)));
        });
    }
    EventPool pool;
    std::vector<std::string> seen;
};

// Writes to a list it does not own, so two listeners with separate lists show which object was
// called. OnOther has the same signature as OnPing, giving one object two distinct handlers.
struct Listener {
    std::vector<int>* out;
    void OnPing(const void*, GameEventArgs& e) { out->push_back(static_cast<PingEventArgs&>(e).value); }
    void OnOther(const void*, GameEventArgs&) {}
};

// Handlers of the typed form: with the sender or without it.
struct TypedListener {
    std::vector<std::string>* out;
    // The text reveals whether a sender arrived: value 3 gives "ping from a sender 3", or "ping 3"
    // when the sender is null.
    void OnPing(const void* sender, PingEventArgs& e) {
        out->push_back((sender ? "ping from a sender " : "ping ") + std::to_string(e.value));
    }
    void OnPong(PongEventArgs& e) { out->push_back("pong " + std::to_string(e.value)); }
};

} // namespace

TEST(EventIds, StablePerClassAndDistinct) {
    EXPECT_EQ(PingEventArgs::EventId(), EventIdOf<PingEventArgs>());
    EXPECT_NE(PingEventArgs::EventId(), PongEventArgs::EventId());
    PingEventArgs e;
    EXPECT_EQ(e.Id(), PingEventArgs::EventId());
}

TEST_F(EventPoolTest, FireWaitsForTheDrainFireNowRunsInsideTheCall) {
    Log("a", PingEventArgs::EventId());
    pool.Fire(this, PingEventArgs::Create(1));
    pool.FireNow(this, PingEventArgs::Create(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"a2"}));
    // FireNow neither drains nor overtakes by emptying the queue: event 1 is still waiting after
    // event 2 was delivered.
    EXPECT_EQ(pool.QueuedCount(), 1);
    pool.DrainForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "a1"}));
    EXPECT_EQ(pool.QueuedCount(), 0);
}

TEST_F(EventPoolTest, FireNowFromAHandlerCompletesBeforeTheOuterHandlerGoesOn) {
    const int ping = PingEventArgs::EventId(), pong = PongEventArgs::EventId();
    pool.Subscribe(ping, [&](const void*, GameEventArgs& e) {
        seen.push_back("ping-start" + std::to_string(ValueOf(e)));
        pool.FireNow(this, PongEventArgs::Create(7));
        seen.push_back("ping-end");
    });
    Log("second", ping);
    Log("pong", pong);
    pool.SetRecording(true);
    pool.FireNow(this, PingEventArgs::Create(1));
    EXPECT_EQ(seen, (std::vector<std::string>{"ping-start1", "pong7", "ping-end", "second1"}));
    // Records are in order of dispatch start, not completion: the outer ping comes first at depth
    // 1, although the pong nested in it at depth 2 finishes earlier.
    ASSERT_EQ(pool.Records().size(), 2u);
    EXPECT_EQ(pool.Records()[0].id, ping);
    EXPECT_EQ(pool.Records()[0].depth, 1);
    EXPECT_EQ(pool.Records()[0].handlers, 2);
    EXPECT_EQ(pool.Records()[0].sender, this);
    EXPECT_EQ(pool.Records()[1].id, pong);
    EXPECT_EQ(pool.Records()[1].depth, 2);
    EXPECT_EQ(pool.Records()[1].mode, EventMode::Now);
}

TEST_F(EventPoolTest, EventQueuedDuringTheDrainArrivesInTheSameDrainAfterTheWaitingOnes) {
    const int ping = PingEventArgs::EventId();
    pool.Subscribe(ping, [&](const void*, GameEventArgs& e) {
        int v = ValueOf(e);
        seen.push_back("p" + std::to_string(v));
        // Event 3 joins the queue behind the waiting 2, and the drain goes on until the queue is
        // empty. The test on v matters: refiring for each value would keep the drain from ending.
        if (v == 1) pool.Fire(this, PingEventArgs::Create(3));
    });
    pool.Fire(this, PingEventArgs::Create(1));
    pool.Fire(this, PingEventArgs::Create(2));
    pool.DrainForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"p1", "p2", "p3"}));
    EXPECT_EQ(pool.QueuedCount(), 0);
}

TEST_F(EventPoolTest, SubscriptionChangesDuringADispatchApplyFromTheNextEvent) {
    const int ping = PingEventArgs::EventId();
    // Declared ahead of the first subscription because its lambda captures them by reference,
    // while second and third are assigned only after it has been subscribed.
    EventHandler second, third, late;
    bool change = true;
    pool.Subscribe(ping, [&](const void*, GameEventArgs&) {
        seen.push_back("first");
        if (!change) return;
        // Limits the changes to the first event, so the second one shows their settled result.
        change = false;
        pool.Unsubscribe(ping, second); // before its turn: skipped now
        late = Log("late", ping);       // new: not for this event
        pool.Unsubscribe(ping, third);  // removed and put back: a new
        pool.Subscribe(ping, third);    // subscription, also not for this event
    });
    second = Log("second", ping);
    third = Log("third", ping);
    pool.FireNow(this, PingEventArgs::Create(0));
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    pool.FireNow(this, PingEventArgs::Create(0));
    // late was subscribed before third was put back, so third has lost its old place and now runs
    // last.
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late0", "third0"}));
}

TEST_F(EventPoolTest, HandlerMayUnsubscribeItselfAndOthersStillRun) {
    const int ping = PingEventArgs::EventId();
    EventHandler self;
    // The lambda removes the very subscription it is running from. The walk must still reach
    // "other" for the same event, hence "other4" as well as "other5".
    self = pool.Subscribe(ping, [&](const void*, GameEventArgs&) {
        seen.push_back("self");
        pool.Unsubscribe(ping, self);
    });
    Log("other", ping);
    pool.FireNow(this, PingEventArgs::Create(4));
    pool.FireNow(this, PingEventArgs::Create(5));
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "other4", "other5"}));
    EXPECT_EQ(pool.Count(ping), 1);
}

TEST_F(EventPoolTest, HandlerIdentityDuplicatesAndUnknownUnsubscribe) {
    const int ping = PingEventArgs::EventId(), pong = PongEventArgs::EventId();
    std::vector<int> a, b;
    Listener la{&a}, lb{&b};
    pool.Subscribe(ping, &la, &Listener::OnPing);
    pool.Subscribe(ping, &lb, &Listener::OnPing);  // same method, other object: distinct
    pool.Subscribe(ping, &la, &Listener::OnOther); // same object, other method: distinct
    pool.Subscribe(pong, &la, &Listener::OnOther); // same handler, other id
    EXPECT_EQ(pool.Count(ping), 3);
    // A member handler is compared by object and method, so one built afresh matches the
    // subscription; a token matches only itself or its copies, as the checks below show.
    EXPECT_TRUE(pool.Check(ping, EventHandler::Member(&la, &Listener::OnPing)));
    EXPECT_THROW(pool.Subscribe(ping, &la, &Listener::OnPing), std::logic_error);

    auto token = pool.Subscribe(ping, [](const void*, GameEventArgs&) {});
    EXPECT_TRUE(pool.Check(ping, token));
    EXPECT_FALSE(pool.Check(ping, EventHandler::Token([](const void*, GameEventArgs&) {})));
    EXPECT_THROW(pool.Subscribe(ping, token), std::logic_error);

    pool.FireNow(this, PingEventArgs::Create(9));
    // A single 9 also proves that the refused duplicate left no second subscription behind.
    EXPECT_EQ(a, (std::vector<int>{9}));
    EXPECT_EQ(b, (std::vector<int>{9}));

    engine::LogCapture log;
    pool.Unsubscribe(ping, EventHandler::Member(&lb, &Listener::OnPing));
    pool.Unsubscribe(ping, EventHandler::Member(&lb, &Listener::OnPing)); // not subscribed any more
    pool.Unsubscribe(12345, token);
    // One error for the repeated removal and one for the unknown id; neither throws. The count
    // goes from three members plus the token, 4, down to 3 by the one removal that succeeded.
    EXPECT_EQ(pool.Errors().size(), 2u);
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    EXPECT_EQ(pool.Count(ping), 3);
    EXPECT_FALSE(pool.Check(ping, EventHandler::Member(&lb, &Listener::OnPing)));
}

TEST_F(EventPoolTest, EveryDispatchedEventGoesBackToThePoolCleared) {
    const int ping = PingEventArgs::EventId();
    int defaults = 0;
    pool.SetDefaultHandler([&](const void*, GameEventArgs& e) {
        defaults++;
        EXPECT_EQ(ValueOf(e), 5);
    });
    PingEventArgs* first = PingEventArgs::Create(5);
    pool.FireNow(this, first); // nobody listens: the default handler sees it
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(ReferencePool::IsFree(first));
    EXPECT_EQ(first->clears, 1);

    Log("a", ping);
    PingEventArgs* again = PingEventArgs::Create(6);
    EXPECT_EQ(again, first); // recycled
    pool.Fire(this, again);
    pool.Fire(this, new PingEventArgs()); // built by hand: adopted by the pool
    pool.DrainForTests();
    EXPECT_EQ(defaults, 1);
    auto info = ReferencePool::InfoOf<PingEventArgs>();
    // Two objects exist, the recycled one and the hand-built one, and both are free. Released
    // counts returns rather than objects: first, the same object as again, then the hand-built one
    // make 3.
    EXPECT_EQ(info.unused, 2);
    EXPECT_EQ(info.using_, 0);
    EXPECT_EQ(info.released, 3);

    // Misuse: firing an object that is back in the pool, or queueing one object twice.
    EXPECT_THROW(pool.FireNow(this, first), std::logic_error);
    // The first dispatch releases the object, so the second queue entry finds it already free and
    // is logged instead of thrown. Unused stays at 2, which shows the object was not put on the
    // free list twice.
    PingEventArgs* twice = PingEventArgs::Create(1);
    pool.Fire(this, twice);
    pool.Fire(this, twice);
    engine::LogCapture log;
    pool.DrainForTests();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "already in the pool"));
    EXPECT_TRUE(ReferencePool::IsFree(twice));
    EXPECT_EQ(ReferencePool::InfoOf<PingEventArgs>().unused, 2);
}

TEST_F(EventPoolTest, ThrowingHandlerInTheDrainIsLoggedAndTheQueueGoesOn) {
    const int ping = PingEventArgs::EventId();
    pool.Subscribe(ping, [&](const void*, GameEventArgs& e) {
        if (ValueOf(e) == 1) throw std::runtime_error("boom");
        seen.push_back("ok" + std::to_string(ValueOf(e)));
    });
    engine::LogCapture log;
    pool.Fire(this, PingEventArgs::Create(1));
    pool.Fire(this, PingEventArgs::Create(2));
    pool.DrainForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"ok2"}));
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "boom"));
    // The event whose handler threw was released too, so a failing handler does not leak events.
    EXPECT_EQ(ReferencePool::InfoOf<PingEventArgs>().using_, 0);
    // FireNow hands the exception to its caller, still releasing the event.
    EXPECT_THROW(pool.FireNow(this, PingEventArgs::Create(1)), std::runtime_error);
    EXPECT_EQ(ReferencePool::InfoOf<PingEventArgs>().using_, 0);
}

TEST_F(EventPoolTest, TypedHandlersGetTheirOwnClassAndKeepTheRecorder) {
    TypedListener listener{&seen};
    pool.Subscribe<PingEventArgs>(
        [&](PingEventArgs& e) { seen.push_back("lambda " + std::to_string(e.value)); });
    pool.Subscribe<PingEventArgs>(&listener, &TypedListener::OnPing);
    pool.Subscribe<PongEventArgs>(&listener, &TypedListener::OnPong);
    EXPECT_EQ(pool.Count<PingEventArgs>(), 2);
    pool.SetRecording(true);
    pool.FireNow(this, PingEventArgs::Create(3));
    pool.Fire(nullptr, PongEventArgs::Create(4));
    pool.DrainForTests();
    EXPECT_EQ(seen, (std::vector<std::string>{"lambda 3", "ping from a sender 3", "pong 4"}));
    ASSERT_EQ(pool.Records().size(), 2u);
    EXPECT_EQ(pool.Records()[0].handlers, 2);
    EXPECT_EQ(pool.Records()[1].mode, EventMode::Queued);
    EXPECT_EQ(pool.Records()[1].handlers, 1);

    // A typed handler put by hand under another class's id is refused, never cast.
    pool.Subscribe(PongEventArgs::EventId(), EventHandler::Token<PingEventArgs>([](PingEventArgs&) {}));
    EXPECT_THROW(pool.FireNow(this, PongEventArgs::Create(5)), std::logic_error);
    // The refusal throws out of FireNow, yet the event has still gone back to the pool.
    EXPECT_EQ(ReferencePool::InfoOf<PongEventArgs>().using_, 0);
}

TEST_F(EventPoolTest, TypedUnsubscribeRemovesExactlyThatHandler) {
    std::vector<std::string> a, b;
    TypedListener la{&a}, lb{&b};
    auto log = [&](PingEventArgs& e) { seen.push_back("token " + std::to_string(e.value)); };
    EventHandler first = pool.Subscribe<PingEventArgs>(log);
    EventHandler second = pool.Subscribe<PingEventArgs>(log); // the same callable: another handler
    pool.Subscribe<PingEventArgs>(&la, &TypedListener::OnPing);
    pool.Subscribe<PingEventArgs>(&lb, &TypedListener::OnPing);
    EXPECT_THROW(pool.Subscribe<PingEventArgs>(&la, &TypedListener::OnPing), std::logic_error);

    pool.Unsubscribe<PingEventArgs>(first);
    pool.Unsubscribe<PingEventArgs>(&lb, &TypedListener::OnPing);
    EXPECT_FALSE(pool.Check<PingEventArgs>(first));
    EXPECT_TRUE(pool.Check<PingEventArgs>(second));
    EXPECT_TRUE(pool.Check<PingEventArgs>(&la, &TypedListener::OnPing));
    EXPECT_FALSE(pool.Check<PingEventArgs>(&lb, &TypedListener::OnPing));

    engine::LogCapture capture;
    pool.Unsubscribe<PongEventArgs>(second); // subscribed to the other class only
    // The duplicate refused above threw without adding to Errors, so this single entry comes from
    // the wrong-class removal. That removal leaves the Ping subscription alone, which is why
    // "token 8" still arrives.
    EXPECT_EQ(pool.Errors().size(), 1u);
    pool.FireNow(this, PingEventArgs::Create(8));
    EXPECT_EQ(seen, (std::vector<std::string>{"token 8"}));
    EXPECT_EQ(a, (std::vector<std::string>{"ping from a sender 8"}));
    EXPECT_TRUE(b.empty());
}

// Handlers are kept in one list that a dispatch walks by position: unsubscribing inside a
// nested dispatch of the same id, or subscribing to other ids meanwhile, keeps the order
// of the rest, and what an unsubscribed token holds is let go when the walk is over.
TEST_F(EventPoolTest, NestedDispatchChangesKeepTheOrderAndReleaseWhatATokenHeld) {
    const int ping = PingEventArgs::EventId(), pong = PongEventArgs::EventId();
    // Ownership moves into the middle handler's callable below, leaving the test with just a weak
    // pointer, so expiry shows that the last copy of the callable is gone.
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    EventHandler middle;
    int depth = 0;
    pool.Subscribe(ping, [&](const void*, GameEventArgs& e) {
        seen.push_back("a" + std::to_string(ValueOf(e)));
        // Just the first call goes further. The nested event finds depth at 1 and returns, which
        // stops the recursion, and later events return here as well.
        if (depth++ > 0) return;
        pool.FireNow(this, PingEventArgs::Create(1)); // inner: middle goes in it
        // Adds many subscriptions while the outer walk is still at its first handler, so that walk
        // must survive the list growing under it.
        for (int i = 0; i < 50; ++i)
            pool.Subscribe(pong + 1 + i, [](const void*, GameEventArgs&) {});
    });
    middle = pool.Subscribe(ping, [&, held = std::move(held)](const void*, GameEventArgs& e) {
        seen.push_back("m" + std::to_string(ValueOf(e)));
        pool.Unsubscribe(ping, middle);
        middle = EventHandler(); // the test's copy; the pool's is running
    });
    Log("z", ping);
    pool.FireNow(this, PingEventArgs::Create(0));
    // The outer event 0 reaches "a", whose nested event 1 runs a, middle and z in full. Middle
    // removed itself there, so the outer walk passes over it and ends with z0.
    EXPECT_EQ(seen, (std::vector<std::string>{"a0", "a1", "m1", "z1", "z0"}));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(pool.Count(ping), 2);
    seen.clear();
    pool.FireNow(this, PingEventArgs::Create(2));
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "z2"}));
}
