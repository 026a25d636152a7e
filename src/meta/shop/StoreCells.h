/*
 * Declares the cells that each show one offer in the shop's panels: store goods, diamond packs,
 * boost packs, monthly cards and hero eggs. Each class pairs a fixed list of child widgets with a
 * Part helper that finds one of them below the cell's own object. OnInit tells a cell which row or
 * egg it stands for, and the update and open methods have no such argument, so OnInit has to come
 * first. Table rows and save records are only forward declared here, so code that reads their
 * fields must include their own headers.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/WidgetPart.h"
#include "tables/TableEnums.h"

namespace Moru {

namespace Rows {
class DRGift;
class DRStore;
} // namespace Rows
class SavePlayerData;
class SaveSpecialAntHatchInfo;
class SaveRoomSpecialAntHatchData;

// The enumerators share their names with two classes below, but they pick the kind of row and not
// the cell class: an offer of kind StoreItemType::ItemGift is still shown by an ItemStore
// component.
#define MORU_STORE_ITEM_TYPE_(X) X(ItemStore, 0) X(ItemGift, 1)
MORU_DEFINE_ENUM(StoreItemType, MORU_STORE_ITEM_TYPE_)

// clang-format off
#define MORU_ITEM_STORE_WIDGETS(W)                                                                           \
    W(kScale1, "imgScale1", Image)                                                                           \
    W(kScale1Value, "imgScale1/txtValue", Text)                                                              \
    W(kScale2, "imgScale2", Image)                                                                           \
    W(kScale2Value, "imgScale2/txtValue", Text)                                                              \
    W(kIcon, "icon", Image)                                                                                  \
    W(kNum, "txtNum", Text)                                                                                  \
    W(kTitle, "txtTittle", Text)                                                                             \
    W(kMask, "imgMask", Image)                                                                               \
    W(kBuy, "btnBuy", Button)                                                                                \
    W(kPrice, "btnBuy/txtPrice", Text)                                                                       \
    W(kDiamond, "btnBuy/imgDiamond", Image)                                                                  \
    W(kDollar, "btnBuy/imgDollar", Image)
// clang-format on

// A store offer: one Store row (goods for diamonds) or one Gift row (a pack), its price,
// badges and limit, and the popup its click leads to. The cell's own object is its
// background and its button.
class ItemStore : public engine::ComponentT<ItemStore> {
public:
    // Paths are plain text and must match the names in the layout letter by letter, "txtTittle"
    // included. Four entries begin with btnBuy, so renaming that object means changing kBuy,
    // kPrice, kDiamond and kDollar together.
    MORU_FORM_WIDGETS(MORU_ITEM_STORE_WIDGETS);

    StoreItemType type = StoreItemType::ItemStore;
    // Both row pointers start as null, and type says which one applies. Code that reads a row
    // should look at type first, because the other pointer has no row for this offer.
    const Rows::DRStore* storeRow = nullptr;
    const Rows::DRGift* giftRow = nullptr;

    // Offers come from two tables, so the id alone does not say which row is meant; the kind has
    // to travel with it.
    void OnInit(int id, StoreItemType kind);
    void UpdateUI();
    void UpdateBtn();
    void OnButtonClick();

private:
    // The widget kind K is deduced from the declared entry, so Part(kIcon) and Part(kBuy) give
    // differently typed pointers without a cast at the call. The deduced return type needs the
    // body to be visible before use, which keeps it in the header.
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
    void SetPay(PayType pay);
    // The two flags start out opposite: a new cell is clickable but not sellable until code sets
    // m_Sellable.
    bool m_Clickable = true;
    bool m_Sellable = false;
};

// clang-format off
#define MORU_ITEM_DIAMOND_WIDGETS(W)                                                                         \
    W(kIcon, "icon", Image)                                                                                  \
    W(kNum, "txtNum", Text)                                                                                  \
    W(kBuy, "btnBuy", Button)                                                                                \
    W(kPrice, "btnBuy/txtPrice", Text)                                                                       \
    W(kDouble, "imgDouble", Image)                                                                           \
    W(kAdd, "txtAdd", Text)
// clang-format on

// A diamond pack of the diamond panel.
class ItemDiamond : public engine::ComponentT<ItemDiamond> {
public:
    MORU_FORM_WIDGETS(MORU_ITEM_DIAMOND_WIDGETS);
    const Rows::DRGift* row = nullptr;
    // Takes the row itself where the other cells take an id, so the caller must already have found
    // it. The row member is a raw pointer, so a gift whose address is kept there has to outlive
    // the cell.
    void OnInit(const Rows::DRGift& gift);
    void UpdateUI();

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
};

// clang-format off
#define MORU_ITEM_GIFT_WIDGETS(W)                                                                            \
    W(kIcon, "icon", Rect)                                                                                   \
    W(kIconImage, "icon/Image", Image)                                                                       \
    W(kIconNum, "icon/txtNum", Text)                                                                         \
    W(kContent, "Scroll View/Viewport/Content", Rect)                                                        \
    W(kPercent, "imgPercent", Image)                                                                         \
    W(kPercentValue, "imgPercent/txtValue", Text)                                                            \
    W(kName, "txtName", Text)                                                                                \
    W(kBuy, "btnBuy", Button)                                                                                \
    W(kBuyPrice, "btnBuy/txtPrice", Text)
// clang-format on

// A boost pack of the boost popup; its buy button leads to the purchase popup.
class ItemGift : public engine::ComponentT<ItemGift> {
public:
    // Here kIcon is a Rect and the picture is the separate kIconImage, while in ItemStore and
    // ItemDiamond kIcon is the Image itself. Code copied between the cells gets another type from
    // Part(kIcon).
    MORU_FORM_WIDGETS(MORU_ITEM_GIFT_WIDGETS);
    static constexpr float EdgePerItem = 108.f;

    int id = 0;
    const Rows::DRGift* row = nullptr;
    void OnInit(int giftId);
    void OnOpen();

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
};

// clang-format off
#define MORU_MONTHLY_CARD_WIDGETS(W)                                                                         \
    W(kTitle, "imgTittle", Image)                                                                            \
    W(kItem, "imgItem", Rect)                                                                                \
    W(kItemIcon, "imgItem/imgIcon", Image)                                                                   \
    W(kItemNum, "imgItem/txtNum", Text)                                                                      \
    W(kLayout, "Layout", Rect)                                                                               \
    W(kPurchase, "btnPurchase", Button)                                                                      \
    W(kRemainDay, "btnPurchase/txtRemainDay", Text)                                                          \
    W(kPrice, "btnPurchase/txtPrice", Text)                                                                  \
    W(kMask, "btnPurchase/imgMask", Image)
// clang-format on

// A monthly card of the club panel. Its background is the cell's own image.
class MonthlyCard : public engine::ComponentT<MonthlyCard> {
public:
    MORU_FORM_WIDGETS(MORU_MONTHLY_CARD_WIDGETS);
    const Rows::DRGift* row = nullptr;
    void OnInit(int giftId);
    void UpdateUI();
    void UpdateCard();

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
};

// clang-format off
#define MORU_ITEM_EGG_WIDGETS(W)                                                                             \
    W(kBuy, "btnBuy", Button)                                                                                \
    W(kTimeIcon, "btnBuy/imgTime", Image)                                                                    \
    W(kTime, "btnBuy/txtTime", Text)                                                                         \
    W(kAdReady, "btnAdReady", Button)                                                                        \
    W(kAdLoading, "btnAdLoading", Button)                                                                    \
    W(kAdRefresh, "btnAdLoading/txtAdRefresh", Text)
// clang-format on

// One hero egg of the exchange panel: free, or counting down its cool-down; the basic
// egg of the first two worlds also by rewarded advert, a few times a day.
class ItemEgg : public engine::ComponentT<ItemEgg> {
public:
    // The countdown text lies under btnBuy and the advert refresh text under btnAdLoading, so each
    // text belongs to one of the three buttons and has to be filled for the button that is shown.
    MORU_FORM_WIDGETS(MORU_ITEM_EGG_WIDGETS);
    static constexpr int AdWorlds = 2;

    int id = 0;
    double waitTime = 0;
    // Shared ownership: the record stays alive while this cell holds it, even if its other holders
    // let go.
    std::shared_ptr<SaveSpecialAntHatchInfo> info;
    // A plain pointer, unlike info: it keeps nothing alive and is valid only as long as the owner
    // of the room data keeps that object.
    SaveRoomSpecialAntHatchData* roomData = nullptr;

    void OnInit(int eggId);
    void OnOpen();
    void OnUpdate(float deltaTime);
    void SwitchButtonStatus();
    // Closing resets nothing, so id, waitTime, info and roomData keep their last values until
    // another method writes them.
    void OnClose() {}

private:
    template <WidgetKind K> auto* Part(const DeclaredWidget<K>& w) const {
        return WidgetPart(gameObject(), w, this);
    }
    void RefreshUpdate();
};

// The countdown text of seconds left: whole seconds of left + 0.9.
std::string EggCountdown(double secondsLeft);

} // namespace Moru
