/*
 * Builds the data of a flying reward icon from three kinds of source: a split award cell, a bag
 * item, or an award kind. The first two set the item id and then share one lookup that fills icon
 * and kind from the item's row. The third searches the award table instead and picks the icon by
 * the row found. Failed lookups leave fields at their defaults or empty rather than throwing.
 */
#include "shell/forms/UIFlyIconData.h"

#include "core/NumberParse.h"
#include "engine/Log.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// The icon and kind of an item row; a missing row leaves them empty and logs.
void FromItemRow(UIFlyIconData& data) {
    const Rows::DRItem* row = TableManagers::RowOf<Rows::DRItem>(data.itemId);
    if (!row) {
        engine::Log::Error("reward icon: no item row " + std::to_string(data.itemId));
        return;
    }
    data.iconName = row->Icon();
    data.awardType = row->AwardType();
}
} // namespace

UIFlyIconData::UIFlyIconData(const std::vector<std::string>& awardParts) {
    if (awardParts.empty()) return;
    // The parse writes straight into itemId, so a failure puts it back to 0 and leaves the amount
    // empty too.
    if (!TryParseInt(awardParts.front(), itemId)) {
        engine::Log::Error("reward icon: item id is not a whole number: " + awardParts.front());
        itemId = 0;
        return;
    }
    // Parts "12", "7", "300" give itemId 12 and num "300".
    num = awardParts.back();
    FromItemRow(*this);
}

UIFlyIconData::UIFlyIconData(int itemId_, std::string num_) : num(std::move(num_)), itemId(itemId_) {
    // The lookup reads itemId, so it must run after the initializers have set it.
    FromItemRow(*this);
}

UIFlyIconData::UIFlyIconData(AwardType awardType_, std::string num_, int itemId_) {
    auto* service = framework::Svc<framework::DataTableService>();
    const auto* table = service ? service->GetDataTable<Rows::DRAward>() : nullptr;
    if (!table) return;
    for (const Rows::DRAward* row : table->AllRows()) {
        // Rows are tried in table order and the first match ends the search, so a later row of the
        // same kind has no effect.
        if (row->AwardType() != awardType_) continue;
        num = std::move(num_);
        itemId = row->Id();
        awardType = row->AwardType();
        iconName = row->IconTask();
        if (itemId == 11 || itemId == 23 || itemId == 33) {
            iconName = row->IconFly();
        } else if (itemId == 30) {
            // The award row's own id gives way to the caller's item: with itemId_ 1005 the result
            // has itemId 1005 and that item's icon, while awardType stays the award row's. A
            // missing item clears the task icon set above.
            itemId = itemId_;
            const Rows::DRItem* item = TableManagers::RowOf<Rows::DRItem>(itemId_);
            iconName = item ? item->Icon() : std::string();
            if (!item) engine::Log::Error("reward icon: no item row " + std::to_string(itemId_));
        }
        return;
    }
}

UIFlyIconData UIFlyIconData::Of(std::string num, std::string iconName, AwardType awardType, int itemId) {
    UIFlyIconData data;
    data.num = std::move(num);
    data.iconName = std::move(iconName);
    data.awardType = awardType;
    data.itemId = itemId;
    return data;
}

} // namespace Moru
