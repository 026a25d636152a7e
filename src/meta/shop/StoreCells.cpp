/*
 * Fills the cells of the shop from gift and store rows and opens the matching popup when one is
 * pressed. The pack cells look up their row and hide the buy button if it may not be sold, then
 * fill in icon, count and price in a later call. The egg cell differs: it reads shared saved hatch
 * data and works out its countdown, free state and advert wait anew on update. For the cells here,
 * OnInit comes first, since the other methods use the row or id it stores.
 */
#include "meta/shop/StoreCells.h"

#include <algorithm>
#include <cmath>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "meta/shop/ShopRules.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

using FormWidgets::SetShown;
using FormWidgets::SetText;

namespace {

void ShowIcon(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->SetSpriteName(sprite);
    // Sizing is skipped when the sprite name did not resolve, so the image keeps its size.
    if (image->HasResolvedSprite()) image->SizeToSprite();
}

void ShowPay(engine::GameObject* diamond, engine::GameObject* dollar, PayType pay) {
    // Other ways of paying leave both currency icons as they were.
    if (pay != PayType::Diamond && pay != PayType::Dollar) return;
    SetShown(diamond, pay == PayType::Diamond);
    SetShown(dollar, pay == PayType::Dollar);
}

// Returns a separate list, so a caller can destroy the children while walking it.
std::vector<engine::GameObject*> Children(engine::GameObject* parent) {
    std::vector<engine::GameObject*> out;
    if (parent)
        for (size_t i = 0; i < parent->ChildCount(); ++i)
            out.push_back(parent->Child(i));
    return out;
}

// The kinds whose cells show a purchase limit in place of a count.
bool IsLimited(ProductsType t) {
    switch (t) {
    case ProductsType::DailyOffer:
    case ProductsType::WeeklyOffer:
    case ProductsType::NewbieOffer:
    case ProductsType::LimitedTimeOffer:
    case ProductsType::FirstPurchasePack:
    case ProductsType::EggsDiscountPack:
    case ProductsType::StrongestPartners:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- store cell ----

void ItemStore::OnInit(int id, StoreItemType kind) {
    type = kind;
    storeRow = nullptr;
    giftRow = nullptr;
    SetShown(Part(kScale1), false);
    SetShown(Part(kScale2), false);
    SetShown(Part(kMask), false);
    if (kind == StoreItemType::ItemGift) {
        giftRow = DTGiftMgr::Instance().GetDataById(id);
        if (!giftRow) engine::Log::Error(Format("NULL >>>>>>>>>>>>> {0}", id));
        m_Sellable = giftRow && Shop::Sellable(*giftRow);
    } else if (kind == StoreItemType::ItemStore) {
        storeRow = DTStoreMgr::Instance().GetDataById(id);
        if (!storeRow) engine::Log::Error(Format("NULL >>>>>>>>>>>>> {0}", id));
        m_Sellable = storeRow && Shop::Sellable(*storeRow);
    } else {
        engine::Log::Error("NULL >>>>>>>>>>>>>");
    }
    // The whole cell and its buy button share one handler, so a press on either opens the same
    // popup.
    if (auto* own = gameObject()->Get<engine::Button>()) own->OnClick().Add([this] { OnButtonClick(); });
    if (auto* buy = Part(kBuy)) buy->OnClick().Add([this] { OnButtonClick(); });
    UpdateUI();
}

void ItemStore::SetPay(PayType pay) {
    ShowPay(WidgetPart<engine::GameObject>(gameObject(), kDiamond),
            WidgetPart<engine::GameObject>(gameObject(), kDollar), pay);
}

void ItemStore::UpdateUI() {
    SetShown(Part(kBuy), m_Sellable);
    if (storeRow) {
        const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(storeRow->ItemID());
        if (auto* icon = Part(kIcon); icon && item) {
            ShowIcon(icon, item->Icon());
            icon->transform()->SetLocalScale(glm::vec3(1.5f));
        }
        SetShown(Part(kTitle), true);
        // An item without a row leaves the title empty; count and price come from the store row
        // and are still shown.
        SetText(Part(kTitle), item ? FormTips::Text(item->Name()) : std::string());
        SetShown(Part(kNum), true);
        SetText(Part(kNum), "x" + std::to_string(storeRow->Num()));
        SetText(Part(kPrice), Shop::PriceText(storeRow->Price()));
        SetPay(storeRow->PayType());
        return;
    }
    if (!giftRow) return;
    ShowIcon(Part(kIcon), giftRow->Icon());
    SetShown(Part(kTitle), false);
    SetShown(Part(kNum), false);
    SetText(Part(kPrice), Shop::PriceText(giftRow->Price()));
    SetPay(giftRow->PayType());
    // Has to follow the hiding of the count above, because for limited kinds it shows that text
    // again with the limit in it.
    UpdateBtn();
    // The text NULL in the table marks a badge that is not used. A Scale01 of 5 gives the label 5X
    // over VALUE and picks the sprite for 5.
    if (giftRow->Scale01() != "NULL") {
        SetShown(Part(kScale1), true);
        SetShown(Part(kScale2), false);
        SetText(Part(kScale1Value), giftRow->Scale01() + "X\nVALUE");
        float value = 0.f;
        TryParseFloat(giftRow->Scale01(), value);
        if (auto* badge = Part(kScale1)) badge->SetSpriteName(Shop::ValueBadgeSprite(value));
    }
    // Runs second and hides the first badge, so a row that fills both shows this one.
    if (giftRow->Scale02() != "NULL") {
        SetShown(Part(kScale1), false);
        SetShown(Part(kScale2), true);
        if (giftRow->Id() >= 15 && giftRow->Id() <= 18) {
            int value = 0;
            TryParseInt(giftRow->Scale02(), value);
            if (auto* badge = Part(kScale2)) badge->SetSpriteName(Shop::DiscountBadgeSprite(value));
            SetText(Part(kScale2Value), giftRow->Scale02() + "%");
        }
    }
    if (giftRow->IsBgChange())
        if (auto* bg = gameObject()->Get<engine::Image>()) bg->SetSpriteName("Gift/kuang_shangpinlan02");
}

// Works out whether a gift cell can be pressed now and stores it for OnButtonClick. Daily and
// weekly packs also need their can-get flag; without it the mask covers the cell.
void ItemStore::UpdateBtn() {
    if (!giftRow) return;
    SavePlayerData& player = SavePlayerMgr::Root();
    const ProductsType t = giftRow->ProductsType();
    const int id = giftRow->Id();
    bool clickable = m_Sellable;
    // The second weekly purchase closes the pack: a count of 2 clears the flag that is read just
    // below.
    if (t == ProductsType::WeeklyOffer && player.weeklyOfferGetNum[id] >= 2)
        player.periodicOfferPackcanGet[id] = false;
    if (t == ProductsType::DailyOffer || t == ProductsType::WeeklyOffer) {
        const bool canGet = player.periodicOfferPackcanGet[id];
        SetShown(Part(kMask), !canGet);
        clickable = clickable && canGet;
    }
    m_Clickable = clickable;
    if (auto* own = gameObject()->Get<engine::Button>()) own->SetInteractable(clickable);
    if (auto* buy = Part(kBuy)) buy->SetInteractable(clickable);
    if (IsLimited(t)) {
        SetShown(Part(kNum), true);
        SetText(Part(kNum), FormTips::Text("98462") + std::to_string(giftRow->Limit()));
    }
}

// Tests the stored state itself, whatever the buttons allow, and then chooses the form by product
// kind.
void ItemStore::OnButtonClick() {
    if (!m_Clickable || !m_Sellable) return;
    if (storeRow) {
        FormTips::Open(UIFormId::UIStorePopup, storeRow);
        return;
    }
    if (!giftRow) return;
    switch (giftRow->ProductsType()) {
    case ProductsType::FirstPurchasePack:
        FormTips::Open(UIFormId::UIBuyNetGift, 1);
        break;
    case ProductsType::EggsDiscountPack:
        FormTips::Open(UIFormId::UIBuyNetGift, 2);
        break;
    case ProductsType::StrongestPartners:
        FormTips::Open(UIFormId::UIBuyNetGift, 3);
        break;
    case ProductsType::NewbieOffer:
        // This form receives the cell, not the row, and holds it through a Ref.
        FormTips::Open(UIFormId::UINewPackPopup, engine::Ref<ItemStore>(this));
        break;
    default:
        // The same form gets a store row above and a gift row here, so the pointer type carried by
        // the argument differs.
        FormTips::Open(UIFormId::UIStorePopup, giftRow);
    }
}

// ---- diamond pack ----

void ItemDiamond::OnInit(const Rows::DRGift& gift) {
    // Keeps the address of the row, so the row must outlive the cell and its click listener.
    row = &gift;
    SetShown(Part(kDouble), false);
    SetShown(Part(kAdd), false);
    const bool sellable = Shop::Sellable(gift);
    SetShown(Part(kBuy), sellable);
    if (auto* buy = Part(kBuy); buy && sellable)
        buy->OnClick().Add([this] { FormTips::Open(UIFormId::UIStorePopup, row); });
}

void ItemDiamond::UpdateUI() {
    if (!row) return;
    ShowIcon(Part(kIcon), row->Icon());
    SetText(Part(kNum), "x" + row->Num());
    SetText(Part(kPrice), Shop::PriceText(row->Price()));
}

// ---- boost pack ----

void ItemGift::OnInit(int giftId) {
    id = giftId;
    row = DTGiftMgr::Instance().GetDataById(giftId);
    if (!row) engine::Log::Error(Format("NULL >>>>>>>>>>>>> {0}", giftId));
    // The entry icon serves as a template; OnOpen makes visible copies of it.
    SetShown(WidgetPart<engine::GameObject>(gameObject(), kIcon), false);
    const bool sellable = row && Shop::Sellable(*row);
    SetShown(Part(kBuy), sellable);
    if (auto* buy = Part(kBuy); buy && sellable)
        buy->OnClick().Add([this] { FormTips::Open(UIFormId::UIStorePopup, row); });
}

void ItemGift::OnOpen() {
    if (!row) return;
    SetText(Part(kName), FormTips::Text(row->PopUpIcon()));
    struct Art {
        int id;
        const char *bg, *badge, *price, *value;
    };
    // Three packs have art of their own. Any other id matches no entry and keeps the look the cell
    // came with.
    static const Art arts[] = {
        {36, "Gift/ditu_jiasubao03", "Gift/jiaobiao_zhekou02", "Gift/button_$ 19.9", "500%"},
        {29, "Gift/ditu_jiasubao02", "Gift/jiaobiao_zhekou01", "Gift/button_$ 9.49", "200%"},
        {28, "Gift/ditu_jiasubao01", "Gift/jiaobiao_zhekou03", "Gift/button_$ 7.99", "200%"}};
    for (const Art& art : arts) {
        if (art.id != id) continue;
        if (auto* bg = gameObject()->Get<engine::Image>()) bg->SetSpriteName(art.bg);
        if (auto* badge = Part(kPercent)) badge->SetSpriteName(art.badge);
        if (auto* buy = WidgetPart<engine::Image>(gameObject(), kBuy)) buy->SetSpriteName(art.price);
        SetText(Part(kPercentValue), art.value);
    }
    // The price the purchase charges, from the pack's row.
    SetText(Part(kBuyPrice), Shop::PriceText(row->Price()));
    // The item list may be missing; the texts and art are set by then and just the entries are
    // left out.
    const auto items = Shop::GiftItems(*row);
    if (!items) return;
    auto* content = Part(kContent);
    auto* tmpl = WidgetPart<engine::GameObject>(gameObject(), kIcon);
    if (!content || !tmpl) return;
    if (items->size() >= 4) {
        // The content's right edge moves out by the entries beyond three.
        glm::vec2 size = content->sizeOffset();
        // With 5 items the width grows by 5 - 3 = 2 times EdgePerItem. It is added to the current
        // size, so a second call on the same cell would widen it again.
        size.x += float(items->size()) * EdgePerItem - 3.f * EdgePerItem;
        content->SetSizeOffset(size);
    }
    for (const auto& [item, num] : *items) {
        engine::GameObject* icon = engine::Clone(*tmpl, content->gameObject(), false);
        icon->SetActive(true);
        const Rows::DRItem* itemRow = DTItemMgr::Instance().GetDataById(item);
        // The parts are looked up under the copy, so the template itself stays unchanged. An item
        // without a row still gets its number.
        if (itemRow)
            ShowIcon(WidgetPart<engine::Image>(icon, FormWidgets::Below(kIconImage, kIcon)), itemRow->Icon());
        SetText(WidgetPart<engine::Text>(icon, FormWidgets::Below(kIconNum, kIcon)), std::to_string(num));
    }
}

// ---- monthly card ----

void MonthlyCard::OnInit(int giftId) {
    row = DTGiftMgr::Instance().GetDataById(giftId);
    if (!row) engine::Log::Error(Format("NULL >>>>>>>>>>>>> {0}", giftId));
    SetShown(WidgetPart<engine::GameObject>(gameObject(), kItem), false);
    const bool sellable = row && Shop::Sellable(*row);
    SetShown(Part(kPurchase), sellable);
    if (auto* buy = Part(kPurchase); buy && sellable)
        buy->OnClick().Add([this] { FormTips::Open(UIFormId::UIStorePopup, row); });
}

// Can be called again at any time: entries of the last call are destroyed before new ones are
// copied from the template.
void MonthlyCard::UpdateUI() {
    if (!row) return;
    const bool ultra = row->ProductsType() == ProductsType::UltraMonthlyCard;
    auto* loc = framework::Svc<framework::Localization>();
    const bool english = loc && loc->Language() == framework::Language::English;
    if (auto* title = Part(kTitle)) {
        // The title is a picture, one for English and one for every other language; a missing
        // localization service counts as not English.
        const char* sprite = ultra ? (english ? "Gift/wenzi_zhizunyueka_1" : "Gift/wenzi_zhizunyueka_2")
                                   : (english ? "Gift/wenzi_yueka_1" : "Gift/wenzi_yueka_2");
        title->SetSpriteName(sprite);
        if (title->HasResolvedSprite()) title->SizeToSprite();
    }
    if (auto* bg = gameObject()->Get<engine::Image>()) bg->SetSpriteName(row->Icon());
    auto* layout = WidgetPart<engine::GameObject>(gameObject(), kLayout);
    auto* tmpl = WidgetPart<engine::GameObject>(gameObject(), kItem);
    for (engine::GameObject* old : Children(layout))
        engine::Destroy(old);
    if (auto items = Shop::GiftItems(*row); items && layout && tmpl)
        for (const auto& [item, num] : *items) {
            engine::GameObject* cell = engine::Clone(*tmpl, layout, false);
            cell->SetActive(true);
            if (const Rows::DRItem* itemRow = DTItemMgr::Instance().GetDataById(item))
                ShowIcon(WidgetPart<engine::Image>(cell, FormWidgets::Below(kItemIcon, kItem)),
                         itemRow->Icon());
            SetText(WidgetPart<engine::Text>(cell, FormWidgets::Below(kItemNum, kItem)), std::to_string(num));
        }
    SetText(Part(kPrice), Shop::PriceText(row->Price()));
    const SavePlayerData& player = SavePlayerMgr::Root();
    if (Shop::IsMonthlyCard(row->ProductsType()))
        SetText(Part(kRemainDay),
                Format(FormTips::Text("98446"), ultra ? player.ultraCardDays : player.monthlyCardDays));
    UpdateCard();
}

// Covers the card with its mask while the save marks this kind as owned. A kind with no entry
// counts as not owned, and contains is asked first because the map is read without adding to it.
void MonthlyCard::UpdateCard() {
    if (!row) return;
    const auto& owned = SavePlayerMgr::Root().monthlyCardIsGet;
    const int key = int(row->ProductsType());
    SetShown(Part(kMask), owned.contains(key) && owned.at(key));
}

// ---- hero egg ----

std::string EggCountdown(double secondsLeft) {
    std::string text;
    // Adding 0.9 before the cut rounds almost every part of a second up: 4.2 becomes 5.1 and shows
    // 5, while 4.05 becomes 4.95 and shows 4.
    GameDataUtils::GetDownTimeStr(int64_t(secondsLeft + 0.9), text);
    return text;
}

void ItemEgg::OnInit(int eggId) {
    id = eggId;
    auto open = [this] { FormTips::Open(UIFormId::UIEggPopup, engine::Ref<ItemEgg>(this)); };
    if (auto* buy = Part(kBuy)) buy->OnClick().Add(open);
    // Just egg 0 has advert buttons, so the other eggs are finished here.
    if (id != 0) return;
    // The advert buttons show only once the cell has decided they may.
    SetShown(Part(kAdReady), false);
    SetShown(Part(kAdLoading), false);
    if (auto* ready = Part(kAdReady)) ready->OnClick().Add(open);
    if (auto* loading = Part(kAdLoading))
        loading->OnClick().Add([this] {
            // Read at the press, not now, because info is set later in OnOpen.
            const double left = info ? info->freeAdRefreshTime : 0;
            // The raise is a share of the screen height: 300 on a height of 1500 gives 0.2. The
            // lower bound of 1 avoids a division by zero.
            const float raise = 300.f / float(std::max(1, engine::Screen::Height()));
            FormTips::TextAtTouch(Format(FormTips::Text("98513"), EggCountdown(left)), raise, 2.5f);
        });
}

// Fetches the saved data again on each opening, so roomData points into the current world. On a
// new day the advert count is refilled and a running wait is dropped before the buttons are chosen
// from both.
void ItemEgg::OnOpen() {
    info = SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    roomData = &SaveWorldMgr::CurrentWorld().roomSpecialHatchData;
    if (info && GameDataUtils::IsNewDay("FreeEggAd")) {
        info->watchAdCount = int(Constant::Config::freeEggAdCount);
        info->isAdFresh = false;
    }
    if (id == 0) SwitchButtonStatus();
}

// Chooses between the two advert buttons. Both hide when the egg is free or no advert is left;
// otherwise isAdFresh shows the waiting button and its absence the ready one. In worlds past
// AdWorlds it returns early and both stay hidden from OnInit.
void ItemEgg::SwitchButtonStatus() {
    if (id != 0 || !info || SavePlayerMgr::Instance().WorldId() > AdWorlds) return;
    auto* ready = WidgetPart<engine::GameObject>(gameObject(), kAdReady);
    auto* loading = WidgetPart<engine::GameObject>(gameObject(), kAdLoading);
    if (info->isFree[0] || info->watchAdCount < 1) {
        SetShown(ready, false);
        SetShown(loading, false);
    } else {
        SetShown(ready, !info->isAdFresh);
        SetShown(loading, info->isAdFresh);
    }
}

void ItemEgg::OnUpdate(float) {
    // The id is used as an index into the saved arrays, so values outside 0 to 2 stop here.
    if (!info || id < 0 || id > 2) return;
    const double now = GameDataUtils::GetCurDayTotalSecondsDouble();
    auto* time = Part(kTime);
    auto* bg = WidgetPart<engine::Image>(gameObject(), kBuy);
    if (info->isFree[id]) {
        SetText(time, FormTips::Text("98415"));
        if (time) time->color = glm::vec4(1.f);
        if (bg) bg->SetSpriteName("Gift/button_goumai_s");
        SetShown(Part(kTimeIcon), false);
        // The cool-down starts afresh from the moment the egg is taken.
        info->finishTime[id] = now + (roomData ? roomData->waitTime[id] : 0);
        return;
    }
    waitTime = info->finishTime[id] - now;
    SetText(time, EggCountdown(waitTime));
    if (time) time->color = glm::vec4(0.f, 1.f, 0.f, 1.f);
    if (bg) bg->SetSpriteName("Gift/button_goumai02_s");
    SetShown(Part(kTimeIcon), true);
    // While time is left, egg 0 also runs its advert wait. At zero the egg turns free and the wait
    // is dropped; the next update then shows the free look.
    if (waitTime > 0) {
        if (id == 0) RefreshUpdate();
    } else {
        info->isFree[id] = true;
        info->isAdFresh = false;
    }
}

// Counts down the wait between two adverts. OnUpdate has already checked info.
void ItemEgg::RefreshUpdate() {
    if (SavePlayerMgr::Instance().WorldId() > AdWorlds) return;
    auto* refresh = Part(kAdRefresh);
    if (!info->isAdFresh) {
        SetShown(refresh, false);
        return;
    }
    SetShown(refresh, true);
    info->freeAdRefreshTime = info->freeAdRefreshNextFreshTime - GameDataUtils::GetCurDayTotalSecondsDouble();
    SetText(refresh, Format("AD refresh: {0}", EggCountdown(info->freeAdRefreshTime)));
    if (info->freeAdRefreshTime <= 0) {
        // Flag and count must change before the buttons are chosen, as SwitchButtonStatus reads
        // both. With one advert left, the count falls to 0 and both buttons hide.
        info->isAdFresh = false;
        --info->watchAdCount;
        SwitchButtonStatus();
    }
}

} // namespace Moru
