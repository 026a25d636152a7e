/*
 * Declares the form that offers the move to the next world. The widget list ties keys to paths in
 * the form, OnOpen fills the reward grid from one table row, and the two buttons lead to CloseUI
 * and OnSure.
 */
#pragma once
#include <vector>

#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"
#include "tables/rows/ProductionRows.h"

namespace Moru {

// clang-format off
#define MORU_UI_REBORN_TIP_VIEW_WIDGETS(W)                                                                   \
    W(kCancel, "Bg/CancelButton", Button)                                                                    \
    W(kSure, "Bg/SureButton", Button)                                                                        \
    W(kReward, "Bg/Reward", Rect)                                                                            \
    W(kRewardName, "Bg/Reward/Name", Text)                                                                   \
    W(kRewardImage, "Bg/Reward/Image", Image)                                                                \
    W(kRewardNum, "Bg/Reward/NumText", Text)                                                                 \
    W(kRewardGrid, "Bg/RewardGrid", Rect)                                                                    \
    W(kTitle, "Bg/TitleText", Text)
// clang-format on

// The rebirth prompt (445): the next world and its output factors; confirming moves the
// player on to it.
class UIRebornTipView : public engine::ComponentT<UIRebornTipView, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_REBORN_TIP_VIEW_WIDGETS);

    // The next world's row, looked up again at each opening and null when the table has none.
    // OnSure doesn't need it; it depends on the scene row instead.
    const Rows::DRRebornAddition* dRRebornAddition = nullptr;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    // Cancelling closes the task form too.
    void CloseUI();
    void OnSure();

private:
    // The cloned reward rows, added by OnOpen and destroyed by OnClose. The template isn't among
    // them.
    std::vector<engine::Ref<engine::GameObject>> m_Rows;
};

} // namespace Moru
