#include "meta/passes/UINumerical.h"

#include "engine/GameObject.h"
#include "meta/shop/ShopRules.h"

namespace Moru {

void UINumerical::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Panel = std::make_shared<PassPanel>(PassSource::Numerical(), *this);
    PassWidgets w;
    w.grid = Widget<engine::GameObject>(kGrid);
    w.buyTips = Widget<engine::GameObject>(kBuyTips);
    w.tipsGrid = Widget<engine::GameObject>(kTipsGrid);
    w.tipsReward = Widget<engine::GameObject>(kTipsReward);
    w.uiRequire = Widget<engine::GameObject>(kUIRequire);
    w.ceText = Widget(kCEText);
    w.button = Widget(kButton);
    w.closeBuy = Widget(kCloseBuy);
    w.buy = Widget(kBuy);
    w.priceText = Widget(kPrice);
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { Shop::CloseForm(*this); });
    // The rows are made once, with the form; every opening refills them.
    m_Panel->SetUp(w);
    m_Panel->BuildRows();
}

void UINumerical::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The states show as saved: the badge's combat-power check advances them.
    m_Panel->Show();
}

} // namespace Moru
