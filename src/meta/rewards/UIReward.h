#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "platform/Task.h"
#include "save/records/FightRewardTypes.h"
#include "shell/forms/AwaitedForm.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

namespace Moru {

class UITreasureReward;

// clang-format off
#define MORU_UI_REWARD_WIDGETS(W)                                                                            \
    W(kBG, "BG", Button)                                                                                     \
    W(kGrid01, "BG/Mask/Grid01", Rect)                                                                       \
    W(kTitleImage, "BG/Image", Image)                                                                        \
    W(kTitleText, "BG/TitleText", Text)                                                                      \
    W(kReward, "BG/Reward", Button)
// clang-format on

// What the player received (427): one cell per item, shown after the items were paid.
// Taps wait half a second; a tap closes it, and with a fly target the icons fly there
// first. Each opening reports once, when the player is done with it.
class UIReward : public engine::ComponentT<UIReward, UGuiForm>, public IAwaitedForm {
public:
    static constexpr float TouchDelay = 0.5f;
    static constexpr float FlyGap = 0.5f;
    MORU_FORM_WIDGETS(MORU_UI_REWARD_WIDGETS);

    std::shared_ptr<UIRewardData> rewardData;
    bool isClose = false;
    bool canTouch = false;
    std::vector<engine::Ref<UITreasureReward>> itemLst;

    platform::Task<void> Completion() const override { return m_Done.Task(); }
    void OnTouch();
    void CloseReward();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void ShowItems();
    void FlyItems();
    platform::CompletionSource<void> m_Done;
    engine::Ref<engine::GameObject> m_Grid, m_Template, m_TitleImage;
    engine::Ref<engine::Text> m_TitleText;
};

} // namespace Moru
