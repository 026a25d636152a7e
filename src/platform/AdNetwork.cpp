/*
 * Plays an advert network in process: a call is logged, its outcome is decided at once, and the
 * report of it reaches the listener later. Initialize, Load and Show hand their reports to Send,
 * which queues them for the next Update or, in thread mode, starts a thread; both ways end in
 * Deliver. m_Mutex guards the state and is not held during a listener's callback, while
 * m_DeliverMutex lets one batch through at a time.
 */
#include "platform/AdNetwork.h"

namespace platform {

AdNetwork& AdNetwork::Instance() {
    static AdNetwork network;
    return network;
}

void AdNetwork::Initialize(const std::string& gameId, bool /*testMode*/, IAdNetworkListener* listener) {
    {
        std::lock_guard lock(m_Mutex);
        m_Listener = listener;
        m_Calls.push_back("init:" + gameId);
    }
    // Outside the block above, because Send locks m_Mutex again and one thread cannot lock a
    // std::mutex twice.
    Send({{Report::Kind::Init, {}}});
}

void AdNetwork::Disconnect(IAdNetworkListener* listener) {
    {
        std::lock_guard lock(m_Mutex);
        // A stale listener that disconnects late must not cut off the one that replaced it.
        if (m_Listener != listener) return;
        m_Listener = nullptr;
        m_Due.clear();
    }
    // A report being delivered finishes before the listener may go.
    { std::lock_guard deliver(m_DeliverMutex); }
    m_Threads.JoinAll();
}

void AdNetwork::Load(const std::string& placementId) {
    bool fill = false;
    {
        std::lock_guard lock(m_Mutex);
        m_Calls.push_back("load:" + placementId);
        fill = ready;
        if (fill) m_Filled.insert(placementId);
    }
    Send({{fill ? Report::Kind::Loaded : Report::Kind::LoadFailed, placementId}});
}

void AdNetwork::Show(const std::string& placementId) {
    std::vector<Report> reports;
    {
        std::lock_guard lock(m_Mutex);
        m_Calls.push_back("show:" + placementId);
        // Erasing uses up the fill even when the show then fails. After one filled load, two shows
        // set to Completed report Start and Complete, then Failure.
        if (!m_Filled.erase(placementId) || showResult == ShowResult::Failed) {
            reports.push_back({Report::Kind::Failure, placementId});
        } else {
            reports.push_back({Report::Kind::Start, placementId});
            reports.push_back({Report::Kind::Complete, placementId,
                               showResult == ShowResult::Skipped ? AdShowCompletion::Skipped
                                                                 : AdShowCompletion::Completed});
        }
    }
    Send(std::move(reports));
}

void AdNetwork::Update() {
    std::vector<Report> due;
    {
        std::lock_guard lock(m_Mutex);
        // Swapped out under the lock, so reports queued by callbacks during delivery wait for the
        // next Update.
        due.swap(m_Due);
    }
    Deliver(due);
}

void AdNetwork::Send(std::vector<Report> reports) {
    std::lock_guard lock(m_Mutex);
    if (threadMode) {
        m_Threads.Start([this, reports = std::move(reports)] { Deliver(reports); });
        return;
    }
    m_Due.insert(m_Due.end(), reports.begin(), reports.end());
}

void AdNetwork::Deliver(const std::vector<Report>& reports) {
    std::lock_guard deliver(m_DeliverMutex);
    for (const Report& r : reports) {
        IAdNetworkListener* listener = nullptr;
        {
            std::lock_guard lock(m_Mutex);
            // Read anew for each report: once Disconnect has cleared it, the rest of the batch is
            // dropped.
            listener = m_Listener;
        }
        if (!listener) return;
        switch (r.kind) {
        case Report::Kind::Init:
            listener->OnInitializationComplete();
            break;
        case Report::Kind::Loaded:
            listener->OnAdLoaded(r.placement);
            break;
        case Report::Kind::LoadFailed:
            listener->OnAdFailedToLoad(r.placement, "no fill");
            break;
        case Report::Kind::Start:
            listener->OnShowStart(r.placement);
            break;
        case Report::Kind::Failure:
            listener->OnShowFailure(r.placement, "not ready");
            break;
        case Report::Kind::Complete:
            listener->OnShowComplete(r.placement, r.state);
            break;
        }
    }
}

std::vector<std::string> AdNetwork::Calls() const {
    std::lock_guard lock(m_Mutex);
    return m_Calls;
}

void AdNetwork::ClearCalls() {
    std::lock_guard lock(m_Mutex);
    m_Calls.clear();
}

void AdNetwork::ResetForTests() {
    // Joined before locking, since delivering threads need m_Mutex to finish.
    m_Threads.JoinAll();
    std::lock_guard lock(m_Mutex);
    m_Listener = nullptr;
    m_Filled.clear();
    m_Due.clear();
    m_Calls.clear();
    ready = true;
    showResult = ShowResult::Completed;
    threadMode = false;
}

} // namespace platform
