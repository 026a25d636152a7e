#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/Routine.h"
#include "platform/Mailbox.h"
#include "save/platform/AdSdk.h"
#include "save/records/RecordServices.h"

namespace Moru {

// Shows rewarded adverts through the first ready network of its ranking list and keeps
// the networks preloaded. Every result reaches the caller on the main thread; a reward
// one frame after the network reports it. Installs itself as the advert port.
class AdManager : public SingletonOfMono<AdManager, SceneInstance::FoundOrMadeToStay>, public IAdverts {
public:
    using Callback = std::function<void(AdResultType)>;

    // kind: every caller passes Reward. The texts and the skip flag are not used.
    void ShowAd(AdPlayType kind, Callback cb, const std::string& adsTypeStr, const std::string& infoStr = {},
                bool isSkipAds = false);
    void ShowAd(AdPlayType kind, Callback cb) override { ShowAd(kind, std::move(cb), {}); }
    bool IsReadyAd(AdPlayType kind);
    // Puts the network first (it stays there) and shows an advert of the kind; the result
    // is only logged.
    void ShowAdRanking(AdPlayType kind, AdType network);
    void SetPlayList(std::vector<AdType> list) { ad_rankingList = std::move(list); }
    void SendToAndroid(const std::string& method, const std::string& text);
    bool SendToAndroidBool(const std::string& method, const std::string& text);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

    platform::SharedFlag isAd;
    platform::SharedFlag waitReward;
    std::vector<AdType> ad_rankingList;
    std::map<AdType, std::shared_ptr<BaseAdSdk>> adsInstanceDic;
    bool m_IsNeedLoad = false;
    float m_WaitLoadTime = 5.f;

private:
    BaseAdSdk* FirstReady(AdPlayType kind);
    void OnResult(const Callback& cb, AdResultType result);
    engine::Routine PreloadLoop();

    Callback callBack;
    platform::Mailbox m_Mailbox;
    // The ranking as a preload pass began (it may change while the pass waits), kept
    // between passes so that a pass copies it into room it already has.
    std::vector<AdType> m_PreloadOrder;
};

} // namespace Moru
