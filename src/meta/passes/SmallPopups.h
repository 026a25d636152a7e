#pragma once
#include <string>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "platform/Tween.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UICEChangeData.h"

namespace Moru {

// clang-format off
#define MORU_UI_CE_CHANGE_WIDGETS(W)                                                                         \
    W(kEffect, "BG/Effect", Rect)                                                                            \
    W(kAddLv, "BG/AddLvTxt", Text)                                                                           \
    W(kCE01, "BG/CETxt01", Text)                                                                             \
    W(kCE02, "BG/CETxt02", Text)
// clang-format on

// The combat-power change: the new total and the change, which counts down to nothing
// before the popup closes itself; closing announces that combat power may have changed.
class UICEChange : public engine::ComponentT<UICEChange, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_CE_CHANGE_WIDGETS);

    engine::Ref<engine::GameObject> effect;
    UICEChangeData data;
    engine::Ref<engine::Text> AddLvTxt, CETxt01, CETxt02;

    // "1.5K" -> "1.5" and "K": the digits and points, and what is left.
    static void SplitNumber(const std::string& text, std::string& number, std::string& unit);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void Refresh();
    platform::Sequence m_Sequence;
    bool m_Closing = false;
};

// clang-format off
#define MORU_UI_COLLECT_TIPS_WIDGETS(W)                                                                      \
    W(kClosePanel, "ClosePanel", Button)                                                                     \
    W(kIcon, "BG/Icon/Image", Image)                                                                         \
    W(kNum, "BG/NumTxt", Text)                                                                               \
    W(kCancel, "BG/Button01", Button)                                                                        \
    W(kCollect, "BG/Button02", Button)
// clang-format on

// The collect confirmation of one entity on the colony map: an amount, collect and cancel.
class UICollectTips : public engine::ComponentT<UICollectTips, UGuiForm>, public ICollectTipsForm {
public:
    MORU_FORM_WIDGETS(MORU_UI_COLLECT_TIPS_WIDGETS);

    engine::Ref<EntityMoru> entity;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button01, button02;
    engine::Ref<engine::Text> numTxt;

    EntityMoru* TipEntity() const override { return entity.Get(); }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void CloseForm();
};

} // namespace Moru
