/*
 * Declares the popup's widget list, its entry points and the state that lasts from opening to
 * purchase. OnOpen fills the row, price and pay type, OnBtnPurchaseClick reads them, and
 * OnSuccessedAddItem uses up the row. The item cells and the content's size are undone separately,
 * in OnClose.
 */
#pragma once
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace Moru {

namespace Rows {
// Forward declarations are enough because only pointers to rows appear here.
class DRGift;
class DRStore;
} // namespace Rows

// clang-format off
#define MORU_UI_STORE_POPUP_WIDGETS(W)                                                                       \
    W(kClose, "BG/btnClose", Button)                                                                         \
    W(kName, "BG/txtName", Text)                                                                             \
    W(kDes, "BG/txtDes", Text)                                                                               \
    W(kPurchase, "BG/btnPurchase", Button)                                                                   \
    W(kDiamond, "BG/btnPurchase/imgDiamond", Image)                                                          \
    W(kDollar, "BG/btnPurchase/imgDollar", Image)                                                            \
    W(kPrice, "BG/btnPurchase/txtPrice", Text)                                                               \
    W(kItemBar, "BG/imgItem/Scroll View/Viewport/itemBar", Rect)                                             \
    W(kItemIcon, "BG/imgItem/Scroll View/Viewport/itemBar/imgIconBg/icon", Image)                            \
    W(kItemName, "BG/imgItem/Scroll View/Viewport/itemBar/txtName", Text)                                    \
    W(kItemNum, "BG/imgItem/Scroll View/Viewport/itemBar/txtNum", Text)                                      \
    W(kContent, "BG/imgItem/Scroll View/Viewport/Content", Rect)
// clang-format on

// The one confirmation of the store: a store row paid in diamonds or a gift row paid in
// real money, opened with the row. It takes the payment and grants the row.
class UIStorePopup : public engine::ComponentT<UIStorePopup, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_STORE_POPUP_WIDGETS);

    // Null when no sellable gift was passed, and again after a grant or a failed platform
    // purchase.
    const Rows::DRGift* giftRow() const { return m_Gift; }
    const Rows::DRStore* storeRow() const { return m_Store; }

    void OnBtnPurchaseClick();
    // Takes no payment itself, so it must be called only once the price has been paid. It also
    // clears both rows.
    void OnSuccessedAddItem();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void AddItemCell(int itemId, int num);
    void CloseForm();

    // Borrowed table rows, not deleted here; at most one of the two is set, as the opening data
    // holds a single pointer.
    const Rows::DRGift* m_Gift = nullptr;
    const Rows::DRStore* m_Store = nullptr;
    // Copied from the row at opening along with the pay type, so the purchase uses the price that
    // was displayed.
    float m_Price = 0.f;
    PayType m_PayType = PayType::None;
    // Item id and count pairs of a gift; a store row leaves it empty and adds its single cell
    // directly.
    std::vector<std::pair<int, int>> m_Items;
    glm::vec2 m_ContentSize{0.f};
    // The copies made for this opening, kept so that OnClose can destroy them.
    std::vector<engine::GameObject*> m_Cells;
};

} // namespace Moru
