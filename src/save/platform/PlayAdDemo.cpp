/*
 * Draws the advert test buttons and acts on a press at once through AdManager, keeping no state
 * between draws; it is built only with ANT_DEVELOPER_TOOLS.
 */
#include "save/platform/PlayAdDemo.h"

#if ANT_DEVELOPER_TOOLS
#include "core/EnumInfo.h"
#include "engine/DebugGui.h"
#include "save/platform/AdManager.h"

namespace Moru {

void PlayAdDemo::OnDebugOverlay() {
    using engine::DebugGui;
    float y = 100.f;
    for (AdType network : {AdType::PluginAdSdk, AdType::SpareAdSdk, AdType::NativeAdSdk, AdType::HostAdSdk,
                           AdType::MediationAds}) {
        const std::string name(EnumName(network));
        if (DebugGui::Button({100.f, y, 200.f, 60.f}, name + " Reward"))
            AdManager::Instance()->ShowAdRanking(AdPlayType::Reward, network);
        if (DebugGui::Button({320.f, y, 200.f, 60.f}, name + " Insert"))
            AdManager::Instance()->ShowAdRanking(AdPlayType::Insert, network);
        // Buttons are 60 high, so a step of 80 leaves a gap of 20; after five networks the ranking
        // button sits at 100 + 5 * 80 = 500.
        y += 80.f;
    }
    if (DebugGui::Button({100.f, y, 200.f, 60.f}, "Ranking"))
        AdManager::Instance()->ShowAd(AdPlayType::Reward, [](AdResultType) {});
}

void PlayAdDemo::sendToAndroid(const std::string& method, const std::string& text) {
    AdManager::Instance()->SendToAndroid(method, text);
}

} // namespace Moru
#endif
