/*
 * Declares a form that leaves the pass logic to a PassPanel and supplies the widgets for it. The
 * macro table ties each widget constant to a child path and a control kind, and those constants
 * are what OnInit looks up. OnInit makes the panel and its rows once, and OnOpen then shows that
 * same panel on each opening.
 */
#pragma once
#include <memory>

#include "meta/passes/PassPanel.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_UI_NUMERICAL_WIDGETS(W)                                                                         \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kBuyTips, "BuyTips", Rect)                                                                             \
    W(kTipsGrid, "BuyTips/BG/Mask/Grid", Rect)                                                               \
    W(kTipsReward, "BuyTips/BG/Reward", Rect)                                                                \
    W(kUIRequire, "BG/Mask/UIRequire", Rect)                                                                 \
    W(kCEText, "BG/CE_Text", Text)                                                                           \
    W(kButton, "BG/Button", Button)                                                                          \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kCloseBuy, "BuyTips/Close", Button)                                                                    \
    W(kBuy, "BuyTips/BG/Button", Button)                                                                     \
    W(kPrice, "BuyTips/BG/Button/PriceTxt", Text)                                                            \
    W(kTipsIcon, "BuyTips/BG/Reward/Icon", Image)                                                            \
    W(kTipsNum, "BuyTips/BG/Reward/NumText", Text)
// clang-format on

// The combat-power pass (form 301): a step per row of the numerical table, reached by the
// line-up's combat power, each with a free and a premium reward; one purchase unlocks the
// premium track for good.
class UINumerical : public engine::ComponentT<UINumerical, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_NUMERICAL_WIDGETS);

    // Read from the pass source when the form object is constructed, so a later change of the
    // source's price does not reach this field.
    float price = PassSource::Numerical().price;
    // Lends the panel while the form keeps ownership; the pointer is null until OnInit has run.
    PassPanel* Panel() const { return m_Panel.get(); }

    void OnInit(const framework::UserData& userData) override;
    // Relies on OnInit having made the panel, and shows it without building rows again.
    void OnOpen(const framework::UserData& userData) override;

private:
    std::shared_ptr<PassPanel> m_Panel;
};

} // namespace Moru
