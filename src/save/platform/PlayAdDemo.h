#pragma once
#if ANT_DEVELOPER_TOOLS
#include <string>

#include "engine/Component.h"

namespace Moru {

// Developer panel of the adverts: a rewarded and an interstitial button per network, each
// putting that network first, and one button that shows a rewarded advert by the ranking.
class PlayAdDemo : public engine::ComponentT<PlayAdDemo> {
public:
    void OnDebugOverlay() override;
    void sendToAndroid(const std::string& method, const std::string& text);
};

} // namespace Moru
#endif
