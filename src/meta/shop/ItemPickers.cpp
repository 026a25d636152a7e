/*
 * Runs the two count pickers, one for using an item and one for buying it with diamonds. In both,
 * buttons and typed text go through SetCount, which clamps the number, writes it back to the field
 * and label and refreshes what depends on it: the gain message or the price. OnInit binds the
 * handlers, OnOpen loads the item and starts the count at 1, and Use or Buy commits the count
 * once, guarded by m_Closing. ResourceUseGain works out the message's figure for plant and meat
 * items.
 */
#include "meta/shop/ItemPickers.h"

#include <algorithm>

#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/MetaEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// Logs a missing row and returns null; both OnOpen methods then leave the icon and name untouched.
const Rows::DRItem* PickedRow(int itemId) {
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(itemId);
    if (!row) engine::Log::Error("item picker: no item row " + std::to_string(itemId));
    return row;
}
void ClosePicker(framework::UIFormLogic* form) {
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(form);
}
// A typed count; anything that is not a whole number leaves the count as it was.
void OnTyped(engine::InputField* input, std::function<int()> current, std::function<void(int)> set) {
    if (!input) return;
    // Both functions run at typing time, not at binding time, so current() gives the count of that
    // moment. Empty text is ignored so the player can clear the field before typing a new number.
    // Unreadable text sets the old count again, which rewrites the field: with a count of 5,
    // typing "5a" brings back 5, while "250" ends as 99 through the clamp in SetCount.
    input->OnChanged().Add([current, set](const std::string& text) {
        if (text.empty()) return;
        int32_t n = 0;
        set(TryParseInt(text, n) ? n : current());
    });
}
// An item the bag has no record of counts as zero held.
int ItemNum(int itemId) {
    auto item = SaveBagMgr::Instance().GetItem(itemId, false);
    return item ? item->Num : 0;
}
} // namespace

bool ResourceUseGain(const Rows::DRItem& row, int count, IdleNum& gain, bool& plant) {
    // An Award that is not a whole number counts as 0, so the gain becomes zero but the function
    // still returns true. For other item types it returns false and leaves gain and plant as the
    // caller had them.
    int32_t award = 0;
    if (!TryParseInt(row.Award(), award)) award = 0;
    IdleNum base;
    switch (row.ItemType()) {
    case ItemType::PlantFood:
        base = EquationUtility::CalculateRewardUsePlantResourceProp(), plant = true;
        break;
    case ItemType::PlantOffLineReward:
        base = EquationUtility::GetOfflineFoodNum(), plant = true;
        break;
    case ItemType::MeatFood:
        base = EquationUtility::CalculateRewardUseMeatResourceProp(), plant = false;
        break;
    case ItemType::MeatOffLineReward:
        base = EquationUtility::GetOfflineMeatNum(), plant = false;
        break;
    default:
        return false;
    }
    // Multiplied from left to right, so both steps are done in IdleNum and count * award is never
    // formed as a plain int.
    gain = base * count * award;
    return true;
}

// ---- UIUseTips ----

void UIUseTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // The next count is computed at the click. That matters because OnInit binds these before
    // OnOpen has set maxCount. With 95 chosen and a maximum of 98, the +10 button gives 98; with 7
    // chosen, the -10 button gives 1.
    auto bind = [this](const auto& widget, std::function<int()> next) {
        if (auto* b = Widget(widget)) b->OnClick().Add([this, next] { SetCount(next()); });
    };
    bind(kReduce, [this] { return std::max(count - 1, 1); });
    bind(kAdd, [this] { return std::min(count + 1, maxCount); });
    bind(kAddTen, [this] { return std::min(count + 10, maxCount); });
    bind(kReduceTen, [this] { return std::max(count - 10, 1); });
    bind(kMax, [this] { return maxCount; });
    OnTyped(
        Widget(kInput), [this] { return count; }, [this](int n) { SetCount(n); });
    if (auto* b = Widget(kUse)) b->OnClick().Add([this] { Use(); });
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { ClosePicker(this); });
}

void UIUseTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // The same instance can be opened again, and Use returns at once while this is still set from
    // the last time.
    m_Closing = false;
    // The pointer form of any_cast yields null for a wrong type instead of throwing.
    if (const auto* d = std::any_cast<UIUseTipsData>(&userData))
        data = *d;
    else
        engine::Log::Error("UIUseTips: the open argument is not a use request");
    maxCount = ItemNum(data.itemId);
    // A maxNum of 0 or less means no cap. With 30 held, a cap of 20 gives 20 and a cap of 50
    // leaves 30.
    if (data.maxNum > 0 && data.maxNum < maxCount) maxCount = data.maxNum;
    if (const Rows::DRItem* row = PickedRow(data.itemId)) {
        if (auto* i = Widget(kIcon)) i->SetSpriteName(row->Icon());
        if (auto* t = Widget(kName)) t->SetText(FormTips::Text(row->Name()));
    }
    // Comes last because SetCount refreshes the message, which reads data.itemId.
    SetCount(1);
}

void UIUseTips::SetCount(int n) {
    count = std::clamp(n, PickerMinCount, PickerMaxCount);
    // Written silently because the field's change handler itself calls SetCount; a normal write
    // would call back into this method.
    if (auto* input = Widget(kInput)) input->SetTextSilently(std::to_string(count));
    if (auto* t = Widget(kNum)) t->SetText("x" + std::to_string(count));
    RefreshMsg();
}

void UIUseTips::RefreshMsg() {
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(data.itemId);
    engine::Text* msg = Widget(kMsg);
    if (!row || !msg) return;
    if (row->Group() == ItemGroupType::Accelerate) {
        const int seconds = count * row->CD();
        msg->SetText(Format(FormTips::Text("47008"), seconds / 3600, seconds / 60));
        return;
    }
    if (row->Group() != ItemGroupType::Resource) return;
    IdleNum gain;
    bool plant = false;
    if (!ResourceUseGain(*row, count, gain, plant)) return;
    msg->SetText(FormTips::Text(plant ? "40014" : "40015") + " +" + gain.ToString());
}

void UIUseTips::Use() {
    if (m_Closing) return;
    // Set before anything else happens, so a second tap while the form is still closing cannot use
    // the item twice.
    m_Closing = true;
    ClosePicker(this);
    FormTips::UISound(10020);
    // A callback replaces the bag's own use entirely: nothing is taken from the bag and no event
    // is fired here, so the caller has to do both if it wants them.
    if (data.callBack) {
        data.callBack(count);
        return;
    }
    // The bag refuses more than is held; nothing changes then.
    if (!SaveBagMgr::Instance().UseItem(data.itemId, count)) return;
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(data.itemId);
    FireEvent<UseItemEventArgs>(this, data.itemId, row ? row->Group() : ItemGroupType::None, count);
}

// ---- UIBuyTips ----

void UIBuyTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // No bounds are needed here, since SetCount clamps: down from 1 stays 1 and up from 99 stays
    // 99.
    if (auto* b = Widget(kDown)) b->OnClick().Add([this] { SetCount(count - 1); });
    if (auto* b = Widget(kUp)) b->OnClick().Add([this] { SetCount(count + 1); });
    OnTyped(
        Widget(kInput), [this] { return count; }, [this](int n) { SetCount(n); });
    if (auto* b = Widget(kBuy)) b->OnClick().Add([this] { Buy(); });
    if (auto* b = Widget(kClose)) b->OnClick().Add([this] { ClosePicker(this); });
}

void UIBuyTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Closing = false;
    if (const int* id = std::any_cast<int>(&userData))
        itemId = *id;
    else
        engine::Log::Error("UIBuyTips: the open argument is not an item id");
    if (const Rows::DRItem* row = PickedRow(itemId)) {
        if (auto* i = Widget(kIcon)) i->SetSpriteName(row->Icon());
        if (auto* t = Widget(kName)) t->SetText(FormTips::Text(row->Name()));
    }
    SetCount(1);
}

void UIBuyTips::SetCount(int n) {
    count = std::clamp(n, PickerMinCount, PickerMaxCount);
    if (auto* input = Widget(kInput)) input->SetTextSilently(std::to_string(count));
    if (auto* t = Widget(kNum)) t->SetText("x" + std::to_string(count));
    int32_t unit = 0;
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(itemId);
    if (row && !TryParseInt(row->Price(), unit)) {
        engine::Log::Error("UIBuyTips: the price of item " + std::to_string(itemId) +
                           " is not a whole number");
        unit = 0;
    }
    // Recomputed with every change of count, so Buy charges the same figure the button shows. A
    // unit price of 30 and a count of 5 give 150.
    price = unit * count;
    if (auto* t = Widget(kPrice)) t->SetText(std::to_string(price));
}

void UIBuyTips::Buy() {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    // Tested before m_Closing is set, so after a refusal the picker stays usable and the player
    // can lower the count and try again.
    if (bag.GetDiamond() < price) {
        FormTips::AtTouch("25103", 0.25f, 2.5f);
        return;
    }
    if (m_Closing) return;
    m_Closing = true;
    // Item 412 is the diamond item, named Shop::DiamondItem in the shop rules. Payment and goods
    // both change before the single Save below, so that save holds the two together.
    bag.RemoveItem(412, price, true);
    bag.AddItem(itemId, count, true);
    ClosePicker(this);
    if (ArchiveMgr* archive = ArchiveMgr::Existing()) archive->Save();
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(itemId);
    FireEvent<BuyItemEventArgs>(this, itemId, count, price, row ? int(row->ItemType()) : 0);
}

} // namespace Moru
