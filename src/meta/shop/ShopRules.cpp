/*
 * Decides what a shop row sells, whether it may be offered, what a paid one gives, and which badge
 * or star belongs to a number. GiftItems parses a gift row's lists and is shared by Sellable,
 * which refuses a row it cannot parse, and by GrantGift, which hands the items out. The two grant
 * functions expect the payment to be settled; they change the bag and the player's save data and
 * then show a tip. The badge and star functions are pure lookups.
 */
#include "meta/shop/ShopRules.h"

#include "core/AsciiText.h"
#include "core/DateTime.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UGuiForm.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru::Shop {

namespace {
constexpr float kTipRaise = 0.32f, kTipSeconds = 2.5f;

std::string ItemName(int itemId) {
    const Rows::DRItem* item = DTItemMgr::Instance().GetDataById(itemId);
    return item ? FormTips::Text(item->Name()) : std::string();
}
} // namespace

std::optional<std::vector<std::pair<int, int>>> GiftItems(const Rows::DRGift& row) {
    // The lists pair up by position: ids "412|501" with counts "10|2" give (412, 10) and (501, 2).
    const auto ids = Ascii::Split(row.ItemID(), "|", false);
    const auto nums = Ascii::Split(row.Num(), "|", false);
    std::vector<std::pair<int, int>> out;
    // All or nothing: one bad piece ends the loop and voids the whole row, so a buyer never gets
    // part of a pack.
    bool ok = ids.size() == nums.size() && !ids.empty();
    for (size_t i = 0; ok && i < ids.size(); ++i) {
        int id = 0, num = 0;
        ok = TryParseInt(ids[i], id) && TryParseInt(nums[i], num);
        out.emplace_back(id, num);
    }
    if (!ok) {
        engine::Log::Error(Format("Gift row {0} has malformed items '{1}' / '{2}'; it sells nothing",
                                  row.Id(), row.ItemID(), row.Num()));
        return std::nullopt;
    }
    return out;
}

bool Sellable(const Rows::DRStore& row) {
    if (row.PayType() == PayType::Diamond) return true;
    engine::Log::Error(Format("Store row {0} is not paid in diamonds; it is not sold", row.Id()));
    return false;
}

bool Sellable(const Rows::DRGift& row) {
    if (row.PayType() != PayType::Dollar || row.LapId().empty()) {
        engine::Log::Error(
            Format("Gift row {0} is not a real-money row with a product; it is not sold", row.Id()));
        return false;
    }
    // A row whose items cannot be parsed is refused here, before payment, because GrantGift would
    // give nothing for it.
    return GiftItems(row).has_value();
}

bool IsMonthlyCard(ProductsType type) {
    return type == ProductsType::MonthlyCard || type == ProductsType::UltraMonthlyCard;
}

int CardGiftRow(ProductsType type) {
    // Every type but the ultra card maps to the monthly card's row, so ask IsMonthlyCard first, as
    // GrantGift does.
    return type == ProductsType::UltraMonthlyCard ? UltraCardRow : MonthlyCardRow;
}

void GrantStore(const Rows::DRStore& row) {
    SaveBagMgr::Instance().AddItem(row.ItemID(), row.Num(), true);
    const std::string name = ItemName(row.ItemID());
    FormTips::TextAtTouch(FormTips::Text("30002") + "," +
                              Format(FormTips::Text(row.Description()), row.Num()),
                          kTipRaise, kTipSeconds);
    Port<IGameRecord>::Get().NormalRecord(Format("Purchase_success_{0}", name));
}

void GrantGift(const Rows::DRGift& row) {
    auto items = GiftItems(row);
    // Leaves before any counter or card flag is touched, so a malformed row changes nothing.
    if (!items) return;
    SavePlayerData& player = SavePlayerMgr::Root();
    const ProductsType type = row.ProductsType();
    const int id = row.Id();
    // A card's items are skipped here because the card branch below gives them as the first day's
    // award; adding them here too would give them twice.
    if (!IsMonthlyCard(type))
        for (const auto& [item, num] : *items)
            SaveBagMgr::Instance().AddItem(item, num, true);
    if (type == ProductsType::DailyOffer) player.periodicOfferPackcanGet[id] = false;
    if (type == ProductsType::WeeklyOffer) ++player.weeklyOfferGetNum[id];
    if (id >= 15 && id <= 24) ++player.specialPanelGiftGetNum[id];
    // Compares the enum's numeric values, so it relies on the offer types keeping the numbers 427
    // to 432; BoostPack is left out by name. It comes after the counters above so that listeners
    // read the updated ones.
    if (int(type) >= 427 && int(type) <= 432 && type != ProductsType::BoostPack)
        FireEvent<StoreItemUpdateArgs>(nullptr);
    if (IsMonthlyCard(type)) {
        player.IsSkipAdvertise = true;
        player.monthlyCardIsGet[int(type)] = true;
        // The enumerator's own name is the saved key, with "Time" added for the seconds stamp, for
        // example "MonthlyCard" and "MonthlyCardTime". Renaming the enumerator would lose track of
        // what players have already stored.
        const std::string key(platform::EnumName(type));
        engine::Prefs::SetString(key, DateTime::Now().ToString("yyyyMMdd"));
        GameDataUtils::SetSecondsStamp(key + "Time", GameDataUtils::GetCurDayTotalSeconds());
        if (GameUIMgr* ui = GameUIMgr::Instance()) {
            ui->OpenUI(UIFormId::UIReward, ui->GetMonthlyCardAward(CardGiftRow(type)));
        } else {
            // No form manager (a grant at start-up before the scene has one): the day's
            // items still reach the bag.
            if (const Rows::DRGift* card = DTGiftMgr::Instance().GetDataById(CardGiftRow(type)))
                if (auto award = GiftItems(*card))
                    for (const auto& [item, num] : *award)
                        SaveBagMgr::Instance().AddItem(item, num, true);
        }
    }
    FormTips::AtTouch(row.Description(), kTipRaise, kTipSeconds);
}

std::string ValueBadgeSprite(float value) {
    // Tested from the highest limit down, with each limit belonging to the better badge: 10 gives
    // 01, 7 gives 02, and anything under 5 gives 03.
    if (value >= 10.f) return "Gift/jiaobiao_youhui01";
    if (value >= 5.f) return "Gift/jiaobiao_youhui02";
    return "Gift/jiaobiao_youhui03";
}

std::string DiscountBadgeSprite(int value) {
    // The limits are 1000 and 500 here, against 10 and 5 in ValueBadgeSprite, so the two figures
    // are not interchangeable: 750 gives badge 02 here but would give 01 there.
    if (value >= 1000) return "Gift/jiaobiao_zhekou01";
    if (value >= 500) return "Gift/jiaobiao_zhekou02";
    return "Gift/jiaobiao_zhekou03";
}

std::string NewbieBadgeSprite(int value) {
    // Same limits as DiscountBadgeSprite, but with the picture set of ValueBadgeSprite.
    if (value >= 1000) return "Gift/jiaobiao_youhui01";
    if (value >= 500) return "Gift/jiaobiao_youhui02";
    return "Gift/jiaobiao_youhui03";
}

int GiftAntStar(int pack, int world) {
    // Pack 3 gives 6 up to world 3, 9 in worlds 4 and 5, 13 in 6 and 7, and 17 from world 8 on.
    if (pack == 3) {
        if (world < 4) return 6;
        if (world <= 5) return 9;
        if (world <= 7) return 13;
        return 17;
    }
    if (pack == 1) return world <= 2 ? 4 : 6;
    return 1;
}

void CloseForm(UGuiForm& form) {
    if (GameUIMgr* ui = GameUIMgr::Instance())
        ui->CloseUI(&form);
    else
        form.Close();
}

std::string PriceText(float price) {
    return Format("{0}", price);
}

} // namespace Moru::Shop
