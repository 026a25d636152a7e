/*
 * Answers questions about the world, dig, soil and rebirth tables by scanning or looking up their
 * rows. Queries by kind walk GetDataAll on each call and cache nothing, so their cost grows with
 * the table. Queries by id go through NeededRow and turn a null row into a harmless default.
 */
#include "tables/managers/WorldTableMgrs.h"

#include <stdexcept>

#include "core/GameDataUtils.h"

namespace Moru {

// nullopt means that no row has this kind, which stays distinct from a scene whose asset name is
// empty.
std::optional<std::string> DTSceneMgr::GetNameBySceneType(SceneType sceneType) const {
    for (auto* r : GetDataAll())
        if (r->SceneEType() == sceneType) return r->AssetName();
    return std::nullopt;
}

int DTSceneMgr::GetSceneIdBySceneType(SceneType sceneType) const {
    for (auto* r : GetDataAll())
        if (r->SceneEType() == sceneType) return r->Id();
    return 0;
}

// Matches the text anywhere in the name and returns how many rows matched: three such rows give 3,
// whatever their Ids are.
int DTSceneMgr::GetMaxWolrdId() const {
    int count = 0;
    for (auto* r : GetDataAll())
        if (r->AssetName().find("Level01_World") != std::string::npos) ++count;
    return count;
}

std::vector<int> DTDigSequenceMgr::GetNextOpenId(int id) const {
    const Rows::DRDigSequence* row = NeededRow(id, "no dig position opens after it");
    if (!row) return {};
    return GameDataUtils::ReadIntList(row->NextUnlockID(), '|');
}

int DTDigSequenceMgr::GetNeedDigNum(RoomType roomType) const {
    int count = 0;
    for (auto* r : GetDataAll())
        if (r->RoomType() == roomType) ++count;
    return count;
}

// The result holds the table's own row pointers, not copies, and is empty when no row matches.
std::vector<const Rows::DRSoilBlock*> DTSoilBlockMgr::GetSoilBlocksByType(int roomType) const {
    std::vector<const Rows::DRSoilBlock*> out;
    for (auto* r : GetDataAll())
        if (int(r->RoomType()) == roomType) out.push_back(r);
    return out;
}

const Rows::DRRebornAddition* DTRebornAdditionMgr::WorldRow(int worldId) const {
    return NeededRow(worldId, "the world's factors are 1 and it adds no offline time");
}

// The null check sits inside each case, so an unhandled type throws whether or not the world has a
// row. Offline time falls back to 0, not 1, because it is added while the others are factors.
float DTRebornAdditionMgr::GetAddition(int worldId, RebornAdditionType additionType) const {
    const Rows::DRRebornAddition* row = WorldRow(worldId);
    switch (additionType) {
    case RebornAdditionType::Plant:
        return row ? row->Plant() : 1.f;
    case RebornAdditionType::Meat:
        return row ? row->Meat() : 1.f;
    case RebornAdditionType::MineFire:
        return row ? row->MineFire() : 1.f;
    case RebornAdditionType::MineIce:
        return row ? row->MineIce() : 1.f;
    case RebornAdditionType::MinePoison:
        return row ? row->MinePoison() : 1.f;
    case RebornAdditionType::MineElectric:
        return row ? row->MineElectric() : 1.f;
    case RebornAdditionType::MinePhysical:
        return row ? row->MinePhysical() : 1.f;
    case RebornAdditionType::OfflineTime:
        return row ? float(row->AddOfflineTime()) : 0.f;
    default:
        throw std::out_of_range("additionType");
    }
}

// OfflineTime has no cost column, so asking for it here throws out_of_range.
float DTRebornAdditionMgr::GetConsumeAddition(int worldId, RebornAdditionType additionType) const {
    const Rows::DRRebornAddition* row = WorldRow(worldId);
    switch (additionType) {
    case RebornAdditionType::Plant:
        return row ? row->PlantConsume() : 1.f;
    case RebornAdditionType::Meat:
        return row ? row->MeatConsume() : 1.f;
    case RebornAdditionType::MineFire:
        return row ? row->MineFireConsume() : 1.f;
    case RebornAdditionType::MineIce:
        return row ? row->MineIceConsume() : 1.f;
    case RebornAdditionType::MinePoison:
        return row ? row->MinePoisonConsume() : 1.f;
    case RebornAdditionType::MineElectric:
        return row ? row->MineElectricConsume() : 1.f;
    case RebornAdditionType::MinePhysical:
        return row ? row->MinePhysicalConsume() : 1.f;
    default:
        throw std::out_of_range("additionType");
    }
}

} // namespace Moru
