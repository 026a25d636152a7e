#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "core/EnumInfo.h"
#include "core/GameEnums.h"
#include "platform/AdNetwork.h"

namespace Moru {

// Advert networks in ranking order.
#define MORU_AD_TYPE_(X)                                                                                     \
    X(PluginAdSdk, 0) X(SpareAdSdk, 1) X(NativeAdSdk, 2) X(HostAdSdk, 3) X(MediationAds, 4)
MORU_DEFINE_ENUM(AdType, MORU_AD_TYPE_)

namespace AdRewardType {
constexpr int None = 0;
constexpr int Cion_100 = 301;
constexpr int Crystal_50 = 302;
} // namespace AdRewardType

// The adapter of one advert network. Its reports may come from the network's thread:
// the ready flags are kept under a lock, and results go to the stored callback as they
// come (the manager hands them to the main thread).
class BaseAdSdk {
public:
    using Callback = std::function<void(AdResultType)>;
    virtual ~BaseAdSdk() = default;

    virtual bool IsReady(AdPlayType kind);
    virtual void OnInit() = 0;
    virtual bool LoadAd() = 0;
    virtual void ShowAd() = 0;
    virtual void PreLoadAd(AdPlayType /*kind*/) {}
    virtual void androidEventBack(const std::string& /*text*/) {}

    void ShowAd(AdPlayType kind, Callback callBack);

    AdPlayType m_AdPlayType = AdPlayType::None;
    int m_AdRewardTypeDefine = 0;
    std::atomic<bool> m_LoadAdFail{false};

protected:
    void Report(AdResultType result);
    Callback callBack;
    bool _isReadyReward = false;
    bool _isReadyInsert = false;
};

// The network in use, over the in-process advert network.
class PluginAdSdk : public BaseAdSdk, public platform::IAdNetworkListener {
public:
    PluginAdSdk();
    ~PluginAdSdk() override;

    bool IsReady(AdPlayType kind) override;
    void OnInit() override;
    bool LoadAd() override;
    void ShowAd() override;
    void PreLoadAd(AdPlayType kind) override;

    void OnAdLoaded(const std::string& placementId) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowFailure(const std::string& placementId, const std::string& message) override;
    void OnShowComplete(const std::string& placementId, platform::AdShowCompletion state) override;

    std::string androidGameId = "4580001";
    std::string iOSGameId = "4580002";
    std::string rewardedAndroid = "Rewarded_Android";
    std::string interstitialAndroid = "Interstitial_Android";
    std::string rewardedIOS = "Rewarded_iOS";
    std::string interstitialIOS = "Interstitial_iOS";
    bool testMode = true;

private:
    bool Ready(const std::string& placementId) const;
    void SetReady(const std::string& placementId, bool ready);
    mutable std::mutex m_Mutex;
    std::map<std::string, bool> adsReadyStates;
};

} // namespace Moru
