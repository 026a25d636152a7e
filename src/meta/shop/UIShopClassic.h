/*
 * Declares a shop cell, the five-tab shop form that owns such cells and a prompt that leads to it.
 * The form fills its cells through their setters and tracks them in one list per tab. A tab number
 * is the common key: it selects the toggle, the grid and the list alike. The two measurements
 * taken in OnInit, the toggles' resting height and the mask height, are shared by the later layout
 * and tab-switching steps, so they have to be read first.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "events/EventSubscription.h"
#include "save/platform/IapTypes.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

namespace Rows {
class DRItem;
}
class BuyItemEventArgs;

// clang-format off
#define MORU_UI_SHOP_PROP_WIDGETS(W)                                                                         \
    W(kIcon, "Icon", Image)                                                                                  \
    W(kName, "NameTxt", Text)                                                                                \
    W(kMsg, "MsgTxt", Text)                                                                                  \
    W(kNum, "NumTxt", Text)                                                                                  \
    W(kButton, "Button", Button)                                                                             \
    W(kPriceIcon, "Button/PriceTF/Image", Image)                                                             \
    W(kPriceLabel, "Button/PriceTF/Text", Text)                                                              \
    W(kPriceNum, "Button/PriceTF/priceNum", Text)
// clang-format on

// One cell of the classic shop.
class UIShopProp : public engine::ComponentT<UIShopProp> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SHOP_PROP_WIDGETS);

    // Sets texts and icon only; the price and the button action come from SetPrice and
    // ButtonEvent, which have to follow.
    void SetPropInfo(const Rows::DRItem& row);
    void SetDiamond(int n);
    // Call it after SetPropInfo when both set a picture, since a money price with a position from
    // 0 to 7 replaces the icon.
    void SetPrice(const std::string& price, bool money, int position);
    void ButtonEvent(std::function<void()> action);
    void NumTextStr(const std::string& text);

private:
    // Looks the widget up under this cell's own object, so clones of one template don't reach each
    // other's parts. The return type follows the declared kind: kPriceNum, declared as Text, gives
    // a text control.
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
};

// clang-format off
#define MORU_UI_SHOP_WIDGETS(W)                                                                              \
    W(kToggles, "BG/Mask02/TogglePanel", Rect)                                                               \
    W(kToggle01, "BG/Mask02/TogglePanel/Toggle01", Toggle)                                                   \
    W(kToggle02, "BG/Mask02/TogglePanel/Toggle02", Toggle)                                                   \
    W(kToggle03, "BG/Mask02/TogglePanel/Toggle03", Toggle)                                                   \
    W(kToggle04, "BG/Mask02/TogglePanel/Toggle04", Toggle)                                                   \
    W(kToggle05, "BG/Mask02/TogglePanel/Toggle05", Toggle)                                                   \
    W(kMask, "BG/Mask", ScrollView)                                                                          \
    W(kDiamondGrid, "BG/Mask/DiamondGrid", Rect)                                                             \
    W(kResourceGrid, "BG/Mask/ResourceGrid", Rect)                                                           \
    W(kSpeedUpGrid, "BG/Mask/SpeedUpGrid", Rect)                                                             \
    W(kAntGrid, "BG/Mask/AntGrid", Rect)                                                                     \
    W(kSpecialGrid, "BG/Mask/SpecialGrid", Rect)                                                             \
    W(kProp, "BG/prop", Rect)                                                                                \
    W(kClose, "BG/Close", Button)
// clang-format on

// The classic shop (its own form id and asset): seven diamond packs for real money and
// every bag item for diamonds, in five tabs. Nothing in play opens it.
class UIShop : public engine::ComponentT<UIShop, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SHOP_WIDGETS);
    // Tabs bounds the toggle and grid lookups and sizes the lists, so it has to match the two
    // tables in the source file. GridRows is the number of cells that fit before a grid grows past
    // the mask.
    static constexpr int Tabs = 5, GridRows = 5;

    // Filled by position in Packs(), so the order of the fields matters. The same price is shown
    // on the cell and passed to the purchase call.
    struct DiamondPack {
        int diamonds;
        float price;
        IapID product;
    };
    static const std::array<DiamondPack, 7>& Packs();
    // A bought pack: its diamonds into the bag and the analytics.
    static void GrantDiamonds(IapID product, int diamonds);
    // Cells of a grid's tab and the grid's height for them.
    static float GridHeight(float maskLength, float cellHeight, float spacing, size_t cells);

    // The toggles' resting height, taken from the first toggle and applied to all of them; the
    // chosen tab sits 10 below it.
    float oriPosY = 0.f;
    // Height of the scroll mask and the least height of any grid.
    float maskLength = 0.f;
    // Cells by tab, diamonds at 0. They are children of the grids, and the list sizes decide the
    // grid heights, so a cell removed from a grid has to leave its list as well.
    std::array<std::vector<engine::GameObject*>, Tabs> lists;
    int CurrentTab() const { return m_Tab; }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Toggle* ToggleOf(int i) const;
    engine::GameObject* GridOf(int i) const;
    engine::GameObject* AddCell(int tab);
    void Extent(int tab);
    void SelectTab();
    void BuyDiamonds(const DiamondPack& pack);
    void OnItemBought(BuyItemEventArgs& e);
    // Written by SelectTab when it finds a toggle that is on; otherwise it keeps the previous tab.
    int m_Tab = 0;
    // Filled in OnOpen and emptied in OnClose.
    EventSubscription m_OnBuy;
};

// clang-format off
#define MORU_UI_SHOP_TIPS_WIDGETS(W)                                                                         \
    W(kClose, "Close", Button)                                                                               \
    W(kGo, "Image/Button01", Button)                                                                         \
    W(kNo, "Image/Button02", Button)
// clang-format on

// The prompt that leads to the store (form 304).
class UIShopTips : public engine::ComponentT<UIShopTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SHOP_TIPS_WIDGETS);
    void OnInit(const framework::UserData& userData) override;
};

} // namespace Moru
