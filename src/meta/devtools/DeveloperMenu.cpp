/*
 * Draws a column of overlay buttons and runs the matching tool when one is pressed. OnDebugOverlay
 * both draws and polls the buttons, then picks an action by index, so the labels, the switch and
 * the Buttons constant have to agree. Forms are opened through the UI service or FormTips, the
 * boss-stat panel is loaded as a template and cloned under this object, and the frame-time label
 * is a component added to it by name.
 */
#include "meta/devtools/DeveloperMenu.h"

#if ANT_DEVELOPER_TOOLS
#include <algorithm>

#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "framework/Asset.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "meta/devtools/UITestBossPanel.h"
#include "platform/FrameworkTasks.h"
#include "shell/AssetUtility.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"

namespace Moru {

namespace {
// A column at the right edge, below the top bar, where the colony view has no controls.
constexpr float kMenuTop = 120.f, kMenuWidth = 130.f, kMenuHeight = 40.f, kMenuGap = 6.f;
// The order is that of the switch in OnDebugOverlay: moving a label without its case would make a
// button run another tool.
constexpr const char* kLabels[DeveloperMenu::Buttons] = {"Test panel", "Boss stats", "FPS", "Roster",
                                                         "Classic shop"};
} // namespace

glm::vec4 DeveloperMenu::ButtonRect(int i) {
    // On a screen 1920 wide the left edge is 1920 - 130 - 6 = 1784. Each button starts 46 below
    // the one before, so button 2 sits at 120 + 2 * 46 = 212.
    return {float(engine::Screen::Width()) - kMenuWidth - kMenuGap,
            kMenuTop + float(i) * (kMenuHeight + kMenuGap), kMenuWidth, kMenuHeight};
}

void DeveloperMenu::OnDebugOverlay() {
    for (int i = 0; i < Buttons; ++i) {
        if (!engine::DebugGui::Button(ButtonRect(i), kLabels[i])) continue;
        switch (i) {
        case 0:
            ToggleTestPanel();
            break;
        case 1:
            OpenBossStats();
            break;
        case 2:
            ToggleFps();
            break;
        case 3:
            OpenRoster();
            break;
        default:
            OpenClassicShop();
            break;
        }
    }
}

void DeveloperMenu::ToggleTestPanel() {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    // An open panel is closed and the method returns, so one tap never closes and reopens it.
    if (framework::UIFormLogic* open = UIExtension::GetUIForm(*ui, UIFormId::UITestPanel)) {
        UIExtension::CloseUIForm(*ui, open);
        return;
    }
    FormTips::Open(UIFormId::UITestPanel);
}

namespace {
// The boss-stat panel is a canvas of its own, not a form: its template is cloned once and
// shown again on later taps ("Close" only hides it).
platform::Task<void> ShowBossPanel(engine::Ref<engine::GameObject> host) {
    // The search must also find a hidden panel, because a closed one is merely inactive; missing
    // it would clone a second.
    if (auto open = engine::Query::FindAllComponents<UITestBossPanel>(true); !open.empty()) {
        open.front()->gameObject()->SetActive(true);
        co_return;
    }
    const std::string asset = AssetUtility::GetUIFormAsset(DeveloperMenu::BossPanelAsset);
    std::shared_ptr<framework::Asset> loaded;
    try {
        // A failed load arrives as an exception at this await, and is logged here so that it ends
        // the task quietly.
        loaded = co_await platform::Tasks::LoadAsset(asset, framework::AssetType::Template);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DeveloperMenu: the boss-stat panel did not load: ") + e.what());
        co_return;
    }
    auto* tpl = dynamic_cast<framework::TemplateAsset*>(loaded.get());
    // The host is tested after the await, since the object could have been destroyed while the
    // template was loading.
    if (!tpl || !host) {
        engine::Log::Error("DeveloperMenu: no boss-stat panel template " + asset);
        co_return;
    }
    engine::Clone(tpl->Root(), host.Get(), false);
}
} // namespace

void DeveloperMenu::OpenBossStats() {
    platform::Tasks::Run(ShowBossPanel(engine::Ref<engine::GameObject>(gameObject())),
                         "DeveloperMenu.BossPanel");
}

void DeveloperMenu::ToggleFps() {
    auto& own = gameObject()->Components();
    // Found by registered name rather than by class, so this code needs no header for the label
    // and still builds without it.
    auto fps = std::find_if(own.begin(), own.end(),
                            [](const auto& c) { return engine::ComponentTypes::NameOf(*c) == FpsTypeName; });
    if (fps != own.end()) {
        engine::Destroy(fps->get());
        return;
    }
    // Checked before adding, so a build that lacks the type gets a warning.
    if (!engine::ComponentTypes::Get().Has(FpsTypeName)) {
        engine::Log::Warn(std::string("DeveloperMenu: this build has no ") + FpsTypeName);
        return;
    }
    gameObject()->AddComponent(FpsTypeName);
}

void DeveloperMenu::OpenRoster() {
    OpenByAsset(UISpecialAnt_new::kAsset, "Middle");
}

void DeveloperMenu::OpenClassicShop() {
    FormTips::Open(UIFormId::UIShopClassic);
}

void DeveloperMenu::OpenByAsset(const std::string& asset, const std::string& group) {
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return;
    const std::string name = AssetUtility::GetUIFormAsset(asset);
    // A form that is open or still loading is left alone; testing only for an open one would let a
    // quick second tap request it twice.
    if (ui->HasUIForm(name) || ui->IsLoadingUIForm(name)) return;
    ui->OpenUIForm(name, group);
}

} // namespace Moru
#endif
