#pragma once
#include <utility>

#include "framework/EventPool.h"
#include "framework/Framework.h"

namespace Moru {

// Raises a game event of class E, made by E::Create(args...), through the running
// framework's event pool: FireEvent queues it for the pool's next update, FireEventNow
// delivers it inside the call. With no pool running nobody can hear it: nothing is made
// and the answer is false.
template <class E, class... A> bool FireEvent(const void* sender, A&&... args) {
    auto* pool = framework::Svc<framework::EventPool>();
    if (!pool) return false;
    pool->Fire(sender, E::Create(std::forward<A>(args)...));
    return true;
}

template <class E, class... A> bool FireEventNow(const void* sender, A&&... args) {
    auto* pool = framework::Svc<framework::EventPool>();
    if (!pool) return false;
    pool->FireNow(sender, E::Create(std::forward<A>(args)...));
    return true;
}

} // namespace Moru
