#pragma once
#include <functional>
#include <utility>

#include "framework/EventPool.h"
#include "framework/Framework.h"

namespace Moru {

// One handler subscribed to one event id of the running event service, unsubscribed
// when this goes away (if the service and the subscription still exist).
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(int id, framework::EventCallback fn) { Subscribe(id, std::move(fn)); }
    ~EventSubscription() { Unsubscribe(); }
    // A copy (a cloned component's) starts unsubscribed: it hears nothing until it
    // subscribes itself.
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription& other) {
        if (this != &other) Unsubscribe();
        return *this;
    }

    // No event service: nothing is subscribed (and nothing will be heard).
    void Subscribe(int id, framework::EventCallback fn) {
        Unsubscribe();
        auto* pool = framework::Svc<framework::EventPool>();
        if (!pool) return;
        m_Id = id;
        m_Handler = pool->Subscribe(id, framework::EventHandler::Token(std::move(fn)));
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

} // namespace Moru
