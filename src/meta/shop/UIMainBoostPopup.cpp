/*
 * Hides the gift template once, then clones it for each listed gift row and starts the clone's
 * ItemGift on the first opening that succeeds.
 */
#include "meta/shop/ShopRules.h"
#include "meta/shop/UIMainBoostPopup.h"

#include "engine/ui/Controls.h"
#include "meta/shop/StoreCells.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

void UIMainBoostPopup::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { Shop::CloseForm(*this); });
    FormWidgets::SetShown(Widget<engine::GameObject>(kItemGift), false);
}

void UIMainBoostPopup::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The flag is set only after the cells are built, so an opening that finds no template or
    // layout leaves it clear and the next one tries again.
    if (isInit) return;
    auto* tmpl = Widget<engine::GameObject>(kItemGift);
    auto* layout = Widget<engine::GameObject>(kLayout);
    if (!tmpl || !layout) return;
    for (int gift : id) {
        engine::GameObject* cell = engine::Clone(*tmpl, layout, false);
        cell->SetActive(true);
        ItemGift* item = cell->Get<ItemGift>();
        if (!item) item = cell->AddComponent<ItemGift>();
        item->OnInit(gift);
        item->OnOpen();
        ++m_Cells;
    }
    isInit = true;
}

} // namespace Moru
