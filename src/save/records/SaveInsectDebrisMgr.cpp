/*
 * Moves insect debris between bags, grid and part slots held in the player's evolution record. The
 * insect kind selects a bag or a slot array by its number, 1 to 6, and other kinds yield null,
 * which the operations check before acting. Lists and slots are handed out as pointers into the
 * save, so a caller's writes change the record directly.
 */
#include "save/records/SaveInsectDebrisMgr.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Rng.h"
#include "save/archive/ArchiveMgr.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

SaveInsectDebrisMgr::SaveInsectDebrisMgr() {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    if (!archive->SaveData()) archive->CreateNewPlayer();
    const auto& root = archive->SaveData();
    evolutionData = std::shared_ptr<SaveEvolutionData>(root, &root->saveEvolutionData);
}

SaveInsectDebrisMgr::DebrisList* SaveInsectDebrisMgr::BagList(InsectType insectType) {
    SaveDebrisBag& bag = evolutionData->debrisBag;
    switch (static_cast<int>(insectType)) {
    case 1:
        return &bag.locustList;
    case 2:
        return &bag.spiderList;
    case 3:
        return &bag.scorpionList;
    case 4:
        return &bag.waspList;
    case 5:
        return &bag.mantisList;
    case 6:
        return &bag.beatleList;
    default:
        return nullptr;
    }
}

SaveInsectDebrisMgr::DebrisList* SaveInsectDebrisMgr::GetDebrisListInfo(bool isGridDebris,
                                                                        InsectType insectType) {
    // The grid is shared by all kinds, so insectType is ignored when the grid is asked for.
    if (isGridDebris) return &evolutionData->gridDebris;
    return BagList(insectType);
}

std::string SaveInsectDebrisMgr::GetDebrisLvIcon(InsectType insectType, PartsType partsType, int lv) const {
    // Each kind takes five consecutive rows, starting at 1 for kind 1 with part 0. Kind 2 with
    // part 3 gives (2 - 1) * 5 + 3 + 1 = 9.
    const int rowId = (static_cast<int>(insectType) - 1) * 5 + static_cast<int>(partsType) + 1;
    const Rows::DRInsectDebris* row = DTInsectDebrisMgr::Instance().GetDataById(rowId);
    if (!row) {
        engine::Log::Error("Insect debris table has no row " + std::to_string(rowId));
        return {};
    }
    return row->GetIcon(lv);
}

std::shared_ptr<SaveDebrisInfo> SaveInsectDebrisMgr::GetDebrisForBag(InsectType insectType) {
    DebrisList* list = BagList(insectType);
    if (!list || list->empty()) return nullptr;
    // Picks a position in the list without regard to counts: an entry holding ten pieces is one
    // position, just like an entry holding one.
    const size_t index = size_t(engine::Rng::Int(0, static_cast<int>(list->size())));
    // This copy of the pointer keeps the entry alive when the last piece is drawn and the list
    // lets go of it.
    auto entry = (*list)[index];
    // The returned record carries the count left after the draw: 3 comes back as 2, and a last
    // piece as 0. While pieces remain it is still the bag's own record, so changing it changes the
    // bag.
    entry->count -= 1;
    if (entry->count <= 0) list->erase(list->begin() + long(index));
    return entry;
}

int SaveInsectDebrisMgr::GetNumForBag(InsectType insectType) {
    DebrisList* list = BagList(insectType);
    if (!list) {
        engine::Log::Error("类型错误");
        return 0;
    }
    int total = 0;
    for (const auto& entry : *list)
        if (entry) total += entry->count;
    return total;
}

void SaveInsectDebrisMgr::DebrisEnterBag(InsectType insectType, int lv, bool isDebris, int id, int num) {
    DebrisList* list = BagList(insectType);
    if (!list) return;
    for (auto& entry : *list) {
        // Pieces stack only when the debris flag, id and level all match: adding 2 to a matching
        // entry of 5 makes it 7, while another level starts a new entry.
        if (entry && entry->isDebris == isDebris && entry->id == id && entry->lv == lv) {
            entry->count += num;
            return;
        }
    }
    auto entry = std::make_shared<SaveDebrisInfo>(id, lv, isDebris);
    entry->count = num;
    list->push_back(entry);
}

void SaveInsectDebrisMgr::RemoveGridDebris(const std::shared_ptr<SaveDebrisInfo>& info) {
    auto& grid = evolutionData->gridDebris;
    // Compares pointers, not contents, so the caller must pass the very record held in the grid; a
    // record that is not there leaves the grid unchanged.
    auto it = std::find(grid.begin(), grid.end(), info);
    if (it != grid.end()) grid.erase(it);
}

std::array<bool, 5>* SaveInsectDebrisMgr::GetInsectSlotInfo(InsectType insectType) {
    SaveDebrisSlotInfo& slots = evolutionData->debrisSlotInfo;
    switch (static_cast<int>(insectType)) {
    case 1:
        return &slots.locustArr;
    case 2:
        return &slots.spiderArr;
    case 3:
        return &slots.scorpionArr;
    case 4:
        return &slots.waspArr;
    case 5:
        return &slots.mantisArr;
    case 6:
        return &slots.beatleArr;
    default:
        return nullptr;
    }
}

void SaveInsectDebrisMgr::SyntheticInsect(InsectType insectType) {
    // Empties all five part slots of the kind at once; its bag and the grid are not touched.
    if (auto* slots = GetInsectSlotInfo(insectType)) slots->fill(false);
}

} // namespace Moru
