/*
 * Plays adverts through the first adapter that is ready in ranking order and tells the caller the
 * outcome. A result may arrive on another thread, so OnResult only sets a flag or uses the
 * mailbox, and OnUpdate finishes the work on the next frame. A routine started in OnStart keeps
 * loading adverts in the background until OnDestroyed clears its flag. Players whose save skips
 * adverts get the reward without one.
 */
#include "save/platform/AdManager.h"

#include "core/Format.h"
#include "core/Port.h"
#include "engine/Log.h"
#include "platform/DeviceHost.h"
#include "save/archive/ArchiveMgr.h"
#include "save/platform/PlatformPorts.h"

namespace Moru {

namespace {
bool IsAdvertFree() {
    ArchiveMgr* archive = ArchiveMgr::Existing();
    // Without an archive or loaded save data the player counts as one who sees adverts.
    return archive && archive->SaveData() && archive->SaveData()->IsSkipAdvertise;
}
void RecordAd(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}
} // namespace

void AdManager::OnCreate() {
    m_WaitLoadTime = 5.f;
    ad_rankingList = {AdType::MediationAds, AdType::PluginAdSdk, AdType::NativeAdSdk, AdType::HostAdSdk,
                      AdType::SpareAdSdk};
    Port<IAdverts>::Install(*static_cast<IAdverts*>(this));
}

void AdManager::OnStart() {
    // Only this network has an adapter; the others of the list never act.
    adsInstanceDic[AdType::PluginAdSdk] = std::make_shared<PluginAdSdk>();
    m_IsNeedLoad = true;
    engine::StartRoutine(this, PreloadLoop());
}

void AdManager::OnDestroyed() {
    m_IsNeedLoad = false;
    // The port goes before the adapters, so no caller comes in through it once they are dropped.
    Port<IAdverts>::Remove(this);
    adsInstanceDic.clear();
    ReleaseInstance();
}

void AdManager::OnUpdate() {
    if (waitReward.Take()) {
        // Copied first, because the callback may call ShowAd again, which replaces callBack while
        // it is still running.
        Callback cb = callBack;
        if (cb) cb(AdResultType::reward);
    }
    m_Mailbox.Drain();
    platform::AdNetwork::Instance().Update();
}

BaseAdSdk* AdManager::FirstReady(AdPlayType kind) {
    // Networks in the list without an adapter are passed over. The returned pointer is borrowed
    // from adsInstanceDic.
    for (AdType type : ad_rankingList) {
        auto it = adsInstanceDic.find(type);
        if (it != adsInstanceDic.end() && it->second->IsReady(kind)) return it->second.get();
    }
    return nullptr;
}

bool AdManager::IsReadyAd(AdPlayType kind) {
    return IsAdvertFree() || FirstReady(kind) != nullptr;
}

void AdManager::ShowAd(AdPlayType kind, Callback cb, const std::string&, const std::string&, bool) {
    isAd = true;
    if (IsAdvertFree()) {
        RecordAd("AdReward");
        if (cb) cb(AdResultType::reward);
        return;
    }
    BaseAdSdk* sdk = FirstReady(AdPlayType::Reward) ? FirstReady(kind) : nullptr;
    if (!sdk) {
        Port<IPlatformViews>::Get().TipAtTouch("98350", 0.3f, 2.5f);
        RecordAd("Ads_UnPlay");
        // On this path the callback is not called; the player only sees the tip.
        return;
    }
    // A reward is delivered later from this member, while the other results use the copy held by
    // the lambda below.
    callBack = cb;
    RecordAd("AdStartShow");
    sdk->ShowAd(kind, [this, cb](AdResultType result) { OnResult(cb, result); });
}

void AdManager::OnResult(const Callback& cb, AdResultType result) {
    // May run on the network's thread: the reward waits for the next frame update, other
    // results go to the main thread at once.
    if (result == AdResultType::reward) {
        m_Mailbox.RunOrPost([] { RecordAd("AdReward"); });
        isAd = false;
        waitReward = true;
        return;
    }
    // cb is captured by value, since the referenced callback may be gone by the time the mailbox
    // runs this.
    m_Mailbox.RunOrPost([cb, result] {
        if (cb) cb(result);
    });
}

void AdManager::ShowAdRanking(AdPlayType kind, AdType network) {
    std::erase(ad_rankingList, network);
    // Asking for HostAdSdk turns the starting order into Host, Mediation, Plugin, Native, Spare.
    ad_rankingList.insert(ad_rankingList.begin(), network);
    if (BaseAdSdk* sdk = FirstReady(kind)) {
        sdk->ShowAd(kind, [](AdResultType result) {
            engine::Log::Info(Format("advert by ranking: {0}", int(result)));
        });
    }
}

void AdManager::SendToAndroid(const std::string& method, const std::string& text) {
    platform::DeviceHost::Instance().Call(method, text);
}

bool AdManager::SendToAndroidBool(const std::string& method, const std::string& text) {
    return platform::DeviceHost::Instance().CallBool(method, text);
}

// With one adapter the rewarded advert is asked for at 5 s, the interstitial at 8 s, and the next
// pass begins at 13 s. The flag is checked only between passes.
engine::Routine AdManager::PreloadLoop() {
    co_await engine::RealSeconds(5.f);
    while (m_IsNeedLoad) {
        m_PreloadOrder = ad_rankingList;
        for (size_t i = 0; i < m_PreloadOrder.size(); ++i) {
            const AdType type = m_PreloadOrder[i];
            auto it = adsInstanceDic.find(type);
            if (it == adsInstanceDic.end()) continue;
            it->second->PreLoadAd(AdPlayType::Reward);
            co_await engine::RealSeconds(3.f);
            // Looked up again, because the map may have been cleared during the wait and the old
            // iterator would then be invalid.
            it = adsInstanceDic.find(type);
            if (it != adsInstanceDic.end()) it->second->PreLoadAd(AdPlayType::Insert);
        }
        co_await engine::RealSeconds(5.f);
    }
}

} // namespace Moru
