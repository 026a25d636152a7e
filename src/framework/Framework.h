#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {
class Runtime;
}

namespace framework {

// Where each service's update runs inside the framework phase of a frame:
//   (a) due asynchronous work completes, in request order (AsyncQueue), then each
//       service's own per-frame completion step;
//   (b) the event queue is drained;
//   (c) state machines tick, the procedure machine first;
//   (d) open forms update; (e) shown entities update; (f) sound.
enum class UpdateSlot : int {
    Loads = 100,      // (a) service-side completion steps after the async queue
    Events = 200,     // (b)
    Procedures = 300, // (c) procedure machine first
    StateMachines = 310,
    Forms = 400,    // (d)
    Entities = 500, // (e)
    Sound = 600,    // (f)
    Other = 700,    // settings, web requests, anything else
};

// A framework service. Services are created by the framework root and live until it
// shuts down (or ResetForTests).
class Service {
public:
    virtual ~Service() = default;
    virtual UpdateSlot Slot() const { return UpdateSlot::Other; }
    virtual void Update(float /*elapseSeconds*/, float /*realElapseSeconds*/) {}
    virtual void Shutdown() {}
};

// Work that must complete on a later frame: every request made in frame N completes at
// the earliest in the framework phase of frame N + delayFrames, in request order.
class AsyncQueue {
public:
    using Job = std::function<void()>;
    // Returns a ticket; Cancel(ticket) drops a job that has not run.
    uint64_t Schedule(Job job, int delayFrames = 1);
    void Cancel(uint64_t ticket);
    bool IsPending(uint64_t ticket) const;
    size_t PendingCount() const { return m_Jobs.size(); }
    // Runs every due job (jobs scheduled while running wait for their own frame).
    void RunDue(int64_t frame);
    void Clear() { m_Jobs.clear(); }

private:
    struct Entry {
        uint64_t ticket;
        int64_t dueFrame;
        Job job;
    };
    std::vector<Entry> m_Jobs;
    std::vector<Entry> m_Due; // RunDue's storage, kept between frames
    uint64_t m_Next = 1;
};

// The framework root: owns the services and ticks them from the engine's framework
// phase in slot order. One per runtime; tests build a fresh one per test.
class Framework {
public:
    static Framework* Instance();
    // Creates the root and hooks it into the runtime's framework phase.
    static Framework& Install(engine::Runtime& runtime);
    // Tears every service, pool and subscription down.
    static void ResetForTests();

    template <class T> T* Get() const {
        for (auto& e : m_Services)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.service.get());
        return nullptr;
    }
    template <class T, class... A> T& Add(A&&... args) {
        if (auto* t = Get<T>()) return *t;
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        m_Services.push_back({std::type_index(typeid(T)), std::move(s), m_Seq++});
        m_OrderStale = true;
        return ref;
    }
    AsyncQueue& Async() { return m_Async; }
    // Unique for each root of the run: a later root at the same address is told apart.
    uint64_t InstallId() const { return m_InstallId; }
    int64_t Frame() const;
    void Update(float elapseSeconds, float realElapseSeconds);
    void Shutdown();
    ~Framework();

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Service> service;
        int seq;
    };
    std::vector<Entry> m_Services;
    std::vector<Service*> m_Order; // update order, built when services are added
    bool m_OrderStale = false;
    AsyncQueue m_Async;
    int m_Seq = 0;
    int m_Hook = 0;
    int m_ShutdownHook = 0;
    engine::Runtime* m_Runtime = nullptr;
    uint64_t m_InstallId = 0;
};

// Shorthand: the running framework's service of type T, or null.
template <class T> T* Svc() {
    auto* f = Framework::Instance();
    return f ? f->Get<T>() : nullptr;
}

} // namespace framework
