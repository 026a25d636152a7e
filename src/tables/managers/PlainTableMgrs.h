#pragma once
#include <vector>

#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/InsectRows.h"
#include "tables/rows/ProductionRows.h"
#include "tables/rows/RewardRows.h"
#include "tables/rows/RoomLevelRows.h"
#include "tables/rows/ShellRows.h"
#include "tables/rows/StoreRows.h"

// Managers that answer rows by Id and all rows, and nothing more.
namespace Moru {

class DTItemMgr : public DTBase<DTItemMgr, Rows::DRItem> {};
class DTGiftMgr : public DTBase<DTGiftMgr, Rows::DRGift> {};
class DTStoreMgr : public DTBase<DTStoreMgr, Rows::DRStore> {};
class DTUIFormMgr : public DTBase<DTUIFormMgr, Rows::DRUIForm> {};
class DTEntityMgr : public DTBase<DTEntityMgr, Rows::DREntity> {};
class DTEggPriceMgr : public DTBase<DTEggPriceMgr, Rows::DREggPrice> {};
class DTPlantCollectMgr : public DTBase<DTPlantCollectMgr, Rows::DRPlantCollection> {};
class DTRebornRewardMgr : public DTBase<DTRebornRewardMgr, Rows::DRRebornReward> {};
class DTRoomSoldierAntMgr : public DTBase<DTRoomSoldierAntMgr, Rows::DRRoomSoldierAnt> {};
class DTRoomWorkAntMgr : public DTBase<DTRoomWorkAntMgr, Rows::DRRoomWorkAnt> {};
class DTMineCollectionMgr : public DTBase<DTMineCollectionMgr, Rows::DRMineCollection> {};
class DTSignInAwardMgr : public DTBase<DTSignInAwardMgr, Rows::DRSignInAward> {};
class DTConditionMgr : public DTBase<DTConditionMgr, Rows::DRCondition> {};
class DTAdventureRewardMgr : public DTBase<DTAdventureRewardMgr, Rows::DRAdventureReward> {};
class DTInsectDebrisMgr : public DTBase<DTInsectDebrisMgr, Rows::DRInsectDebris> {};
class DTNumericalMgr : public DTBase<DTNumericalMgr, Rows::DRNumerical> {};

// The collection book's thresholds: the one reached and the next one.
class DTAntCollectMgr : public DTBase<DTAntCollectMgr, Rows::DRAntCollect> {
public:
    std::vector<const Rows::DRAntCollect*> AllDataRows();
    // Once a next threshold was found, the threshold before it; otherwise the highest
    // threshold at most the count (0 when the first exceeds it).
    int PreLevel_CollectNum(int nowCollectNum);
    // The next threshold above the count, scanning on from the one found last; past the
    // last row, the last row's threshold.
    int NextLevel_CollectNum(int nowCollectNum);

    int now_find_nextLevelId = 0;

private:
    framework::DataTable<Rows::DRAntCollect>* Dt_AntCollect = nullptr;
};

} // namespace Moru
