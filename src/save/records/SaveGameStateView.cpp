/*
 * Answers the formulas' questions about the player by forwarding each one to the save manager or
 * current-world record that owns the value. Nothing is cached: the world, the monster data and the
 * managers are looked up again on every call. Rooms go through RoomRecord, which hides the
 * difference between mines, kept in a dictionary that may lack them, and the other rooms. The list
 * queries copy the records into plain values and leave out empty pointers.
 */
#include "save/records/SaveGameStateView.h"

#include "save/archive/SavePlayerMgr.h"
#include "save/records/RosterQueries.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {
namespace {
// A read must not add a record: a mine never opened has none, and asking the world
// manager for it would make one.
const SaveRoomBaseData* RoomRecord(RoomType roomType) {
    if (!SaveWorldMgr::IsMineRoom(roomType)) return SaveWorldMgr::Instance().GetRoomUserData(roomType);
    // TryGet only looks, so a missing mine stays missing. Both a missing entry and an entry with
    // an empty pointer come out as null, and the callers turn that into their defaults.
    const auto* mine = SaveWorldMgr::CurrentWorld().saveMineRoomDatas.TryGet(roomType);
    return mine ? mine->get() : nullptr;
}

SaveMonsterData& Monsters() {
    // Fetched through the manager at each call, so a saveData pointer that has been replaced is
    // picked up by the next read.
    return *SaveMonsterMgr::Instance().saveData;
}
} // namespace

const SaveGameStateView& SaveGameStateView::Live() {
    // Built on the first call and shared from then on; one instance is enough because the view has
    // no state of its own.
    static const SaveGameStateView view;
    return view;
}

int SaveGameStateView::CurWorldId() const {
    return SavePlayerMgr::Instance().WorldId();
}

// A room without a record is at the level a new room starts at.
int SaveGameStateView::RoomLevel(RoomType roomType) const {
    const SaveRoomBaseData* room = RoomRecord(roomType);
    return room ? room->levelNum() : 1;
}

int SaveGameStateView::RoomAntAssignNum(RoomType roomType) const {
    const SaveRoomBaseData* room = RoomRecord(roomType);
    // A room without a record has nobody assigned, so 0 is the answer here, whereas RoomLevel
    // falls back to 1.
    return room ? room->antAssignNum() : 0;
}

int SaveGameStateView::MeatCollectAntNum() const {
    // The meat collection is a direct member of the world's record, not a room looked up by type,
    // so no missing-record case arises here.
    return SaveWorldMgr::CurrentWorld().saveMeatCollectionData.antAssignNum();
}

std::optional<GameStateView::MineRecord> SaveGameStateView::Mine(RoomType roomType) const {
    // Three cases give no record: a room type that is not a mine, a mine without an entry, and an
    // entry whose pointer is empty. Otherwise the three values are copied, so the result does not
    // follow later changes to the mine.
    if (!SaveWorldMgr::IsMineRoom(roomType)) return std::nullopt;
    const auto* mine = SaveWorldMgr::CurrentWorld().saveMineRoomDatas.TryGet(roomType);
    if (!mine || !*mine) return std::nullopt;
    return MineRecord{(*mine)->antAssignNum(), (*mine)->roomState, (*mine)->oneCarryNum};
}

int SaveGameStateView::CEAddition() const {
    return SaveWorldMgr::Instance().GetCEAddition();
}
IdleNum SaveGameStateView::HallPlantPowerUp() const {
    return SaveWorldMgr::CurrentWorld().roomHall.plantPowerUp;
}
IdleNum SaveGameStateView::HallMeatPowerUp() const {
    return SaveWorldMgr::CurrentWorld().roomHall.meatPowerUp;
}
float SaveGameStateView::HallFoodPowerUp() const {
    return SaveWorldMgr::CurrentWorld().roomHall.foodPowerUp;
}
int SaveGameStateView::HallHondewNum() const {
    return SaveWorldMgr::CurrentWorld().roomHall.hondewNum;
}
int SaveGameStateView::HallOfflineWorkTimeAdd() const {
    return SaveWorldMgr::CurrentWorld().roomHall.offlineWorkTimeAdd;
}

float SaveGameStateView::BuffAddition(BuffType buffType) const {
    return SaveBuffMgr::Instance().GetBuffAddition(buffType);
}
float SaveGameStateView::GuardBuffAddition(GuardPosType guardPosType) const {
    return SaveBuffMgr::Instance().GetGuardBuffAddition(guardPosType);
}
float SaveGameStateView::GuardBuffAddition(GuardPosType guardPosType, int plantId) const {
    return SaveBuffMgr::Instance().GetGuardBuffAddition(guardPosType, plantId);
}
bool SaveGameStateView::HasGuardHero(GuardPosType guardPosType) const {
    // A post whose hero was taken off still has an entry holding 0; GetGuardHeroInfo answers null
    // for it, so such a post counts as unguarded.
    return SaveGuardMgr::Instance().GetGuardHeroInfo(guardPosType) != nullptr;
}

int SaveGameStateView::RemoteSoldierNum() const {
    return SavePlayerMgr::Instance().GetRemoteSoldierNum();
}
int SaveGameStateView::ShortSoldierNum() const {
    return SavePlayerMgr::Instance().GetShortSoldierNum();
}
IdleNum SaveGameStateView::LineupCETotal() const {
    // Computed from the player's whole save, not only from the current world's record.
    return RosterQueries::GetLineupCETotal(*SavePlayerMgr::Instance().SaveData());
}
int SaveGameStateView::TotalWorkAntAndEgg() const {
    return SaveEggMgr::Instance().GetTotalWorkAntAndEgg();
}
int SaveGameStateView::TotalRemoteAndEgg() const {
    return SaveEggMgr::Instance().GetTotalRemoteAndEgg();
}
int SaveGameStateView::TotalShortAndEgg() const {
    return SaveEggMgr::Instance().GetTotalShortAndEgg();
}

void SaveGameStateView::Plants(std::vector<PlantRecord>& out) const {
    // Clearing first lets a caller pass the same vector again without collecting old plants. As
    // empty pointers are skipped, a position in out need not match the position in plantList.
    out.clear();
    for (const auto& plant : SaveWorldMgr::CurrentWorld().savePlantCollectionData.plantList)
        if (plant) out.push_back({plant->id, plant->lv, plant->breachCount});
}

std::vector<GameStateView::KillRecord> SaveGameStateView::Kills() const {
    std::vector<KillRecord> out;
    // Empty entries are dropped, so the result can be shorter than killInfoList; its order stays
    // the same.
    for (const auto& kill : Monsters().killInfoList)
        if (kill) out.push_back({kill->id, kill->lv});
    return out;
}

int SaveGameStateView::BossFightSuccessCount() const {
    return Monsters().bossFightSuccessCount;
}
int SaveGameStateView::CurHighestNestIndex() const {
    return Monsters().curHighestNestIndex;
}

// The queen and training camp limits are read as stored in the current world's rooms, so they
// change with the world.
int SaveGameStateView::QueenWorkAntLimit() const {
    return SaveWorldMgr::CurrentWorld().roomQueen.workAntLimit;
}
int SaveGameStateView::QueenRemoteLimit() const {
    return SaveWorldMgr::CurrentWorld().roomQueen.remoteLimit;
}
int SaveGameStateView::QueenShortLimit() const {
    return SaveWorldMgr::CurrentWorld().roomQueen.shortLimit;
}
int SaveGameStateView::TrainRemoteSoldierLimit() const {
    return SaveWorldMgr::CurrentWorld().roomTrainCampData.remoteSoldierLimit;
}
int SaveGameStateView::TrainShortSoldierLimit() const {
    return SaveWorldMgr::CurrentWorld().roomTrainCampData.shortSoldierLimit;
}
int SaveGameStateView::HatcheryNestCount() const {
    // Counts the list's elements without looking into them, so every element counts, whatever it
    // holds.
    return int(SaveWorldMgr::CurrentWorld().roomHatch.nestLst.size());
}
IdleNum SaveGameStateView::PlantStoreCapacity() const {
    // Store capacities are asked of the stores' own managers, unlike the limits above, which are
    // read straight from the world's record.
    return SaveRoomPlantStoreMgr::Instance().GetCurCapacityNum();
}
IdleNum SaveGameStateView::MeatStoreCapacity() const {
    return SaveRoomMeatStoreMgr::Instance().CapacityNum();
}
int SaveGameStateView::SpecialHatchMaxFreeCount() const {
    return SaveWorldMgr::CurrentWorld().roomSpecialHatchData.maxFreeCount;
}
int SaveGameStateView::SpecialHatchFirstWaitTime() const {
    // Reads the first entry directly, so waitTime has to hold at least one.
    return SaveWorldMgr::CurrentWorld().roomSpecialHatchData.waitTime[0];
}

} // namespace Moru
