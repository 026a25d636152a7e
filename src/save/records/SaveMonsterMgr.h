#pragma once
#include <memory>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/records/SaveFightData.h"

namespace Moru {
namespace Rows {
class DRInsectNest;
}

// The stats of one monster of a nest.
struct MonsterInfo {
    IdleNum ATK;
    IdleNum DEF;
    IdleNum HP;
};

// The three monster nests around the colony and the player's progress through the nest
// table (one record for every world). H below is curHighestNestIndex: the table index of
// the strongest group the player may fight now.
class SaveMonsterMgr : public Singleton<SaveMonsterMgr> {
public:
    std::shared_ptr<SaveMonsterData> saveData;

    // Refills a nest with the first of the rows at H, H-1, H-2 that no nest holds.
    void RefreshNestMonster(SaveNestData& nest);
    std::shared_ptr<SaveNestData> GetSaveNestData(int posId) const;
    bool HavaBossByIndex(int index) const;
    // 1 at H, 0 above it, 2 one or two rows below, -1 further below.
    int GetMonsterStateById(int id) const;
    void UnlockNewNest(int posId);
    // An unsaved nest of the row at an index, or none.
    std::shared_ptr<SaveNestData> GetTempNest(int index) const;
    // The nest at that position holds the row at H: killing it moves the player on.
    bool IsFirstKillBoss(int posId) const;
    MonsterInfo GetMonsterInfo(SaveNestData& nest) const;
    void KillBossSuccess() { saveData->bossFightSuccessCount += 1; }
    // A won fight against the group at H: one row further up; positions 1 and 2 open
    // after the first two of the first cycle, and past the last row the table starts
    // again from index 1.
    void CrownKillSuccess();
    std::shared_ptr<SaveNestData> CreateInvadeData(const Rows::DRInsectNest& row, int lv) const;
    int GetNestPosId(int id, int cycle) const;
    // Debug panel: puts the player at a row and fills the three nests below it.
    void SetTestData(int id);
    void RebornInit();

private:
    friend class Singleton<SaveMonsterMgr>;
    SaveMonsterMgr();
    EventSubscription m_OnReborn;
};

} // namespace Moru
