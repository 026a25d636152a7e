#pragma once
// The developer build's way into its tools: a row of overlay buttons over the game.
#if ANT_DEVELOPER_TOOLS
#include <string>

#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace Moru {

// Sits on the launcher (the game entry adds it), so it lives through every scene.
// "Test panel" opens or closes form 800, "Boss stats" the boss-stat panel, "FPS" adds or
// removes the frame-time label, "Roster" opens the older roster and "Classic shop" the
// classic shop; none of them has another way in.
class DeveloperMenu : public engine::ComponentT<DeveloperMenu> {
public:
    static constexpr const char* TypeName = "Moru.DeveloperMenu";
    static constexpr const char* BossPanelAsset = "UITestBossPanel";
    static constexpr const char* FpsTypeName = "Moru.FPSDisplay";
    static constexpr int Buttons = 5;

    // The screen rectangle (x, y, width, height from the top left) of button i.
    static glm::vec4 ButtonRect(int i);

    void OnDebugOverlay() override;

    void ToggleTestPanel();
    void OpenBossStats();
    void ToggleFps();
    void OpenRoster();
    void OpenClassicShop();

private:
    static void OpenByAsset(const std::string& asset, const std::string& group);
};

} // namespace Moru
#endif
