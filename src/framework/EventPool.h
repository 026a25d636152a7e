#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/Framework.h"
#include "framework/ReferencePool.h"

namespace framework {

// Base of every event argument class. Objects come from the reference pool and go back
// to it after dispatch; Clear() does nothing unless a class resets its fields there.
class GameEventArgs : public IReference {
public:
    virtual int Id() const = 0;
    void Clear() override {}
};

namespace detail {
// Gives each event type a 32-bit id from its type name, unique within the run.
int RegisterEventType(const std::type_info& type);
} // namespace detail

// The event id of class T, computed once per run.
template <class T> int EventIdOf() {
    static const int id = detail::RegisterEventType(typeid(T));
    return id;
}

// CRTP helper: `class FooEventArgs : public EventArgsT<FooEventArgs>` gets the static
// id and a pooled factory.
template <class Derived> class EventArgsT : public GameEventArgs {
public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const override { return EventId(); }
    static Derived* Acquire() { return ReferencePool::Acquire<Derived>(); }
    // The id worked out and `count` free arguments made ahead of an event first raised in
    // play, so that its first raise takes no memory.
    static void Prewarm(int count) {
        EventId();
        ReferencePool::Add<Derived>(count);
    }
};

using EventCallback = std::function<void(const void* sender, GameEventArgs& e)>;

namespace detail {
[[noreturn]] void ThrowWrongEvent(int expected, int got);

// A handler of events of class E takes (E&) or (const void* sender, E&).
template <class E, class F>
inline constexpr bool HandlesEvent = std::is_invocable_v<F&, const void*, E&> || std::is_invocable_v<F&, E&>;

// Hands e to a handler of class E, with the sender when it takes one. The pool only calls
// a handler with the id it was subscribed to, so the id check turns a handler put under
// another id by hand into an error instead of a bad cast.
template <class E, class F> void Deliver(F& fn, const void* sender, GameEventArgs& e) {
    static_assert(std::is_base_of_v<GameEventArgs, E>, "handlers take an event class");
    static_assert(HandlesEvent<E, F>, "a handler of E takes (E&) or (const void*, E&)");
    if constexpr (std::is_same_v<E, GameEventArgs>) {
        fn(sender, e);
    } else {
        if (e.Id() != E::EventId()) ThrowWrongEvent(E::EventId(), e.Id());
        auto& typed = static_cast<E&>(e);
        if constexpr (std::is_invocable_v<F&, const void*, E&>)
            fn(sender, typed);
        else
            fn(typed);
    }
}
} // namespace detail

// A handler with an identity, so that it can be checked and unsubscribed: either an
// object plus member function, a free function, or a callable with a unique token. E is
// the event class the handler takes (GameEventArgs for one that takes any).
class EventHandler {
public:
    EventHandler() = default;

    // fn is a member function of *obj taking (E&) or (const void*, E&).
    template <class E = GameEventArgs, class O, class M> static EventHandler Member(O* obj, M fn) {
        static_assert(std::is_member_function_pointer_v<M>, "Member takes a member function");
        EventHandler h;
        h.SetMethod(obj, fn);
        h.m_Invoke = &InvokeMember<E, O, M>;
        return h;
    }
    template <class E = GameEventArgs> static EventHandler Function(void (*fn)(const void*, E&)) {
        EventHandler h;
        h.SetMethod(static_cast<const void*>(nullptr), fn);
        h.m_Invoke = &InvokeFunction<E>;
        return h;
    }
    // A fresh identity: two tokens made from the same callable are different handlers.
    static EventHandler Token(EventCallback fn);
    template <class E, class F> static EventHandler Token(F fn) {
        return Token(EventCallback(
            [fn = std::move(fn)](const void* s, GameEventArgs& e) mutable { detail::Deliver<E>(fn, s, e); }));
    }

    bool operator==(const EventHandler& o) const {
        return m_Object == o.m_Object && m_Method == o.m_Method && m_Token == o.m_Token;
    }
    explicit operator bool() const { return m_Invoke != nullptr; }
    void operator()(const void* sender, GameEventArgs& e) const { m_Invoke(*this, sender, e); }
    const void* Object() const { return m_Object; }

private:
    template <class O, class F> void SetMethod(O* obj, F fn) {
        static_assert(sizeof(F) <= sizeof(m_Method), "member function pointer too large");
        m_Object = obj;
        std::memcpy(m_Method.data(), &fn, sizeof(F));
    }
    // Members and functions are called from the identity itself, so copying a handler
    // (into the pool's list, or to unsubscribe it) allocates nothing; only tokens keep
    // a callable.
    template <class E, class O, class M>
    static void InvokeMember(const EventHandler& h, const void* sender, GameEventArgs& e) {
        M fn;
        std::memcpy(&fn, h.m_Method.data(), sizeof(M));
        O* obj = static_cast<O*>(const_cast<void*>(h.m_Object));
        auto call = [obj,
                     fn](auto&&... a) -> decltype(std::invoke(fn, obj, std::forward<decltype(a)>(a)...)) {
            return std::invoke(fn, obj, std::forward<decltype(a)>(a)...);
        };
        detail::Deliver<E>(call, sender, e);
    }
    template <class E>
    static void InvokeFunction(const EventHandler& h, const void* sender, GameEventArgs& e) {
        void (*fn)(const void*, E&);
        std::memcpy(&fn, h.m_Method.data(), sizeof(fn));
        detail::Deliver<E>(fn, sender, e);
    }
    static void InvokeToken(const EventHandler& h, const void* sender, GameEventArgs& e) {
        h.m_Fn(sender, e);
    }
    using Invoker = void (*)(const EventHandler&, const void*, GameEventArgs&);
    const void* m_Object = nullptr;
    std::array<unsigned char, 16> m_Method{};
    uint64_t m_Token = 0;
    Invoker m_Invoke = nullptr;
    EventCallback m_Fn;
};

enum class EventMode { Now, Queued };

// One dispatch as the recorder saw it.
struct EventDispatchRecord {
    int id = 0;
    EventMode mode = EventMode::Now;
    const void* sender = nullptr;
    int64_t order = 0; // dispatch number since recording started
    int depth = 0;     // 1 for an outermost dispatch, 2 when fired from inside a handler...
    int handlers = 0;  // handlers called
};

// Publish/subscribe by event id. FireNow delivers inside the call (re-entrant); Fire
// queues and the framework update drains the queue until it is empty, so events queued
// by handlers during the drain arrive in the same drain, after those already waiting.
// After dispatch the event object goes back to the reference pool.
class EventPool : public Service {
public:
    EventPool();
    ~EventPool() override;
    UpdateSlot Slot() const override { return UpdateSlot::Events; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // Throws std::logic_error when the handler is already subscribed to the id.
    EventHandler Subscribe(int id, const EventHandler& handler);
    EventHandler Subscribe(int id, EventCallback fn) {
        return Subscribe(id, EventHandler::Token(std::move(fn)));
    }
    template <class C> EventHandler Subscribe(int id, C* obj, void (C::*fn)(const void*, GameEventArgs&)) {
        return Subscribe(id, EventHandler::Member(obj, fn));
    }
    // A handler that is not subscribed is logged and recorded in Errors(), then ignored.
    void Unsubscribe(int id, const EventHandler& handler);
    template <class C> void Unsubscribe(int id, C* obj, void (C::*fn)(const void*, GameEventArgs&)) {
        Unsubscribe(id, EventHandler::Member(obj, fn));
    }
    bool Check(int id, const EventHandler& handler) const;
    int Count(int id) const;

    // The typed forms: the id is E's and the handler gets the event as an E, so no
    // handler casts. fn takes (E&) or (const void* sender, E&); the answer is its token.
    template <class E, class F>
    requires(!std::is_same_v<std::decay_t<F>, EventHandler>) EventHandler Subscribe(F fn) {
        return Subscribe(E::EventId(), EventHandler::Token<E>(std::move(fn)));
    }
    template <class E> EventHandler Subscribe(const EventHandler& handler) {
        return Subscribe(E::EventId(), handler);
    }
    // fn is a member function of *obj; the same object and function unsubscribe it.
    template <class E, class O, class M> EventHandler Subscribe(O* obj, M fn) {
        return Subscribe(E::EventId(), EventHandler::Member<E>(obj, fn));
    }
    template <class E> void Unsubscribe(const EventHandler& handler) { Unsubscribe(E::EventId(), handler); }
    template <class E, class O, class M> void Unsubscribe(O* obj, M fn) {
        Unsubscribe(E::EventId(), EventHandler::Member<E>(obj, fn));
    }
    template <class E> bool Check(const EventHandler& handler) const { return Check(E::EventId(), handler); }
    template <class E, class O, class M> bool Check(O* obj, M fn) const {
        return Check(E::EventId(), EventHandler::Member<E>(obj, fn));
    }
    template <class E> int Count() const { return Count(E::EventId()); }
    // Events waiting in the queue.
    int QueuedCount() const { return int(m_Queue.size() - m_QueueHead); }

    // Both take ownership of e (pooled or built with new).
    void Fire(const void* sender, GameEventArgs* e);
    void FireNow(const void* sender, GameEventArgs* e);

    // Called for an event whose id has no handler.
    void SetDefaultHandler(EventCallback fn) { m_Default = std::move(fn); }

    // Test surface.
    void DrainForTests() { Drain(); }
    void SetRecording(bool on) { m_Recording = on; }
    const std::vector<EventDispatchRecord>& Records() const { return m_Records; }
    void ClearRecords() { m_Records.clear(); }
    const std::vector<std::string>& Errors() const { return m_Errors; }
    void ClearErrors() { m_Errors.clear(); }
    int Depth() const { return m_Depth; }

private:
    struct Sub {
        EventHandler handler;
        bool alive = true;
    };
    // The handlers of one id, in subscribe order. A dispatch walks the ones there when it
    // began, by index: a handler subscribed during it is after them, one unsubscribed is
    // marked and skipped, and the dead are taken out when no dispatch of the id runs, so
    // neither subscribing nor unsubscribing copies the list.
    struct Listeners {
        std::vector<std::unique_ptr<Sub>> subs;
        int alive = 0;
        int dispatching = 0;
        bool hasDead = false;
    };
    struct Queued {
        const void* sender;
        GameEventArgs* e;
    };
    void Drain();
    void Dispatch(const void* sender, GameEventArgs* e, EventMode mode);
    void CheckThread(const char* what) const;
    void Compact(Listeners& slot);

    std::unordered_map<int, Listeners> m_Subs;
    std::vector<std::unique_ptr<Sub>> m_FreeSubs; // reused by later subscribes
    // Drained from m_QueueHead and emptied once drained: its storage stays for the next
    // frames (a deque takes and frees a block every few hundred events).
    std::vector<Queued> m_Queue;
    size_t m_QueueHead = 0;
    EventCallback m_Default;
    std::thread::id m_MainThread;
    int m_Depth = 0;
    bool m_Draining = false;
    bool m_Recording = false;
    int64_t m_Order = 0;
    std::vector<EventDispatchRecord> m_Records;
    std::vector<std::string> m_Errors;
};

// Queues e on the running framework's event pool; with no pool running the event is
// only released (services keep working in tests that do not install one).
void Publish(const void* sender, GameEventArgs* e);
// The same, delivered at once.
void PublishNow(const void* sender, GameEventArgs* e);

} // namespace framework
