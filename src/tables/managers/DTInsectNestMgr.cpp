/*
 * Answers questions about the insect nest table: lookups by world, id or position, random picks,
 * and the nest and level for an adventure. Progress is a position in table order, which is
 * separate from a row's id; GetIndexById turns an id into a position. The random picks first
 * filter rows into a list and then hand it to TableManagers::PickOne, while the adventure methods
 * start from the highest nest index held by GameStateView.
 */
#include "tables/managers/DTInsectNestMgr.h"

#include <algorithm>
#include <string>

#include "core/GameStateView.h"
#include "engine/Rng.h"
#include "tables/managers/TableManagers.h"

namespace Moru {
std::vector<const Rows::DRInsectNest*> DTInsectNestMgr::GetDRInsectsNestByWorldId(int worldId) const {
    std::vector<const Rows::DRInsectNest*> out;
    for (auto* r : GetDataAll())
        if (r->WorldID() == worldId) out.push_back(r);
    return out;
}

int DTInsectNestMgr::GetMaxNestIdByWorld(int) const {
    return 3;
}

bool DTInsectNestMgr::CanReborn(int index) const {
    return index >= int(GetDataAll().size());
}

int DTInsectNestMgr::GetInsectNum(int nestId, int) const {
    const Rows::DRInsectNest* row = NeededRow(nestId, "the nest has no insects");
    return row ? row->Count() : 0;
}

int DTInsectNestMgr::GetInsectNestChangeLV(int, int) const {
    return 1;
}

const Rows::DRInsectNest* DTInsectNestMgr::GetInvadeRandomNestID(int worldId, int highestNestIndex) const {
    auto nests = GetDRInsectsNestByWorldId(worldId);
    // The limit is compared with row ids: a highest index of 5 admits ids up to 4, and 0 or 1
    // still admits id 1.
    int limit = std::max(1, highestNestIndex - 1);
    // Walking from the back keeps the indexes still to be visited valid after an erase.
    for (size_t i = nests.size(); i-- > 0;)
        if (nests[i]->Id() > limit) nests.erase(nests.begin() + long(i));
    return TableManagers::PickOne(nests);
}

const Rows::DRInsectNest* DTInsectNestMgr::GetInsectByIndex(int index) const {
    auto all = GetDataAll();
    if (index < 0 || index >= int(all.size())) return nullptr;
    return all[size_t(index)];
}

int DTInsectNestMgr::GetIndexById(int nestId) const {
    auto all = GetDataAll();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->Id() == nestId) return int(i);
    return -1;
}

const Rows::DRInsectNest* DTInsectNestMgr::GetRandomInsect() const {
    std::vector<const Rows::DRInsectNest*> rows;
    for (auto* r : GetDataAll())
        if (r->Id() < 1000) rows.push_back(r);
    return TableManagers::PickOne(rows);
}

const Rows::DRInsectNest* DTInsectNestMgr::GetRandomInsectOne() const {
    std::vector<const Rows::DRInsectNest*> rows;
    for (auto* r : GetDataAll())
        if (r->Count() == 1) rows.push_back(r);
    return TableManagers::PickOne(rows);
}

const Rows::DRInsectNest* DTInsectNestMgr::GetAdventureInsect(int level) const {
    int highest = GameStateView::Current().CurHighestNestIndex();
    // Rng::Int leaves out its upper bound, so the random part is -3 to 0: highest 20 and level 6
    // give 8 to 11. Early progress is held at index 0.
    int index = std::max(0, highest + level / 2 + engine::Rng::Int(-3, 1) - 12);
    return GetInsectByIndex(index);
}

int DTInsectNestMgr::GetAdventureLevel(int level) const {
    const Rows::DRInsectNest* nest = GetInsectByIndex(GameStateView::Current().CurHighestNestIndex());
    // Past the last nest every nest is cleared: the last one sets the level.
    if (!nest) {
        const auto all = GetDataAll();
        if (!all.empty()) nest = all.back();
    }
    // An LVOffset of 250 and level 3 give 50 + 30 = 80. An offset of 201 or less counts as 1, as
    // does an empty table.
    return std::max(1, nest ? nest->LVOffset() - 200 : 1) + level * 10;
}

} // namespace Moru
