#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/Mailbox.h"

namespace platform {

enum class AdShowCompletion { Completed, Skipped, Unknown };

// The advert network's reports. They come from the network's update on a later frame,
// or from a thread of the network in thread mode.
class IAdNetworkListener {
public:
    virtual ~IAdNetworkListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& /*placementId*/, const std::string& /*message*/) {}
    virtual void OnShowStart(const std::string& placementId) = 0;
    virtual void OnShowFailure(const std::string& placementId, const std::string& message) = 0;
    virtual void OnShowComplete(const std::string& placementId, AdShowCompletion state) = 0;
    virtual void OnShowClick(const std::string& /*placementId*/) {}
};

// An advert network, in process. Test switches: ready (a load fills its placement),
// the result of a show (completed, skipped, failed), thread mode. It records the calls
// made to it ("init:<game id>", "load:<placement>", "show:<placement>").
class AdNetwork {
public:
    enum class ShowResult { Completed, Skipped, Failed };

    static AdNetwork& Instance();

    void Initialize(const std::string& gameId, bool testMode, IAdNetworkListener* listener);
    void Disconnect(IAdNetworkListener* listener);
    void Load(const std::string& placementId);
    void Show(const std::string& placementId);
    // Delivers the reports that are due (main thread, once a frame).
    void Update();

    // Test surface.
    bool ready = true;
    ShowResult showResult = ShowResult::Completed;
    bool threadMode = false;
    std::vector<std::string> Calls() const;
    void ClearCalls();
    void ResetForTests();
    // Waits until the answers sent from the network's threads have been handed over.
    void WaitForThreadsForTests() { m_Threads.JoinAll(); }

private:
    struct Report {
        enum class Kind { Init, Loaded, LoadFailed, Start, Failure, Complete } kind;
        std::string placement;
        AdShowCompletion state = AdShowCompletion::Completed;
    };
    void Send(std::vector<Report> reports);
    void Deliver(const std::vector<Report>& reports);

    mutable std::mutex m_Mutex;
    std::mutex m_DeliverMutex;
    IAdNetworkListener* m_Listener = nullptr;
    std::set<std::string> m_Filled;
    std::vector<Report> m_Due;
    std::vector<std::string> m_Calls;
    AnswerThreads m_Threads; // last: joined before the rest goes
};

} // namespace platform
