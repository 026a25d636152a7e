#pragma once
#include "core/GameStateView.h"

namespace Moru {

// The player's saved state as the formulas read it: every answer is asked of the save
// managers when it is wanted, so it follows the records as they change, a new world and
// a reloaded archive included. Holds nothing itself.
class SaveGameStateView : public GameStateView {
public:
    // The one view the game installs once its archive has loaded.
    static const SaveGameStateView& Live();

    int CurWorldId() const override;
    int RoomLevel(RoomType roomType) const override;
    int RoomAntAssignNum(RoomType roomType) const override;
    int MeatCollectAntNum() const override;
    std::optional<MineRecord> Mine(RoomType roomType) const override;
    int CEAddition() const override;
    IdleNum HallPlantPowerUp() const override;
    IdleNum HallMeatPowerUp() const override;
    float HallFoodPowerUp() const override;
    int HallHondewNum() const override;
    int HallOfflineWorkTimeAdd() const override;
    float BuffAddition(BuffType buffType) const override;
    float GuardBuffAddition(GuardPosType guardPosType) const override;
    float GuardBuffAddition(GuardPosType guardPosType, int plantId) const override;
    bool HasGuardHero(GuardPosType guardPosType) const override;
    int RemoteSoldierNum() const override;
    int ShortSoldierNum() const override;
    IdleNum LineupCETotal() const override;
    int TotalWorkAntAndEgg() const override;
    int TotalRemoteAndEgg() const override;
    int TotalShortAndEgg() const override;
    void Plants(std::vector<PlantRecord>& out) const override;
    std::vector<KillRecord> Kills() const override;
    int BossFightSuccessCount() const override;
    int CurHighestNestIndex() const override;
    int QueenWorkAntLimit() const override;
    int QueenRemoteLimit() const override;
    int QueenShortLimit() const override;
    int TrainRemoteSoldierLimit() const override;
    int TrainShortSoldierLimit() const override;
    int HatcheryNestCount() const override;
    IdleNum PlantStoreCapacity() const override;
    IdleNum MeatStoreCapacity() const override;
    int SpecialHatchMaxFreeCount() const override;
    int SpecialHatchFirstWaitTime() const override;
};

} // namespace Moru
