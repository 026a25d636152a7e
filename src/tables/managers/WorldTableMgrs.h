#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/ShellRows.h"
#include "tables/rows/StoreRows.h"

namespace Moru {

class DTSceneMgr : public DTBase<DTSceneMgr, Rows::DRScene> {
public:
    // The asset name of the first scene of that kind, or none.
    std::optional<std::string> GetNameBySceneType(SceneType sceneType) const;
    // The Id of the first scene of that kind, or 0.
    int GetSceneIdBySceneType(SceneType sceneType) const;
    // The number of worlds: scene rows whose asset name contains "Level01_World".
    int GetMaxWolrdId() const;
};

class DTDigSequenceMgr : public DTBase<DTDigSequenceMgr, Rows::DRDigSequence> {
public:
    // The positions that open after this one; none for a position without a row.
    std::vector<int> GetNextOpenId(int id) const;
    // The number of dig positions of a room.
    int GetNeedDigNum(RoomType roomType) const;
};

class DTSoilBlockMgr : public DTBase<DTSoilBlockMgr, Rows::DRSoilBlock> {
public:
    std::vector<const Rows::DRSoilBlock*> GetSoilBlocksByType(int roomType) const;
};

// The per-world output and cost factors; the mine columns are mapped by name. A world
// without its row keeps every factor at 1 and adds no offline time.
class DTRebornAdditionMgr : public DTBase<DTRebornAdditionMgr, Rows::DRRebornAddition> {
public:
    float GetAddition(int worldId, RebornAdditionType additionType) const;
    float GetConsumeAddition(int worldId, RebornAdditionType additionType) const;
    bool HasWorld(int worldId) const { return GetDataById(worldId) != nullptr; }

private:
    const Rows::DRRebornAddition* WorldRow(int worldId) const;
};

} // namespace Moru
