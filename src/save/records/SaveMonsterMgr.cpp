/*
 * Runs the monster nests and the player's climb through the nest table. The nests and the index H
 * live in the player's record, so a reborn event only changes flags in them and the pointer taken
 * at construction stays in use. RefreshNestMonster fills a nest from the rows around H,
 * IsFirstKillBoss tells whether a nest holds the row at H, and CrownKillSuccess raises H, which
 * shifts what later refills and stat queries give.
 */
#include "save/records/SaveMonsterMgr.h"

#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "tables/managers/DTInsectNestMgr.h"

namespace Moru {

SaveMonsterMgr::SaveMonsterMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    saveData = std::shared_ptr<SaveMonsterData>(root, &root->fightData.saveMonsterData);
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { RebornInit(); });
    // Only an empty dictionary is seeded, so nests from a loaded save are kept. Position 0 gets
    // its monsters right away; 1 and 2 exist but stay at their defaults until they are unlocked
    // and refilled.
    if (saveData->nestMonsterDic.empty()) {
        for (int pos = 0; pos < 3; ++pos) {
            auto nest = std::make_shared<SaveNestData>();
            nest->posId = pos;
            saveData->nestMonsterDic.insert_or_assign(pos, nest);
        }
        RefreshNestMonster(*saveData->nestMonsterDic.at(0));
    }
}

// Puts each nest on cooldown and clears its death flag. Its row, level and unlock flag stay, and
// so does the player's progress.
void SaveMonsterMgr::RebornInit() {
    for (auto& [pos, nest] : saveData->nestMonsterDic) {
        if (!nest) continue;
        nest->isCD = true;
        nest->isDie = false;
    }
}

// With H = 5 the rows 5, 4 and 3 are tried in turn; if another nest holds 5, this one gets 4. The
// nest's own present row counts as held too. With H = 0 the indexes -1 and -2 are skipped. If no
// candidate is free, the nest is left unchanged, cooldown flag included.
void SaveMonsterMgr::RefreshNestMonster(SaveNestData& nest) {
    const int H = saveData->curHighestNestIndex;
    for (int index : {H, H - 1, H - 2}) {
        if (index < 0 || HavaBossByIndex(index)) continue;
        const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetInsectByIndex(index);
        if (!row) {
            engine::Log::Error("Nest table has no row at index " + std::to_string(index));
            return;
        }
        nest.isCD = false;
        nest.id = row->Id();
        nest.isDie = false;
        nest.lv = row->LVOffset();
        nest.monsterNum = row->Count();
        nest.deadEntityId = row->DeadEntityID();
        return;
    }
}

std::shared_ptr<SaveNestData> SaveMonsterMgr::GetSaveNestData(int posId) const {
    // The size check works because positions run from 0 without gaps. The returned pointer is the
    // saved nest itself, so changes to it reach the save.
    if (posId < 0 || posId >= static_cast<int>(saveData->nestMonsterDic.size())) return nullptr;
    const auto* nest = saveData->nestMonsterDic.TryGet(posId);
    return nest ? *nest : nullptr;
}

bool SaveMonsterMgr::HavaBossByIndex(int index) const {
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetInsectByIndex(index);
    // An index without a row counts as not held, which lets RefreshNestMonster go on to its own
    // lookup and log the missing row.
    if (!row) return false;
    for (const auto& [pos, nest] : saveData->nestMonsterDic)
        if (nest && nest->id == row->Id()) return true;
    return false;
}

// With H = 5, index 5 gives 1, index 6 gives 0, indexes 4 and 3 give 2, and index 2 gives -1.
int SaveMonsterMgr::GetMonsterStateById(int id) const {
    const int i = DTInsectNestMgr::Instance().GetIndexById(id);
    const int H = saveData->curHighestNestIndex;
    if (i == H) return 1;
    if (i > H) return 0;
    return H - i <= 2 ? 2 : -1;
}

// Opens the nest and starts its cooldown but puts no monsters in it; that is left to
// RefreshNestMonster. A position without a nest is ignored.
void SaveMonsterMgr::UnlockNewNest(int posId) {
    auto nest = GetSaveNestData(posId);
    if (!nest) return;
    nest->isUnLock = true;
    nest->CD = 5;
    nest->isCD = true;
}

std::shared_ptr<SaveNestData> SaveMonsterMgr::GetTempNest(int index) const {
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetInsectByIndex(index);
    if (!row) return nullptr;
    auto nest = std::make_shared<SaveNestData>();
    nest->id = row->Id();
    nest->monsterNum = row->Count();
    nest->deadEntityId = row->DeadEntityID();
    nest->lv = row->LVOffset();
    return nest;
}

// Has to be asked before CrownKillSuccess: that call raises H, after which the nest just beaten no
// longer matches.
bool SaveMonsterMgr::IsFirstKillBoss(int posId) const {
    auto nest = GetSaveNestData(posId);
    const Rows::DRInsectNest* row =
        DTInsectNestMgr::Instance().GetInsectByIndex(saveData->curHighestNestIndex);
    return nest && row && nest->id == row->Id();
}

MonsterInfo SaveMonsterMgr::GetMonsterInfo(SaveNestData& nest) const {
    MonsterInfo info;
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetDataById(nest.id);
    if (!row) {
        engine::Log::Error("Nest table has no row " + std::to_string(nest.id));
        return info;
    }
    // Writes the table's level back into the caller's nest, so a level set elsewhere does not
    // survive this call.
    nest.lv = row->LVOffset();
    const int state = GetMonsterStateById(nest.id);
    // Groups the player has outgrown fight at a third of their strength.
    const float factor = (state == 2 || state == -1) ? 0.3f : 1.f;
    info.ATK = EquationUtility::GetATK_Monster(nest.lv, *row, nest.monsterNum, 1) * factor;
    info.DEF = EquationUtility::GetDEF_Monster(nest.lv, *row, nest.monsterNum, 1) * factor;
    info.HP = EquationUtility::GetHP_Monster(nest.lv, *row, nest.monsterNum, 1) * factor;
    return info;
}

void SaveMonsterMgr::CrownKillSuccess() {
    saveData->curHighestNestIndex += 1;
    saveData->crownBossFightSuccessCount += 1;
    const int H = saveData->curHighestNestIndex;
    // The new H doubles as the nest position: 0 to 1 opens position 1, and 1 to 2 opens position
    // 2. The test comes before the wrap below, so it still sees the cycle in which the fight was
    // won.
    if (H <= 2 && saveData->reBornNum == 0) UnlockNewNest(H);
    // H is one past the last index here. With 10 rows, beating index 9 makes H 10, which starts a
    // new cycle at H = 1.
    if (H >= static_cast<int>(DTInsectNestMgr::Instance().GetDataAll().size())) {
        saveData->reBornNum += 1;
        saveData->curHighestNestIndex = 1;
    }
}

std::shared_ptr<SaveNestData> SaveMonsterMgr::CreateInvadeData(const Rows::DRInsectNest& row, int lv) const {
    // The nest is not added to nestMonsterDic; only its row id and level are set, and the rest
    // stays at the defaults.
    auto nest = std::make_shared<SaveNestData>();
    nest->id = row.Id();
    nest->lv = lv;
    return nest;
}

int SaveMonsterMgr::GetNestPosId(int id, int cycle) const {
    for (const auto& [pos, nest] : saveData->nestMonsterDic)
        if (nest && nest->reBornNum == cycle && nest->id == id) return nest->posId;
    // 0 is also a real position, so the result alone does not tell a match at position 0 from no
    // match.
    return 0;
}

// Replaces the nests, so pointers fetched earlier no longer lead to saved ones. With H = 7
// positions 0, 1 and 2 get rows 7, 6 and 5; filling stops at the first index without a row, which
// can leave fewer than three nests.
void SaveMonsterMgr::SetTestData(int id) {
    auto& table = DTInsectNestMgr::Instance();
    saveData->nestMonsterDic.clear();
    const int H = table.GetIndexById(id);
    saveData->curHighestNestIndex = H;
    for (int pos = 0; pos < 3; ++pos) {
        const Rows::DRInsectNest* row = table.GetInsectByIndex(H - pos);
        if (!row) break;
        auto nest = std::make_shared<SaveNestData>();
        nest->posId = pos;
        nest->isUnLock = true;
        nest->id = row->Id();
        nest->lv = row->LVOffset();
        nest->monsterNum = row->Count();
        nest->deadEntityId = row->DeadEntityID();
        saveData->nestMonsterDic.insert_or_assign(pos, nest);
    }
}

} // namespace Moru
