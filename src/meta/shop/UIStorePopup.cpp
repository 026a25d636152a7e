/*
 * Runs the confirmation of a single purchase from opening to delivery. OnOpen turns the passed row
 * into texts, item cells, a price and a pay type; the purchase button then goes through the
 * platform's purchase call for dollars or the bag's diamonds. Both ways end in granting the row.
 * m_Store and m_Gift are the state that matters: they say what is for sale, and once both are null
 * the button has no effect, so a granted row is not granted again by another click.
 */
#include "meta/shop/UIStorePopup.h"

#include "core/Format.h"
#include "engine/Log.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "meta/shop/ShopRules.h"
#include "save/platform/PlatformHelper.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::Below;
using FormWidgets::SetShown;
using FormWidgets::SetText;

// The click handlers are added here and not in OnOpen, since adding them at each opening would
// stack them and one click would run the purchase several times.
void UIStorePopup::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { Close(); });
    if (auto* b = Widget(kPurchase)) b->OnClick().Add([this] { OnBtnPurchaseClick(); });
    // The item bar is only a template: it stays hidden, and AddItemCell shows copies of it.
    SetShown(Widget<engine::GameObject>(kItemBar), false);
    // Remembers the size before any gift has stretched the content. OnOpen adds to this value and
    // OnClose returns to it, so growth does not build up over openings.
    if (auto* content = Widget(kContent)) m_ContentSize = content->sizeOffset();
}

void UIStorePopup::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The form object is used again for later openings, so the previous row and items are dropped
    // before the new row is read.
    m_Gift = nullptr;
    m_Store = nullptr;
    m_Items.clear();
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and the type must
    // match exactly: a caller passing a DRGift* without const is not recognised and leaves both
    // rows null.
    if (const auto* gift = std::any_cast<const Rows::DRGift*>(&userData)) m_Gift = *gift;
    if (const auto* store = std::any_cast<const Rows::DRStore*>(&userData)) m_Store = *store;
    // A row the popup cannot sell is shown without a way to pay for it.
    if (m_Store && !Shop::Sellable(*m_Store)) m_Store = nullptr;
    if (m_Gift && !Shop::Sellable(*m_Gift)) m_Gift = nullptr;
    SetShown(Widget<engine::GameObject>(kPurchase), m_Gift || m_Store);
    if (m_Store) {
        const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(m_Store->ItemID());
        SetText(Widget(kName), item ? FormTips::Text(item->Name()) : std::string());
        AddItemCell(m_Store->ItemID(), m_Store->Num());
        m_Price = m_Store->Price();
        m_PayType = m_Store->PayType();
        SetText(Widget(kDes), FormTips::Text(m_Store->Description()));
        SetShown(Widget<engine::GameObject>(kDes), true);
    } else if (m_Gift) {
        SetText(Widget(kName), FormTips::Text(m_Gift->Name()));
        m_Items = *Shop::GiftItems(*m_Gift);
        for (const auto& [id, num] : m_Items)
            AddItemCell(id, num);
        m_Price = m_Gift->Price();
        m_PayType = m_Gift->PayType();
        // The content grows only from the fourth item on: 3 items add 0, 5 items add twice
        // ContentGrowPerItem. The test also keeps the unsigned subtraction from wrapping for fewer
        // than 3.
        if (m_Items.size() >= 3)
            if (auto* content = Widget(kContent))
                content->SetSizeOffset(m_ContentSize +
                                       glm::vec2(0.f, float(m_Items.size() - 3) * Shop::ContentGrowPerItem));
        const bool card = Shop::IsMonthlyCard(m_Gift->ProductsType());
        // Visibility is set in both directions because a reused form keeps what the last opening
        // left. Monthly cards show no description here.
        SetShown(Widget<engine::GameObject>(kDes), !card);
        if (!card) SetText(Widget(kDes), FormTips::Text(m_Gift->Description()));
    } else {
        engine::Log::Error("UIStorePopup: opened without a row it can sell");
        // Leaves before the price is written, so m_Price and m_PayType keep their old values. They
        // cannot start a purchase, because the button is hidden and OnBtnPurchaseClick also asks
        // for a row.
        return;
    }
    SetText(Widget(kPrice), Shop::PriceText(m_Price));
    if (m_PayType == PayType::Diamond || m_PayType == PayType::Dollar) {
        // Both icons are set together, so the one shown by an earlier opening disappears when the
        // currency differs.
        SetShown(Widget<engine::GameObject>(kDiamond), m_PayType == PayType::Diamond);
        SetShown(Widget<engine::GameObject>(kDollar), m_PayType == PayType::Dollar);
    }
}

void UIStorePopup::OnClose(bool isShutdown, const framework::UserData& userData) {
    // The cells belong to this opening. The list is emptied after they are destroyed so that the
    // next closing does not destroy them again.
    for (engine::GameObject* cell : m_Cells)
        engine::Destroy(cell);
    m_Cells.clear();
    if (auto* content = Widget(kContent)) content->SetSizeOffset(m_ContentSize);
    UGuiForm::OnClose(isShutdown, userData);
}

// Adds one line to the content for an item and its count. An unknown item id is logged but still
// gets a cell, with an empty name and the count.
void UIStorePopup::AddItemCell(int itemId, int num) {
    auto* tmpl = Widget<engine::GameObject>(kItemBar);
    auto* content = Widget<engine::GameObject>(kContent);
    if (!tmpl || !content) return;
    engine::GameObject* cell = engine::Clone(*tmpl, content, false);
    // The copy comes from a hidden template, so it has to be switched on.
    cell->SetActive(true);
    m_Cells.push_back(cell);
    const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(itemId);
    if (!item) engine::Log::Error(Format("UIStorePopup: no item row {0}", itemId));
    // Below cuts the template's own path off, leaving imgIconBg/icon, which is then looked up
    // inside the copy so that the template stays unchanged.
    if (auto* icon = WidgetPart(cell, Below(kItemIcon, kItemBar)); icon && item) {
        icon->SetSpriteName(item->Icon());
        // The image takes the sprite's size only when there is a resolved sprite to measure.
        if (icon->HasResolvedSprite()) icon->SizeToSprite();
    }
    SetText(WidgetPart(cell, Below(kItemName, kItemBar)),
            item ? FormTips::Text(item->Name()) : std::string());
    SetText(WidgetPart(cell, Below(kItemNum, kItemBar)), "x" + std::to_string(num));
}

void UIStorePopup::CloseForm() {
    Shop::CloseForm(*this);
}

// Pay type and kind of row must agree: dollars buy a gift row, diamonds buy a store row. Other
// pairings do nothing.
void UIStorePopup::OnBtnPurchaseClick() {
    if (m_PayType == PayType::Dollar && m_Gift) {
        // The row is copied for the callback, since by the time the result arrives the popup may
        // be gone or show another row.
        const Rows::DRGift* row = m_Gift;
        PlatformHelper::Instance()->DoIapPurchase(
            row->LapId(), row->Price(),
            [self = engine::Ref<UIStorePopup>(this), row](IapResultType result, const PurchaseInfo&) {
                if (result == IapResultType::success) {
                    // The goods are the row's whether or not the popup is still there.
                    if (self && self->m_Gift == row) {
                        self->OnSuccessedAddItem();
                        self->CloseForm();
                    } else {
                        // Grants the row that was paid for, not the one now shown, and leaves a
                        // popup that has moved on to another row alone.
                        Shop::GrantGift(*row);
                    }
                } else if (self) {
                    // The row is forgotten: the buy button does nothing until the next opening.
                    self->m_Gift = nullptr;
                    self->m_Store = nullptr;
                }
            });
    } else if (m_PayType == PayType::Diamond && m_Store) {
        const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(m_Store->ItemID());
        // Recorded before the balance is checked, so it counts clicks, including those that end in
        // too few diamonds.
        Port<IGameRecord>::Get().NormalRecord(
            Format("Purchase_click_{0}", item ? FormTips::Text(item->Name()) : std::string()));
        auto& bag = SaveBagMgr::Instance();
        // An exact balance is enough: 50 diamonds pay a price of 50. On a shortage only a tip
        // appears, and the row is kept so the player can try again.
        if (m_Price <= float(bag.GetDiamond())) {
            bag.UseItem(Shop::DiamondItem, int(m_Price));
            OnSuccessedAddItem();
            CloseForm();
        } else {
            FormTips::AtTouch("25103", 0.32f, 2.5f);
        }
    }
}

// Grants whichever row is set, the store row first, and clears both only afterwards because the
// grant reads them. A second call finds nothing to grant.
void UIStorePopup::OnSuccessedAddItem() {
    if (m_Store)
        Shop::GrantStore(*m_Store);
    else if (m_Gift)
        Shop::GrantGift(*m_Gift);
    m_Store = nullptr;
    m_Gift = nullptr;
}

} // namespace Moru
