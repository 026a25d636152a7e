/*
 * Connects the manager's show and preload requests to the advert network and turns the network's
 * events into results. Load events mark a placement ready, a show uses that up, and completion or
 * failure goes through Report to the one stored callback. The ready map is shared between threads,
 * so it is touched only under m_Mutex, which is never held during a call to the network.
 */
#include "save/platform/AdSdk.h"

#include "engine/Log.h"

namespace Moru {

bool BaseAdSdk::IsReady(AdPlayType kind) {
    return kind == AdPlayType::Reward ? _isReadyReward : _isReadyInsert;
}

void BaseAdSdk::ShowAd(AdPlayType kind, Callback cb) {
    // Kind and callback are stored first, because the ShowAd below reads the kind and a report may
    // need the callback at once. There is one slot, so a new show replaces the earlier callback.
    m_AdPlayType = kind;
    callBack = std::move(cb);
    ShowAd();
}

void BaseAdSdk::Report(AdResultType result) {
    if (callBack) callBack(result);
}

PluginAdSdk::PluginAdSdk() {
    // In a constructor this virtual call runs PluginAdSdk's own OnInit, not that of a class
    // derived from it.
    OnInit();
}

PluginAdSdk::~PluginAdSdk() {
    // The network holds this object as its listener and must let go of it before it is destroyed.
    platform::AdNetwork::Instance().Disconnect(this);
}

void PluginAdSdk::OnInit() {
    // Test mode stays off at initialisation, whatever the field says.
    platform::AdNetwork::Instance().Initialize(androidGameId, false, this);
    {
        // Both placements must be in the map before loading starts, since SetReady ignores unknown
        // ones. The lock ends before Load, as a report made inside that call would lock m_Mutex
        // again.
        std::lock_guard lock(m_Mutex);
        adsReadyStates[rewardedAndroid] = false;
        adsReadyStates[interstitialAndroid] = false;
    }
    platform::AdNetwork::Instance().Load(rewardedAndroid);
    platform::AdNetwork::Instance().Load(interstitialAndroid);
}

bool PluginAdSdk::Ready(const std::string& placementId) const {
    std::lock_guard lock(m_Mutex);
    auto it = adsReadyStates.find(placementId);
    return it != adsReadyStates.end() && it->second;
}

void PluginAdSdk::SetReady(const std::string& placementId, bool ready) {
    std::lock_guard lock(m_Mutex);
    auto it = adsReadyStates.find(placementId);
    if (it != adsReadyStates.end()) it->second = ready; // placements not asked for are ignored
}

bool PluginAdSdk::IsReady(AdPlayType kind) {
    return Ready(kind == AdPlayType::Reward ? rewardedAndroid : interstitialAndroid);
}

bool PluginAdSdk::LoadAd() {
    platform::AdNetwork::Instance().Load(rewardedAndroid);
    // True means that a load was asked for, not that an advert is ready.
    return true;
}

void PluginAdSdk::PreLoadAd(AdPlayType kind) {
    // A placement that is ready is not loaded again, so the manager can call this on each pass.
    if (kind == AdPlayType::Insert && !Ready(interstitialAndroid))
        platform::AdNetwork::Instance().Load(interstitialAndroid);
    else if (kind == AdPlayType::Reward && !Ready(rewardedAndroid))
        platform::AdNetwork::Instance().Load(rewardedAndroid);
}

void PluginAdSdk::ShowAd() {
    // If the placement is not ready, nothing is shown and nothing is reported.
    if (m_AdPlayType == AdPlayType::Insert && Ready(interstitialAndroid))
        platform::AdNetwork::Instance().Show(interstitialAndroid);
    else if (m_AdPlayType == AdPlayType::Reward && Ready(rewardedAndroid))
        platform::AdNetwork::Instance().Show(rewardedAndroid);
}

void PluginAdSdk::OnAdLoaded(const std::string& placementId) {
    SetReady(placementId, true);
    if (placementId == rewardedAndroid) m_LoadAdFail = false;
}

void PluginAdSdk::OnShowStart(const std::string& placementId) {
    // An advert is used up once it starts, so the next preload pass fetches another.
    SetReady(placementId, false);
}

void PluginAdSdk::OnShowFailure(const std::string& placementId, const std::string& message) {
    engine::Log::Warn("advert " + placementId + " did not show: " + message);
    SetReady(placementId, false);
    if (placementId == rewardedAndroid) m_LoadAdFail = true;
    Report(AdResultType::failed);
}

void PluginAdSdk::OnShowComplete(const std::string& placementId, platform::AdShowCompletion state) {
    switch (state) {
    case platform::AdShowCompletion::Skipped:
        Report(AdResultType::close);
        break;
    case platform::AdShowCompletion::Completed:
        // Only a rewarded advert watched to its end pays out; a finished interstitial just counts
        // as closed.
        Report(placementId == rewardedAndroid ? AdResultType::reward : AdResultType::close);
        break;
    case platform::AdShowCompletion::Unknown:
        Report(AdResultType::failed);
        break;
    }
}

} // namespace Moru
