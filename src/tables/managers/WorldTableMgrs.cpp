#include "tables/managers/WorldTableMgrs.h"

#include <stdexcept>

#include "core/GameDataUtils.h"

namespace Moru {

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

int DTSceneMgr::GetMaxWolrdId() const {
    int count = 0;
    for (auto* r : GetDataAll())
        if (r->AssetName().find("Level01_World") != std::string::npos) ++count;
    return count;
}

std::vector<int> DTDigSequenceMgr::GetNextOpenId(int id) const {
    const Rows::DRDigSequence* row = GetDataById(id);
    if (!row) throw std::out_of_range("DTDigSequenceMgr: DigSequence has no position " + std::to_string(id));
    return GameDataUtils::ReadIntList(row->NextUnlockID(), '|');
}

int DTDigSequenceMgr::GetNeedDigNum(RoomType roomType) const {
    int count = 0;
    for (auto* r : GetDataAll())
        if (r->RoomType() == roomType) ++count;
    return count;
}

std::vector<const Rows::DRSoilBlock*> DTSoilBlockMgr::GetSoilBlocksByType(int roomType) const {
    std::vector<const Rows::DRSoilBlock*> out;
    for (auto* r : GetDataAll())
        if (int(r->RoomType()) == roomType) out.push_back(r);
    return out;
}

const Rows::DRRebornAddition& DTRebornAdditionMgr::WorldRow(int worldId) const {
    const Rows::DRRebornAddition* row = GetDataById(worldId);
    if (!row)
        throw std::out_of_range("DTRebornAdditionMgr: RebornAddition has no world " +
                                std::to_string(worldId));
    return *row;
}

float DTRebornAdditionMgr::GetAddition(int worldId, RebornAdditionType additionType) const {
    const auto& row = WorldRow(worldId);
    switch (additionType) {
    case RebornAdditionType::Plant:
        return row.Plant();
    case RebornAdditionType::Meat:
        return row.Meat();
    case RebornAdditionType::MineFire:
        return row.MineFire();
    case RebornAdditionType::MineIce:
        return row.MineIce();
    case RebornAdditionType::MinePoison:
        return row.MinePoison();
    case RebornAdditionType::MineElectric:
        return row.MineElectric();
    case RebornAdditionType::MinePhysical:
        return row.MinePhysical();
    case RebornAdditionType::OfflineTime:
        return float(row.AddOfflineTime());
    default:
        throw std::out_of_range("additionType");
    }
}

float DTRebornAdditionMgr::GetConsumeAddition(int worldId, RebornAdditionType additionType) const {
    const auto& row = WorldRow(worldId);
    switch (additionType) {
    case RebornAdditionType::Plant:
        return row.PlantConsume();
    case RebornAdditionType::Meat:
        return row.MeatConsume();
    case RebornAdditionType::MineFire:
        return row.MineFireConsume();
    case RebornAdditionType::MineIce:
        return row.MineIceConsume();
    case RebornAdditionType::MinePoison:
        return row.MinePoisonConsume();
    case RebornAdditionType::MineElectric:
        return row.MineElectricConsume();
    case RebornAdditionType::MinePhysical:
        return row.MinePhysicalConsume();
    default:
        throw std::out_of_range("additionType");
    }
}

} // namespace Moru
