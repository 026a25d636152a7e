#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/records/SaveBagData.h"
#include "tables/TableEnums.h"

namespace Moru {
namespace Rows {
class DRItem;
}

// The bag: every item the player owns, with the three currencies (plant food and meat
// as big numbers, diamonds as a count). The only code that changes the bag record;
// every change can announce itself with the item-change event (queued). Hero eggs and
// the tickets of an open forest map never rest in the bag.
class SaveBagMgr : public Singleton<SaveBagMgr> {
public:
    using ItemPtr = std::shared_ptr<SaveItemInfo>;

    // Honeydew has no item-id constant of its own; the others are Constant::ItemId.
    static constexpr int Honeydew = 401;

    const std::shared_ptr<SaveBagData>& SaveData() const { return m_SaveData; }

    // The entry of an id; a missing one is made with count 0 first.
    ItemPtr GetItem(int id, bool fireEvent);
    // The crystal entry of an element; item 0 for None and values outside 1 to 5.
    ItemPtr GetItem(AttachedpropertyType attachedpropertyType);
    // Entries of a group whose count text is not "0", in the bag's order.
    std::vector<ItemPtr> GetItemsByGroup(ItemGroupType type);
    std::vector<ItemPtr> GetItemsByGroupMoreOne(ItemGroupType type) { return GetItemsByGroup(type); }
    // The count as display text.
    std::string GetNum(const SaveItemInfo& info) const;
    std::string GetNum(int id);

    void AddItem(int id, int num, bool fireEvent);
    // A big amount in its stored form for a big-number item, a decimal count otherwise.
    void AddItem(int id, const std::string& numStr, bool fireEvent);
    void AddItem(int id, const IdleNum& num, bool fireEvent);
    // True when the amount is to rest in the bag, false when it went elsewhere.
    bool EnterBag(int id, int num);
    static ItemPtr CreateNewItem(int id, int num);
    static ItemPtr CreateNewItem(int id, const IdleNum& num);
    // Never below zero.
    void RemoveItem(int id, int num, bool fireEvent);
    void RemoveItem(int id, const IdleNum& num, bool fireEvent);

    // Uses num items of a count: false (nothing changed) when fewer are owned.
    bool UseItem(int id, int num);
    bool UseItemResource(SaveItemInfo& userInfo, const Rows::DRItem& drItem, int num);
    bool UseItemAnt(SaveItemInfo& userInfo, const Rows::DRItem& drItem, int num);
    bool UseItemAccelerate(SaveItemInfo& userInfo, const Rows::DRItem& drItem, int num);
    bool UseItemSpecial(SaveItemInfo& userInfo, const Rows::DRItem& drItem, int num);

    int GetDiamond() const { return diamondItmeInfo->Num; }
    IdleNum GetPlant() const { return plantItemInfo->bigNum; }
    IdleNum GetMeat() const { return meatItemInfo->bigNum; }
    void AddPlant(const IdleNum& num, bool fireEvent);
    void AddMeat(const IdleNum& num, bool fireEvent);
    // False and nothing spent when less is owned; an equal amount is enough.
    bool UsePlant(const IdleNum& num, bool fireEvent);
    bool UseMeat(const IdleNum& num, bool fireEvent);

    // A new world: plant food, meat and crystals start from zero.
    void ClearRebornData();
    // A world's starting plant food: 1500 times its plant reborn addition.
    void InitEnterGameData();
    // Binds the manager to the current player tree.
    void Init();

private:
    friend class Singleton<SaveBagMgr>;
    SaveBagMgr();
    void Fire(bool fireEvent, int id, int num, const IdleNum& bigNum, bool isAdd, bool isBigNum);

    std::shared_ptr<SaveBagData> m_SaveData;
    ItemPtr diamondItmeInfo;
    ItemPtr meatItemInfo;
    ItemPtr plantItemInfo;
    OrderedDict<AttachedpropertyType, ItemPtr> mineItemDic;
    EventSubscription m_OnReborn;
};

// Two amounts of one item as one: summed as big numbers for an item kept as one, else as
// whole numbers. An amount that does not read as its kind is logged and the first is kept.
std::string SumItemAmounts(int itemId, const std::string& held, const std::string& amount);

} // namespace Moru
