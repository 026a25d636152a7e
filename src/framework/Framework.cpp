#include "framework/Framework.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "framework/ReferencePool.h"

namespace framework {
namespace {
Framework*& Current() {
    static Framework* f = nullptr;
    return f;
}
std::unique_ptr<Framework>& Owned() {
    static std::unique_ptr<Framework> f;
    return f;
}
} // namespace

uint64_t AsyncQueue::Schedule(Job job, int delayFrames) {
    uint64_t t = m_Next++;
    // The engine's frame counter has already advanced for the frame being run, so a
    // request in frame N with delay 1 is due in frame N + 1.
    m_Jobs.push_back({t, engine::Time::frame + std::max(1, delayFrames), std::move(job)});
    return t;
}
void AsyncQueue::Cancel(uint64_t ticket) {
    std::erase_if(m_Jobs, [ticket](const Entry& e) { return e.ticket == ticket; });
}
bool AsyncQueue::IsPending(uint64_t ticket) const {
    return std::any_of(m_Jobs.begin(), m_Jobs.end(), [ticket](const Entry& e) { return e.ticket == ticket; });
}
void AsyncQueue::RunDue(int64_t frame) {
    // Take the due jobs out first, in order and in one pass: a job may schedule or cancel
    // others. The storage for them is kept between frames (a job that runs the queue
    // again finds it taken and uses its own).
    std::vector<Entry> due = std::move(m_Due);
    due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < m_Jobs.size(); ++i) {
        if (m_Jobs[i].dueFrame <= frame)
            due.push_back(std::move(m_Jobs[i]));
        else if (kept != i)
            m_Jobs[kept++] = std::move(m_Jobs[i]);
        else
            ++kept;
    }
    m_Jobs.erase(m_Jobs.begin() + long(kept), m_Jobs.end());
    for (auto& e : due)
        engine::RunGuarded(e.job, [] { return "A framework job"; });
    due.clear();
    if (due.capacity() > m_Due.capacity()) m_Due = std::move(due);
}

Framework* Framework::Instance() {
    return Current();
}

Framework& Framework::Install(engine::Runtime& runtime) {
    ResetForTests();
    Owned() = std::make_unique<Framework>();
    Framework& f = *Owned();
    static uint64_t installs = 0;
    f.m_InstallId = ++installs;
    Current() = &f;
    f.m_Runtime = &runtime;
    f.m_Hook = runtime.AddHook(
        engine::Phase::Framework, [&f] { f.Update(engine::Time::dt, engine::Time::unscaledDt); }, 0,
        "framework");
    f.m_ShutdownHook = runtime.AddShutdownHook([] { ResetForTests(); });
    return f;
}

void Framework::ResetForTests() {
    if (auto& f = Owned()) {
        f->Shutdown();
        if (f->m_Runtime && engine::Runtime::Current() == f->m_Runtime) f->m_Runtime->RemoveHook(f->m_Hook);
        Current() = nullptr;
        f.reset();
    }
    Current() = nullptr;
    ReferencePool::ClearAll();
}

int64_t Framework::Frame() const {
    return engine::Time::frame;
}

// The framework phase of a frame (engine phase 4), always in this order:
//   (a) due asynchronous work completes in request order (the async queue), then the
//       loading services' own completion steps (resources, tables, config, dictionary,
//       scenes, web requests), which queue their completion events;
//   (b) the event pool drains its queue;
//   (c) the procedure machine ticks, then every other state machine;
//   (d) open forms update; (e) shown entities update; (f) the sound service (fades,
//       bound sounds following their entities, finished one-shots).
// Each service names its place through Slot() (UpdateSlot); services in one slot tick
// in creation order.
void Framework::Update(float elapse, float realElapse) {
    m_Async.RunDue(engine::Time::frame);
    // Services may be added during an update; they join from the next frame.
    if (m_OrderStale) {
        std::vector<std::pair<std::pair<int, int>, Service*>> order;
        for (auto& e : m_Services)
            order.push_back({{int(e.service->Slot()), e.seq}, e.service.get()});
        std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
        m_Order.clear();
        for (auto& [key, s] : order)
            m_Order.push_back(s);
        m_OrderStale = false;
    }
    const size_t n = m_Order.size();
    for (size_t i = 0; i < n && i < m_Order.size(); ++i) { // a shutdown empties it
        Service* service = m_Order[i];
        // Named before the update, which may shut the service down.
        const char* type = typeid(*service).name();
        engine::RunGuarded([&] { service->Update(elapse, realElapse); },
                           [&] { return std::string("The update of service ") + type; });
    }
}

void Framework::Shutdown() {
    // Last created first: later services may lean on earlier ones.
    for (auto it = m_Services.rbegin(); it != m_Services.rend(); ++it)
        it->service->Shutdown();
    m_Order.clear();
    m_Services.clear();
    m_Async.Clear();
}

Framework::~Framework() {
    if (!m_Services.empty()) Shutdown();
}

} // namespace framework
