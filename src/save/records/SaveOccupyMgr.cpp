/*
 * Runs the occupy war's stamina refill, treasure cooldown and card conversion on the player's
 * saved record. UseStrength starts the stamina timer and RefreshStrength settles the points that
 * fell due since the last call, so stamina is current only after a refresh. GetTreasureReward
 * starts the treasure timer, which OnUpdate ends.
 */
#include "save/records/SaveOccupyMgr.h"

#include <algorithm>
#include <string>

#include "core/GameDataUtils.h"
#include "engine/Rng.h"
#include "engine/SceneDocument.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"

namespace Moru {
namespace {
constexpr double TreasureRestSeconds = 7200;

template <size_t N> int DrawOne(const int (&ids)[N]) {
    // Relies on Rng::Int leaving out its upper bound: for three ids the index must be 0, 1 or 2.
    return ids[engine::Rng::Int(0, int(N))];
}
} // namespace

SaveOccupyMgr::SaveOccupyMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    saveData = std::shared_ptr<SaveOccupyData>(root, &root->occupyData);
}

void SaveOccupyMgr::ReadFields(const engine::FieldReader& fields) {
    // A field that is not supplied keeps its present value, passed in as the fallback.
    waitTime = fields.Float("waitTime", waitTime);
    maxStamina = fields.Int("maxStamina", maxStamina);
}

int SaveOccupyMgr::RefreshStrength() {
    auto& d = *saveData;
    if (d.isCD) {
        const double now = double(GameDataUtils::GetCurDayTotalSeconds());
        if (d.finishTime <= now) {
            const int s = d.stamina + 1;
            d.stamina = s;
            const double old = d.finishTime;
            d.finishTime = old + waitTime;
            if (s < maxStamina) {
                // Example with waitTime 600, maxStamina 10, stamina 5, finishTime 1000 and now
                // 2300: the due point makes 6, 1300 / 600 adds 2 more for 8, and finishTime
                // becomes 1600 + 1200 = 2800, so the 100 seconds already waited still count. The
                // waitTime test avoids a division by zero.
                const int periods = waitTime > 0 ? int((now - old) / waitTime) : 0;
                d.stamina = std::clamp(s + periods, 0, maxStamina);
                d.finishTime += double(waitTime) * (d.stamina - s);
            }
        }
    }
    if (d.stamina >= maxStamina) d.isCD = false;
    return d.stamina;
}

bool SaveOccupyMgr::UseStrength() {
    auto& d = *saveData;
    if (d.stamina < 1) return false;
    d.stamina -= 1;
    // A running timer is left alone, so spending a second point does not push back the one already
    // due.
    if (d.stamina < maxStamina && !d.isCD) {
        d.isCD = true;
        d.finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + waitTime;
    }
    return true;
}

bool SaveOccupyMgr::IsDefeatLevel(int stageId, int) const {
    return stageId < saveData->stageId;
}

// Does not check whether the cooldown is over; each call restarts it and draws again, so the
// caller must test isTsCD first.
UIRewardData SaveOccupyMgr::GetTreasureReward() {
    saveData->isTsCD = true;
    saveData->tsFinishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + TreasureRestSeconds;
    static constexpr int firstGroup[] = {100, 101, 102};
    static constexpr int secondGroup[] = {105, 106, 107};
    static constexpr int thirdGroup[] = {1, 2};
    UIRewardData reward;
    // The three groups share no id, so the draws never overwrite each other and the reward has
    // three entries.
    const int first = DrawOne(firstGroup);
    reward.itemDic.insert_or_assign(first, std::to_string(engine::Rng::Int(1, 3)));
    const int second = DrawOne(secondGroup);
    reward.itemDic.insert_or_assign(second, std::to_string(engine::Rng::Int(1, 3)));
    const int third = DrawOne(thirdGroup);
    reward.itemDic.insert_or_assign(third, std::to_string(engine::Rng::Int(1, 2)));
    return reward;
}

// Mirrors SaveCardInfo::CopyToLevelCardReward; a new card field must be added to both or it is
// lost on the way. name and msg stay unset in the result.
std::shared_ptr<SaveCardInfo> LevelCardReward::CopyToSaveCardInfo() const {
    auto info = std::make_shared<SaveCardInfo>();
    info->Id = Id;
    info->atk = atk;
    info->hp = hp;
    info->def = def;
    info->lv = lv;
    info->antType = antType;
    info->cardAwardType = awardType;
    info->qualityType = qualityType;
    info->starNum = starNum;
    info->fightBuffType = fightBuffType;
    info->soldierAntCount = soldierAntCount;
    info->specialAntType = specialAntType;
    return info;
}

void SaveOccupyMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveOccupyData", "SaveOccupyData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

void SaveOccupyMgr::OnUpdate() {
    if (!saveData->isTsCD) return;
    if (saveData->tsFinishTime < double(GameDataUtils::GetCurDayTotalSeconds())) {
        // Cleared before CheckWar, so the check sees the finished cooldown and runs once per
        // cooldown rather than on each update.
        saveData->isTsCD = false;
        Port<IRedPoints>::Get().CheckWar();
    }
}

LevelCardReward SaveCardInfo::CopyToLevelCardReward() const {
    LevelCardReward reward;
    reward.Id = Id;
    reward.atk = atk;
    reward.hp = hp;
    reward.def = def;
    reward.lv = lv;
    reward.antType = antType;
    // The one field whose name differs between the two types: cardAwardType here, awardType in the
    // reward.
    reward.awardType = cardAwardType;
    reward.qualityType = qualityType;
    reward.starNum = starNum;
    reward.fightBuffType = fightBuffType;
    reward.soldierAntCount = soldierAntCount;
    reward.specialAntType = specialAntType;
    return reward;
}

} // namespace Moru
