/*
 * Delivers event objects to the handlers subscribed under an integer id, either inside the firing
 * call or later from a queue. Fire appends to the queue and Drain passes its entries one by one to
 * Dispatch, which FireNow enters directly. Dispatch gives the event back to the reference pool as
 * it ends, so a sender must not use an event once it has been dispatched. Subscribing,
 * unsubscribing and firing are allowed from inside a handler: unsubscribing only marks an entry
 * while its id is being dispatched, and Compact removes it afterwards.
 */
#include "framework/EventPool.h"

#include <atomic>
#include <mutex>
#include <stdexcept>

#include "engine/Log.h"

namespace framework {

namespace detail {
// Asking again for a known type returns the id it already has. After a collision the id also
// depends on which type registered first, so ids should not be stored across runs.
int RegisterEventType(const std::type_info& type) {
    // FNV-1a of the type name; a collision moves on to the next free id.
    static std::mutex mutex;
    static std::unordered_map<int, const std::type_info*> taken;
    std::lock_guard lock(mutex);
    uint32_t h = 2166136261u;
    for (const char* p = type.name(); *p; ++p)
        h = (h ^ uint8_t(*p)) * 16777619u;
    int id = int(h);
    while (true) {
        auto it = taken.find(id);
        if (it == taken.end()) break;
        if (*it->second == type) return id;
        // Stepping as unsigned lets the search wrap: 0x7FFFFFFF moves on to 0x80000000, a negative
        // id, where a signed increment would overflow.
        id = int(uint32_t(id) + 1u);
    }
    taken.emplace(id, &type);
    return id;
}
void ThrowWrongEvent(int expected, int got) {
    throw std::logic_error("EventPool: a handler of event id " + std::to_string(expected) +
                           " was called with event id " + std::to_string(got));
}
} // namespace detail

EventHandler EventHandler::Token(EventCallback fn) {
    // Starts at 1 because member and function handlers carry token 0, so a token handler never
    // compares equal to one of them.
    static std::atomic<uint64_t> next{1};
    EventHandler h;
    h.m_Token = next++;
    h.m_Fn = std::move(fn);
    // An empty callable leaves m_Invoke null; the handler then tests false and Subscribe rejects
    // it.
    if (h.m_Fn) h.m_Invoke = &InvokeToken;
    return h;
}

EventPool::EventPool() : m_MainThread(std::this_thread::get_id()) {}

EventPool::~EventPool() {
    Shutdown();
}

void EventPool::CheckThread(const char* what) const {
    if (std::this_thread::get_id() != m_MainThread)
        throw std::logic_error(std::string("EventPool::") + what + " called off the main thread");
}

EventHandler EventPool::Subscribe(int id, const EventHandler& handler) {
    CheckThread("Subscribe");
    if (!handler)
        throw std::logic_error("EventPool::Subscribe: empty handler for event id " + std::to_string(id));
    // Runs before m_Subs[id] can create an entry, so a refused call changes nothing. Dead entries
    // don't count: a handler removed during a dispatch may subscribe again at once, as a new entry
    // at the end.
    if (Check(id, handler))
        throw std::logic_error("EventPool::Subscribe: handler already subscribed to event id " +
                               std::to_string(id));
    Listeners& slot = m_Subs[id];
    std::unique_ptr<Sub> sub;
    if (!m_FreeSubs.empty()) {
        sub = std::move(m_FreeSubs.back());
        m_FreeSubs.pop_back();
        sub->handler = handler;
        sub->alive = true;
    } else {
        sub = std::make_unique<Sub>(Sub{handler, true});
    }
    slot.subs.push_back(std::move(sub));
    slot.alive++;
    return handler;
}

// Closes the gaps while keeping subscribe order: with A, dead B, C, C moves to index 1, kept ends
// at 2 and the list is cut to two.
void EventPool::Compact(Listeners& slot) {
    if (!slot.hasDead || slot.dispatching > 0) return;
    // Cleared before the pass, so an unsubscribe made while a callable is destroyed sets it again
    // and the call at the end makes another pass.
    slot.hasDead = false;
    // A token's callable goes now, not when its node is reused; what it holds may
    // subscribe or unsubscribe as it goes, which only appends or marks meanwhile.
    slot.dispatching++;
    size_t kept = 0;
    for (size_t i = 0; i < slot.subs.size(); ++i) {
        if (slot.subs[i]->alive) {
            if (kept != i) slot.subs[kept] = std::move(slot.subs[i]);
            kept++;
            continue;
        }
        std::unique_ptr<Sub> dead = std::move(slot.subs[i]);
        EventHandler gone = std::move(dead->handler);
        // A moved-from handler still holds its object, token and invoker, so the spare node is
        // reset to an empty one.
        dead->handler = EventHandler();
        m_FreeSubs.push_back(std::move(dead));
    }
    slot.subs.resize(kept);
    slot.dispatching--;
    Compact(slot);
}

void EventPool::Unsubscribe(int id, const EventHandler& handler) {
    CheckThread("Unsubscribe");
    auto it = m_Subs.find(id);
    if (it != m_Subs.end()) {
        Listeners& slot = it->second;
        for (auto& sub : slot.subs) {
            if (!sub->alive || !(sub->handler == handler)) continue;
            sub->alive = false; // a running dispatch skips it from now on
            slot.alive--;
            slot.hasDead = true;
            Compact(slot);
            // Subscribe allows one live entry per handler and id, so the first match is the only
            // one. Compact may also have reshaped the list being walked.
            return;
        }
    }
    std::string msg = "EventPool::Unsubscribe: handler is not subscribed to event id " + std::to_string(id);
    m_Errors.push_back(msg);
    engine::Log::Error(msg);
}

bool EventPool::Check(int id, const EventHandler& handler) const {
    auto it = m_Subs.find(id);
    if (it == m_Subs.end()) return false;
    for (auto& s : it->second.subs)
        if (s->alive && s->handler == handler) return true;
    return false;
}

int EventPool::Count(int id) const {
    auto it = m_Subs.find(id);
    return it == m_Subs.end() ? 0 : it->second.alive;
}

void EventPool::Fire(const void* sender, GameEventArgs* e) {
    CheckThread("Fire");
    if (!e) throw std::logic_error("EventPool::Fire: null event");
    if (ReferencePool::IsFree(e))
        throw std::logic_error("EventPool::Fire: event of id " + std::to_string(e->Id()) +
                               " was already released");
    m_Queue.push_back({sender, e});
}

void EventPool::FireNow(const void* sender, GameEventArgs* e) {
    CheckThread("FireNow");
    if (!e) throw std::logic_error("EventPool::FireNow: null event");
    if (ReferencePool::IsFree(e))
        throw std::logic_error("EventPool::FireNow: event of id " + std::to_string(e->Id()) +
                               " was already released");
    Dispatch(sender, e, EventMode::Now);
}

// Guard is built before Walking and so destroyed after it: the list is compacted first, then the
// event is released, also when a handler throws.
void EventPool::Dispatch(const void* sender, GameEventArgs* e, EventMode mode) {
    // The event goes back to the pool however the dispatch ends.
    struct Guard {
        EventPool& pool;
        GameEventArgs* e;
        ~Guard() {
            pool.m_Depth--;
            // An exception leaving a destructor would end the program, so a failed release is
            // logged here.
            try {
                ReferencePool::Release(e);
            } catch (const std::exception& ex) {
                // The same object was fired twice; it is back in the pool once.
                engine::Log::Error(std::string("EventPool: ") + ex.what());
            }
        }
    };
    m_Depth++;
    Guard guard{*this, e};
    const int id = e->Id();
    size_t record = 0;
    if (m_Recording) {
        // An index, since nested dispatches append to m_Records and may move its storage.
        record = m_Records.size();
        m_Records.push_back({id, mode, sender, m_Order++, m_Depth, 0});
    }
    auto it = m_Subs.find(id);
    // An id whose handlers have all unsubscribed keeps its map entry, so the live count is tested
    // too.
    if (it == m_Subs.end() || it->second.alive == 0) {
        if (m_Default) m_Default(sender, *e);
        return;
    }
    // Listeners stay put while the map grows (a handler may subscribe to another id).
    Listeners& slot = it->second;
    struct Walking {
        EventPool& pool;
        Listeners& slot;
        ~Walking() {
            slot.dispatching--;
            pool.Compact(slot);
        }
    };
    slot.dispatching++;
    Walking walking{*this, slot};
    // Fixed at the start: with three entries, a fourth added by the first handler waits for the
    // next dispatch. Entries are held by pointer, so sub stays valid when the list grows.
    const size_t count = slot.subs.size();
    int called = 0;
    for (size_t i = 0; i < count; ++i) {
        // Unsubscribed earlier in this dispatch: skip. Subscribed during it: after count.
        Sub& sub = *slot.subs[i];
        if (!sub.alive) continue;
        sub.handler(sender, *e);
        called++;
        if (m_Recording) m_Records[record].handlers = called;
    }
}

void EventPool::Drain() {
    // A drain asked for by a handler returns at once; the outer loop reaches whatever was queued.
    if (m_Draining) return;
    m_Draining = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_Draining};
    while (m_QueueHead < m_Queue.size()) {
        // Copied, and the head advanced, before dispatching: a handler's Fire may reallocate the
        // queue, and an event whose handler throws is not tried again.
        const Queued q = m_Queue[m_QueueHead++];
        // Read now because the event is already released when a failure is reported.
        const int id = q.e->Id();
        // One failing handler does not hold up the rest of the queue.
        engine::RunGuarded([&] { Dispatch(q.sender, q.e, EventMode::Queued); },
                           [id] { return "EventPool: handler of event id " + std::to_string(id); });
    }
    m_Queue.clear();
    m_QueueHead = 0;
}

void EventPool::Update(float, float) {
    CheckThread("Update");
    Drain();
}

void EventPool::Shutdown() {
    // Entries before the head were already handed to Dispatch. The IsFree test lets an event
    // queued twice be released once.
    for (size_t i = m_QueueHead; i < m_Queue.size(); ++i)
        if (!ReferencePool::IsFree(m_Queue[i].e)) ReferencePool::Release(m_Queue[i].e);
    m_Queue.clear();
    m_QueueHead = 0;
    // Listeners under a running dispatch stay, emptied of live handlers, until it ends.
    for (auto it = m_Subs.begin(); it != m_Subs.end();) {
        Listeners& slot = it->second;
        if (slot.dispatching == 0) {
            it = m_Subs.erase(it);
            continue;
        }
        for (auto& sub : slot.subs)
            sub->alive = false;
        slot.alive = 0;
        // Makes the Compact at the end of the running dispatch clear these entries.
        slot.hasDead = true;
        ++it;
    }
    m_FreeSubs.clear();
    m_Default = nullptr;
}

// Without a pool a null event is ignored, while with one Fire throws on it.
void Publish(const void* sender, GameEventArgs* e) {
    if (auto* pool = Svc<EventPool>())
        pool->Fire(sender, e);
    else if (e)
        ReferencePool::Release(e);
}

void PublishNow(const void* sender, GameEventArgs* e) {
    if (auto* pool = Svc<EventPool>())
        pool->FireNow(sender, e);
    else if (e)
        ReferencePool::Release(e);
}

} // namespace framework
