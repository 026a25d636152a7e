#pragma once
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// One super level of a room: the decoration it unlocks and the bonus it gives.
class UISuper : public engine::ComponentT<UISuper> {
public:
    engine::Ref<engine::Image> decorateImg, rewardIcon;
    engine::Ref<engine::Text> lvText, numText;

    // Finds its parts by name: "DecorateImg", "RewardIcon", "LvText", "NumText".
    void Bind();
    // Locked levels show grey, reached ones in colour.
    void SetDecorateInfo(const std::string& decorateName, int lv, bool isLock);
    // Without an award row the reward stays as it was.
    void SetRewardInfo(int superRewardId, const std::string& superRewardNum);
};

// clang-format off
#define MORU_UI_SUPER_REWARD_WIDGETS(W)                                                                      \
    W(kBG, "BG", Button)                                                                                     \
    W(kMask, "BG/Mask", Rect)                                                                                \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kSuper, "BG/Super", Rect)                                                                              \
    W(kSuperDecorate, "BG/Super/DecorateImg", Image)                                                         \
    W(kSuperIcon, "BG/Super/RewardIcon", Image)                                                              \
    W(kSuperLv, "BG/Super/LvText", Text)                                                                     \
    W(kSuperNum, "BG/Super/NumText", Text)                                                                   \
    W(kEffect, "Huo", Rect)
// clang-format on

// A room's super levels with their decorations and bonuses: reached ones in colour, the
// next one marked with the fire, the later ones grey.
class UISuperReward : public engine::ComponentT<UISuperReward, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SUPER_REWARD_WIDGETS);

    engine::Ref<engine::GameObject> super, effect, grid, mask;
    UISuperRewardData superData;
    std::vector<engine::Ref<UISuper>> superList;

    // The first super level at or above the room's level; 1000000 past the last.
    int GetTargetLevel() const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void Fill(UISuper& cell, int level, int target);
    void FitGrid(int count);
};

// clang-format off
#define MORU_UI_DOUBLE_AWARD_WIDGETS(W)                                                                      \
    W(kAttribute, "Attribute", Rect)                                                                         \
    W(kAttrIcon, "Attribute/Image/icon", Image)                                                              \
    W(kAttrNum, "Attribute/NumTxt", Text)                                                                    \
    W(kAttrName, "Attribute/NameTxt", Text)                                                                  \
    W(kAttrPanel, "Attribute/Panel", Button)                                                                 \
    W(kItem, "Item", Rect)                                                                                   \
    W(kItemIcon, "Item/Image/icon", Image)                                                                   \
    W(kItemMsg, "Item/MsgTxt", Text)                                                                         \
    W(kItemName, "Item/NameTxt", Text)                                                                       \
    W(kItemButton, "Item/Button", Button)
// clang-format on

// A super level of the work-ant or soldier room: the gain counts up, a tap shows the
// bonus item, and a tap on the item uses it. Each step waits for its animation.
class UIDoubleAward : public engine::ComponentT<UIDoubleAward, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DOUBLE_AWARD_WIDGETS);

    bool isClose = false;
    UIDoubleAwardData data;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowItem();
    void UseItem();
};

} // namespace Moru
