/*
 * Keeps the player's item amounts and routes every gain, loss and use of an item through the bag
 * record. The item's table row decides whether its amount lives in bigNum or in Num, and EnterBag
 * can divert a gain to the hatchery or the forest map before it reaches the record. Init must bind
 * the record before anything else runs, because plant food, meat, diamonds and crystals are
 * reached through cached pointers to entries of that record. Using an item applies its effect by
 * group, as resources or as buffs, and then removes the count.
 */
#include "save/records/SaveBagMgr.h"

#include <stdexcept>

#include "core/Constant.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveForestMapMgr.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/WorldTableMgrs.h"

namespace Moru {
namespace {
const Rows::DRItem* BagItemRow(int id) {
    return DTItemMgr::Instance().GetDataById(id);
}

// The crystal item of each element; the last two ids cross their names.
int CrystalId(AttachedpropertyType type) {
    switch (type) {
    case AttachedpropertyType::Fire:
        return Constant::ItemId::Mine1_Fire;
    case AttachedpropertyType::Ice:
        return Constant::ItemId::Mine2_Ice;
    case AttachedpropertyType::Poison:
        return Constant::ItemId::Mine3_Poison;
    case AttachedpropertyType::Physical:
        return Constant::ItemId::Mine5_Physical;
    case AttachedpropertyType::Electric:
        return Constant::ItemId::Mine4_Electric;
    default:
        return 0;
    }
}
} // namespace

SaveBagMgr::SaveBagMgr() {
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
    Init();
}

void SaveBagMgr::Init() {
    // The aliasing pointer points at the bag inside the player tree but shares ownership of the
    // whole tree, so the bag cannot outlive its parent. It has to be set first, since the GetItem
    // calls below search it.
    const std::shared_ptr<SavePlayerData>& root = SavePlayerMgr::Instance().SaveData();
    m_SaveData = std::shared_ptr<SaveBagData>(root, &root->saveBagData);
    plantItemInfo = GetItem(Constant::ItemId::plant, false);
    meatItemInfo = GetItem(Constant::ItemId::meat, false);
    diamondItmeInfo = GetItem(Constant::ItemId::diamond, false);
    // GetItem by element answers from this cache first, so without the clear a second Init would
    // keep the crystal entries of the previous tree.
    mineItemDic.clear();
    for (AttachedpropertyType t :
         {AttachedpropertyType::Fire, AttachedpropertyType::Ice, AttachedpropertyType::Poison,
          AttachedpropertyType::Physical, AttachedpropertyType::Electric})
        mineItemDic.insert_or_assign(t, GetItem(t));
}

void SaveBagMgr::Fire(bool fireEvent, int id, int num, const IdleNum& bigNum, bool isAdd, bool isBigNum) {
    if (fireEvent) FireEvent<ItemChangeEventArgs>(this, id, num, bigNum, isAdd, isBigNum);
}

SaveBagMgr::ItemPtr SaveBagMgr::CreateNewItem(int id, int num) {
    auto item = std::make_shared<SaveItemInfo>();
    item->Id = id;
    item->Num = num;
    item->isNew = true;
    return item;
}

SaveBagMgr::ItemPtr SaveBagMgr::CreateNewItem(int id, const IdleNum& num) {
    auto item = std::make_shared<SaveItemInfo>();
    item->Id = id;
    item->bigNum = num;
    // Entries 401 (Honeydew) and 408 start without the new mark; every other big-number entry
    // starts with it.
    item->isNew = id != 401 && id != 408;
    return item;
}

// The returned entry is the one stored in the record, so writing to it changes the bag. A missing
// entry is made by adding the text "0", which lets the item's row choose between the big-number
// and the count path.
SaveBagMgr::ItemPtr SaveBagMgr::GetItem(int id, bool fireEvent) {
    if (ItemPtr* found = m_SaveData->AllItemDic.TryGet(id)) return *found;
    AddItem(id, std::string("0"), fireEvent);
    if (ItemPtr* found = m_SaveData->AllItemDic.TryGet(id)) return *found;
    // Routed elsewhere (a hero egg, the alias 402, a ticket of an open map): the bag
    // still gets its empty entry.
    ItemPtr item = CreateNewItem(id, 0);
    m_SaveData->AllItemDic.insert_or_assign(id, item);
    return item;
}

SaveBagMgr::ItemPtr SaveBagMgr::GetItem(AttachedpropertyType attachedpropertyType) {
    if (ItemPtr* cached = mineItemDic.TryGet(attachedpropertyType); cached && *cached) return *cached;
    return GetItem(CrystalId(attachedpropertyType), true);
}

std::vector<SaveBagMgr::ItemPtr> SaveBagMgr::GetItemsByGroup(ItemGroupType type) {
    std::vector<ItemPtr> out;
    for (const auto& [id, item] : m_SaveData->AllItemDic) {
        // Zero entries are normal here, because merely looking up an item creates one.
        if (!item || GetNum(*item) == "0") continue;
        const Rows::DRItem* row = BagItemRow(id);
        if (row && row->Group() == type) out.push_back(item);
    }
    return out;
}

std::string SaveBagMgr::GetNum(const SaveItemInfo& info) const {
    const Rows::DRItem* row = BagItemRow(info.Id);
    if (row && row->IsIdleNum()) return info.bigNum.ToString();
    return std::to_string(info.Num);
}

// Not a pure read: asking for an item the bag lacks creates its entry and can send an item-change
// event.
std::string SaveBagMgr::GetNum(int id) {
    return GetNum(*GetItem(id, true));
}

void SaveBagMgr::AddItem(int id, int num, bool fireEvent) {
    if (id == 402) id = Constant::ItemId::eggNormalSpecial; // the second id of the normal hero egg
    // When EnterBag has placed the amount elsewhere, no bag entry is touched and no item-change
    // event is sent. The alias is resolved before this so that the egg's real id is the one
    // routed.
    if (!EnterBag(id, num)) return;
    if (ItemPtr* found = m_SaveData->AllItemDic.TryGet(id))
        (*found)->Num += num;
    else
        m_SaveData->AllItemDic.insert_or_assign(id, CreateNewItem(id, num));
    Fire(fireEvent, id, num, IdleNum(), true, false);
}

// The text is parsed according to the item's row; an id without a row is treated as a count. Text
// that cannot be parsed is logged and changes nothing.
void SaveBagMgr::AddItem(int id, const std::string& numStr, bool fireEvent) {
    const Rows::DRItem* row = BagItemRow(id);
    if (row && row->IsIdleNum()) {
        IdleNum amount;
        try {
            amount = IdleNum(numStr);
        } catch (const std::exception& e) {
            engine::Log::Error("Bag: item " + std::to_string(id) + " cannot take the amount \"" + numStr +
                               "\": " + e.what());
            return;
        }
        AddItem(id, amount, fireEvent);
        return;
    }
    int count = 0;
    if (!TryParseInt(numStr, count)) {
        engine::Log::Error("Bag: item " + std::to_string(id) + " cannot take the count \"" + numStr + "\"");
        return;
    }
    AddItem(id, count, fireEvent);
}

// Skips EnterBag, so the amount always rests in the bag. Use it only for items whose row is a big
// number, since GetNum shows Num for all others.
void SaveBagMgr::AddItem(int id, const IdleNum& num, bool fireEvent) {
    if (ItemPtr* found = m_SaveData->AllItemDic.TryGet(id))
        (*found)->bigNum = (*found)->bigNum + num;
    else
        m_SaveData->AllItemDic.insert_or_assign(id, CreateNewItem(id, num));
    Fire(fireEvent, id, 0, num, true, false);
}

// More than a test: for hero eggs and sweep tickets the call itself delivers the amount, so call
// it once per gain. GetItem can also reach it with an amount of 0.
bool SaveBagMgr::EnterBag(int id, int num) {
    const Rows::DRItem* row = BagItemRow(id);
    if (row && row->ItemType() == ItemType::SpecialAntEgg) {
        // The offset from the first egg id is the stock index, so the id two above
        // eggNormalSpecial adds to stock[2].
        const int kind = id - Constant::ItemId::eggNormalSpecial;
        auto& stock = SavePlayerMgr::Instance().SaveData()->hatchInfo.nums;
        if (kind < 0 || kind >= static_cast<int>(stock.size())) {
            // A hero egg row outside the three kinds: kept in the bag rather than lost.
            engine::Log::Error("Bag: item " + std::to_string(id) + " is a hero egg of no known kind");
            return true;
        }
        stock[size_t(kind)] += num;
        FireEvent<SpecialAntHatchEggChangeEvent>(this);
        return false;
    }
    // A true result from the forest map means it took the ticket, hence the negation: the ticket
    // enters the bag only when the map did not take it.
    if (id >= 405 && id <= 407) return !SaveForestMapMgr::Instance()->GetSweepTicket(id, num);
    return true;
}

void SaveBagMgr::RemoveItem(int id, int num, bool fireEvent) {
    ItemPtr item = GetItem(id, true);
    // Owning 3 and removing 5 leaves 0, yet the event still reports 5. Callers that must not
    // overspend check the count first, as UseItem does.
    item->Num = std::max(0, item->Num - num);
    Fire(fireEvent, id, num, IdleNum(), false, false);
}

void SaveBagMgr::RemoveItem(int id, const IdleNum& num, bool fireEvent) {
    ItemPtr item = GetItem(id, true);
    item->bigNum = item->bigNum - num; // never below zero
    Fire(fireEvent, id, 0, num, false, true);
}

// The effect is applied first and the count removed last. The helpers' return values are not read,
// so the removal does not depend on them.
bool SaveBagMgr::UseItem(int id, int num) {
    ItemPtr item = GetItem(id, true);
    if (item->Num < num) return false;
    item->isNew = false;
    if (const Rows::DRItem* row = BagItemRow(id)) {
        switch (row->Group()) {
        case ItemGroupType::Special:
            UseItemSpecial(*item, *row, num);
            break;
        case ItemGroupType::Ant:
            UseItemAnt(*item, *row, num);
            break;
        case ItemGroupType::Resource:
            UseItemResource(*item, *row, num);
            break;
        default:
            break;
        }
    } else {
        engine::Log::Error("Bag: item " + std::to_string(id) + " has no row; used without effect");
    }
    RemoveItem(id, num, true);
    return true;
}

// The reward is a base amount from the formulas times Award times num: with Award "2" and 3 items
// used, the base is multiplied by 6. Award is parsed before the item type is looked at, so it must
// be a whole number for every resource item.
bool SaveBagMgr::UseItemResource(SaveItemInfo&, const Rows::DRItem& drItem, int num) {
    int award = 0;
    if (!TryParseInt(drItem.Award(), award)) {
        engine::Log::Error("Bag: item " + std::to_string(drItem.Id()) + " has no whole-number Award \"" +
                           drItem.Award() + "\"");
        return false;
    }
    switch (drItem.ItemType()) {
    case ItemType::PlantFood:
        AddPlant(EquationUtility::CalculateRewardUsePlantResourceProp() * award * num, true);
        break;
    case ItemType::MeatFood:
        AddMeat(EquationUtility::CalculateRewardUseMeatResourceProp() * award * num, true);
        break;
    case ItemType::PlantOffLineReward:
        AddPlant(EquationUtility::GetOfflineFoodNum() * award * num, true);
        break;
    case ItemType::MeatOffLineReward:
        AddMeat(EquationUtility::GetOfflineMeatNum() * award * num, true);
        break;
    default:
        break;
    }
    return false;
}

bool SaveBagMgr::UseItemAnt(SaveItemInfo&, const Rows::DRItem& drItem, int num) {
    // All items used go into one call with their durations added: 3 items with a CD of 60 give 180
    // seconds. Passing false lets a running buff of the same type take the time instead of
    // starting a second one.
    SaveBuffMgr::Instance().AddBuff(drItem.ActiveBuff(), num * drItem.CD(), drItem.Award(), false);
    return false;
}

bool SaveBagMgr::UseItemAccelerate(SaveItemInfo&, const Rows::DRItem&, int) {
    return false;
}

bool SaveBagMgr::UseItemSpecial(SaveItemInfo&, const Rows::DRItem& drItem, int num) {
    // Every egg-carrier item makes a buff (and a carrier ant) of its own.
    if (drItem.ItemType() == ItemType::TMPCarryEggAnt)
        for (int i = 0; i < num; ++i)
            SaveBuffMgr::Instance().AddBuff(drItem.ActiveBuff(), drItem.CD(), "0", true);
    return false;
}

// Works on the cached entry, which is the same object the record holds, so the bag sees the change
// without a lookup.
void SaveBagMgr::AddPlant(const IdleNum& num, bool fireEvent) {
    plantItemInfo->bigNum = plantItemInfo->bigNum + num;
    Fire(fireEvent, Constant::ItemId::plant, 0, num, true, true);
}

void SaveBagMgr::AddMeat(const IdleNum& num, bool fireEvent) {
    meatItemInfo->bigNum = meatItemInfo->bigNum + num;
    Fire(fireEvent, Constant::ItemId::meat, 0, num, true, true);
}

bool SaveBagMgr::UsePlant(const IdleNum& num, bool fireEvent) {
    // A refused payment leaves the amount alone and sends no event.
    if (plantItemInfo->bigNum < num) return false;
    plantItemInfo->bigNum = plantItemInfo->bigNum - num;
    Fire(fireEvent, Constant::ItemId::plant, 0, num, false, true);
    return true;
}

bool SaveBagMgr::UseMeat(const IdleNum& num, bool fireEvent) {
    if (meatItemInfo->bigNum < num) return false;
    meatItemInfo->bigNum = meatItemInfo->bigNum - num;
    Fire(fireEvent, Constant::ItemId::meat, 0, num, false, true);
    return true;
}

// Amounts are zeroed inside the existing entries rather than erased, because the cached plant,
// meat and crystal pointers refer to those same objects. Missing entries stay missing, other items
// are kept, and no event is sent.
void SaveBagMgr::ClearRebornData() {
    for (int id : {Constant::ItemId::plant, Constant::ItemId::meat, Constant::ItemId::Mine1_Fire,
                   Constant::ItemId::Mine2_Ice, Constant::ItemId::Mine3_Poison,
                   Constant::ItemId::Mine5_Physical, Constant::ItemId::Mine4_Electric})
        if (ItemPtr* item = m_SaveData->AllItemDic.TryGet(id); item && *item) (*item)->bigNum = IdleNum();
}

// Replaces the plant food instead of adding to it: an addition of 2 gives 3000 whatever was held.
// On a new world it has to run after ClearRebornData, which would otherwise wipe the starting
// amount. No event is sent.
void SaveBagMgr::InitEnterGameData() {
    ItemPtr* plant = m_SaveData->AllItemDic.TryGet(Constant::ItemId::plant);
    if (!plant || !*plant) return;
    const int worldId = SavePlayerMgr::Instance().WorldId();
    auto& worlds = DTRebornAdditionMgr::Instance();
    if (!worlds.HasWorld(worldId)) {
        // A world without its row keeps the plant food it has.
        engine::Log::Error("Bag: no starting plant food for world " + std::to_string(worldId) +
                           ": RebornAddition has no row for it");
        return;
    }
    (*plant)->bigNum = IdleNum(1500, 0, 0, 0) * worlds.GetAddition(worldId, RebornAdditionType::Plant);
}

// Works on texts alone and never touches the bag. For big-number items an empty text counts as
// zero.
std::string SumItemAmounts(int itemId, const std::string& held, const std::string& amount) {
    const auto* row = DTItemMgr::Instance().GetDataById(itemId);
    if (row && row->IsIdleNum()) {
        try {
            return (IdleNum(held.empty() ? "0" : held) + IdleNum(amount.empty() ? "0" : amount))
                .ToStringFormat();
        } catch (const std::exception&) {
            engine::Log::Error(
                Format("item {0}: '{1}' or '{2}' is no big number; kept '{1}'", itemId, held, amount));
            return held;
        }
    }
    // Summed in 64 bits, so two counts of 2000000000 give 4000000000, which a 32-bit int could not
    // hold.
    int64_t a = 0, b = 0;
    if (!TryParseInt64(held, a) || !TryParseInt64(amount, b)) {
        engine::Log::Error(
            Format("item {0}: '{1}' or '{2}' is no whole number; kept '{1}'", itemId, held, amount));
        return held;
    }
    return std::to_string(a + b);
}

} // namespace Moru
