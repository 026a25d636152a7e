#pragma once
#include <list>
#include <utility>

#include "framework/EventPool.h"
#include "framework/Framework.h"

namespace Moru {

// One handler subscribed to one event class on the running event service, unsubscribed
// when this goes away (if the service and the subscription still exist).
class EventSubscription {
public:
    EventSubscription() = default;
    ~EventSubscription() { Unsubscribe(); }
    // A copy (a cloned component's) starts unsubscribed: it hears nothing until it
    // subscribes itself.
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription& other) {
        if (this != &other) Unsubscribe();
        return *this;
    }

    // fn takes (E&) or (const void* sender, E&). No event service: nothing is subscribed
    // (and nothing will be heard).
    template <class E, class F> void Subscribe(F fn) {
        Unsubscribe();
        auto* pool = framework::Svc<framework::EventPool>();
        if (!pool) return;
        m_Id = E::EventId();
        m_Handler = pool->Subscribe<E>(std::move(fn));
    }
    void Unsubscribe() {
        if (!m_Handler) return;
        if (auto* pool = framework::Svc<framework::EventPool>(); pool && pool->Check(m_Id, m_Handler))
            pool->Unsubscribe(m_Id, m_Handler);
        m_Handler = {};
    }
    bool Active() const { return bool(m_Handler); }

private:
    int m_Id = 0;
    framework::EventHandler m_Handler;
};

// Subscriptions that end together: a form's or a widget's listeners while it is open.
class EventSubscriptions {
public:
    template <class E, class F> void Subscribe(F fn) {
        m_Subs.emplace_back();
        m_Subs.back().Subscribe<E>(std::move(fn));
    }
    void Clear() { m_Subs.clear(); }

private:
    std::list<EventSubscription> m_Subs; // a list: subscriptions do not move
};

} // namespace Moru
