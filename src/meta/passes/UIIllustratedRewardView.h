#pragma once
#include <memory>

#include "meta/passes/PassPanel.h"

namespace Moru {

// clang-format off
#define MORU_UI_ILLUSTRATED_REWARD_VIEW_WIDGETS(W)                                                           \
    W(kGrid, "Mask/Grid", Rect)                                                                              \
    W(kBuyTips, "BuyTips", Rect)                                                                             \
    W(kTipsGrid, "BuyTips/BG/Mask/Grid", Rect)                                                               \
    W(kTipsReward, "BuyTips/BG/Reward", Rect)                                                                \
    W(kUIRequire, "Mask/UIRequire", Rect)                                                                    \
    W(kCEText, "CE_Text", Text)                                                                              \
    W(kOrdinarRewards, "top/topTips/OrdinarRewards", Text)                                                   \
    W(kValueRewards, "top/topTips/ValueRewards", Text)                                                       \
    W(kButton, "Button", Button)                                                                             \
    W(kCloseBuy, "BuyTips/Close", Button)                                                                    \
    W(kBuy, "BuyTips/BG/Button", Button)                                                                     \
    W(kPrice, "BuyTips/BG/Button/PriceTxt", Text)                                                            \
    W(kClose, "Close", Button)                                                                               \
    W(kTipsIcon, "BuyTips/BG/Reward/Icon", Image)                                                            \
    W(kTipsNum, "BuyTips/BG/Reward/NumText", Text)
// clang-format on

// The collection pass inside the collection book: the combat-power pass's design over the
// collection table, reached by the number of heroes collected. The book shows it
// (ShowView) after making its object active.
class UIIllustratedRewardView : public engine::ComponentT<UIIllustratedRewardView> {
public:
    MORU_FORM_WIDGETS(MORU_UI_ILLUSTRATED_REWARD_VIEW_WIDGETS);

    float price = PassSource::AntCollect().price;
    PassPanel* Panel() const { return m_Panel.get(); }

    // Every showing re-evaluates the states and rebuilds the rows.
    void ShowView();

    void OnEnabled() override;

private:
    void SetUp();
    std::shared_ptr<PassPanel> m_Panel;
    // A copy (a cloned book) sets itself up anew.
    const UIIllustratedRewardView* m_SetUpFor = nullptr;
};

} // namespace Moru
