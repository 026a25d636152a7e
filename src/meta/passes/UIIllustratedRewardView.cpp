/*
 * Finds its widgets under its own object, hands them to a PassPanel over the AntCollect source,
 * and has the close button deactivate that object. OnEnabled and ShowView both go through SetUp
 * first, so ShowView can rely on the panel being there.
 */
#include "meta/passes/UIIllustratedRewardView.h"

#include "engine/GameObject.h"
#include "engine/ui/Controls.h"

namespace Moru {

void UIIllustratedRewardView::OnEnabled() {
    SetUp();
}

void UIIllustratedRewardView::SetUp() {
    // Enabling and showing both come here, so this return keeps a second close handler off the
    // same button and keeps the existing panel.
    if (m_Panel && m_SetUpFor == this) return;
    m_Panel = std::make_shared<PassPanel>(PassSource::AntCollect(), *this);
    m_SetUpFor = this;
    engine::GameObject* root = gameObject();
    PassWidgets w;
    w.grid = WidgetPart<engine::GameObject>(root, kGrid, this);
    w.buyTips = WidgetPart<engine::GameObject>(root, kBuyTips, this);
    w.tipsGrid = WidgetPart<engine::GameObject>(root, kTipsGrid, this);
    w.tipsReward = WidgetPart<engine::GameObject>(root, kTipsReward, this);
    w.uiRequire = WidgetPart<engine::GameObject>(root, kUIRequire, this);
    w.ceText = WidgetPart(root, kCEText, this);
    w.button = WidgetPart(root, kButton, this);
    w.closeBuy = WidgetPart(root, kCloseBuy, this);
    w.buy = WidgetPart(root, kBuy, this);
    w.priceText = WidgetPart(root, kPrice, this);
    if (auto* close = WidgetPart(root, kClose, this))
        close->OnClick().Add([this] { gameObject()->SetActive(false); });
    m_Panel->SetUp(w);
}

void UIIllustratedRewardView::ShowView() {
    SetUp();
    const PassSource& source = m_Panel->Source();
    source.RefreshRewardState();
    m_Panel->BuildRows();
    m_Panel->Show();
}

} // namespace Moru
