/*
 * Applies an award, given as a kind and a text amount, to the save, and works out what a room
 * level is worth. PutAward goes in two stages: food, meat and diamonds go to the bag first, then,
 * once a current world is known to exist, the other kinds change that world's records or the
 * managers around them. Amounts are parsed by ReadInt or ReadDec, or handed as text to IdleNum.
 * Several kinds then fire an event or refresh a room system so that the rest of the game follows.
 * The capacity getters only read, and share TenTimes.
 */
#include "meta/AwardMgr.h"

#include <algorithm>

#include "colony/queen/RoomHatchSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/FightEvents.h"
#include "events/RecordEvents.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

namespace {
// The result says whether out may be used. On false the kind and the text have already been
// logged, so a caller only has to skip its change.
bool ReadInt(AwardType type, const std::string& text, int32_t& out) {
    if (TryParseInt(text, out)) return true;
    engine::Log::Error("award " + std::string(EnumName(type)) + ": amount is not a whole number: " + text);
    return false;
}
// The counterpart of ReadInt for records kept as float, where an amount such as 0.25 has to keep
// its fraction.
bool ReadDec(AwardType type, const std::string& text, float& out) {
    if (TryParseFloat(text, out)) return true;
    engine::Log::Error("award " + std::string(EnumName(type)) + ": amount is not a number: " + text);
    return false;
}
} // namespace

// Record amounts are added to what is stored rather than replacing it, so passing the same award
// twice grants it twice.
void AwardMgr::PutAward(AwardType awardType, const std::string& targetNum) {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    int32_t n = 0;
    float f = 0.f;
    // These kinds return before the world check, so they reach the bag even when there is no
    // current world. A new kind that reads world belongs in the second switch.
    switch (awardType) {
    case AwardType::FoodNum:
        // Food and meat hand their text straight to IdleNum, so ReadInt neither checks nor logs
        // it; diamonds do go through ReadInt.
        bag.AddPlant(IdleNum(targetNum), true);
        return;
    case AwardType::MeatNum:
        bag.AddMeat(IdleNum(targetNum), true);
        return;
    case AwardType::Diamond:
        if (ReadInt(awardType, targetNum, n)) bag.AddItem(412, n, true);
        return;
    default:
        break;
    }
    // Every use of world below relies on this test. The award is logged and dropped here, not kept
    // for later.
    if (!world) {
        engine::Log::Error("award " + std::string(EnumName(awardType)) + ": no current world");
        return;
    }
    switch (awardType) {
    case AwardType::AntWorkMoveRate:
    case AwardType::AntWorkDigRate:
    case AwardType::AntWorkCollectRate: {
        if (!ReadDec(awardType, targetNum, f)) return;
        auto& work = world->saveWorkAntData;
        // A reference, so the addition below lands in the save record itself; a plain float would
        // change only a local copy. The last arm stands for AntWorkCollectRate, the one kind left
        // of the three.
        float& rate = awardType == AwardType::AntWorkMoveRate  ? work.antWorkMoveSpeedRate
                      : awardType == AwardType::AntWorkDigRate ? work.antWorkDigSpeedRate
                                                               : work.antWorkCollectSpeedRate;
        rate += f;
        // Fired after the addition, so a listener that reads the rates finds the new value.
        FireEvent<AntWorkUpdateDataEventArgs>(this);
        return;
    }
    case AwardType::AntSoldierMoveRate:
        if (ReadDec(awardType, targetNum, f)) SavePlayerMgr::Instance().AddSoldierMoveRate(f);
        return;
    case AwardType::MedicalCapacity:
        if (ReadInt(awardType, targetNum, n)) world->roomMedicalData.capacity += n;
        return;
    case AwardType::MedicalWoundedRate:
        if (ReadDec(awardType, targetNum, f)) world->roomMedicalData.woundedRate += f;
        return;
    case AwardType::MedicalCureRate: {
        if (!ReadDec(awardType, targetNum, f)) return;
        float& rate = world->roomMedicalData.cureRate;
        rate += f;
        // The rate is held to at most 90. With 85 stored and an award of 10, the sum of 95 is
        // logged and 90 is kept.
        if (rate > 90.f) {
            engine::Log::Error("cureRate:" + std::to_string(rate) + "   targetNum:" + targetNum);
            rate = 90.f;
        }
        return;
    }
    case AwardType::AntNumLimit:
        if (!ReadInt(awardType, targetNum, n)) return;
        world->roomQueen.workAntLimit += n;
        FireEvent<AntTotalChangeEventArgs>(this, 0, 0);
        return;
    case AwardType::RemoteAntTrainNumLimit:
    case AwardType::ShortAntTrainNumLimit: {
        if (!ReadInt(awardType, targetNum, n)) return;
        auto& camp = world->roomTrainCampData;
        // Picks the record's own field by reference, so the clamped result is written back to the
        // save. The limit stays within 0 to 20: 18 plus 5 gives 23 and is stored as 20, while a
        // sum below zero is stored as 0.
        int& limit =
            awardType == AwardType::RemoteAntTrainNumLimit ? camp.remoteSoldierLimit : camp.shortSoldierLimit;
        limit = std::clamp(limit + n, 0, 20);
        return;
    }
    case AwardType::HatchRate:
        if (ReadInt(awardType, targetNum, n)) world->roomHatch.hatchSpeedRate += n;
        return;
    case AwardType::HatcheryNumLimit:
        // The nest place opens through the hatchery system, which shows its nests.
        if (ReadInt(awardType, targetNum, n)) {
            // The system is given the total number of nests, not the increase: two nests and an
            // award of 1 ask for 3. The size is cast to int first so that the sum is done in
            // signed numbers.
            const int count = int(world->roomHatch.nestLst.size()) + n;
            if (RoomHatchSystem* hatch = RoomHatchSystem::Existing())
                hatch->DisplayHatchedEggs(count);
            else
                engine::Log::Warn("award HatcheryNumLimit: no hatchery in this scene; nest " +
                                  std::to_string(count) + " stays closed");
        }
        return;
    // The stores' shown stock is redrawn for the new capacity.
    case AwardType::PlantStoreCapacity:
        // The capacity is added whether or not the store exists in the scene; only the redraw
        // depends on it. The meat store works the same way.
        SaveRoomPlantStoreMgr::Instance().AddCapacity(IdleNum(targetNum));
        if (RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing()) store->RefreshShowFood();
        return;
    case AwardType::MeatStoreCapacity:
        SaveRoomMeatStoreMgr::Instance().AddCapacity(IdleNum(targetNum));
        if (RoomMeatStoreSystem* store = RoomMeatStoreSystem::Existing()) store->RefreshShowFood();
        return;
    // The test for "|" comes first, so such a text never reaches ReadInt and logs no error.
    // Whatever the text was, the refresh below still runs. The addition has to come before it, as
    // the stats are computed from the stored value. Without a soldier system, the event is fired
    // from here instead.
    case AwardType::FightingCapacity:
        // A text holding "|" only asks for the soldier stats to be recomputed.
        if (targetNum.find('|') == std::string::npos && ReadInt(awardType, targetNum, n))
            world->roomHall.CEAddition += n;
        // The soldier stats take the new addition and announce the new combat power.
        if (RoomSoldierSystem* soldiers = RoomSoldierSystem::Existing())
            soldiers->RefreshData();
        else
            FireEvent<CEChangeEventArgs>(this);
        return;
    case AwardType::HoneydewNum:
        if (ReadInt(awardType, targetNum, n)) world->roomHall.hondewNum += n;
        return;
    case AwardType::Offline:
        if (!ReadInt(awardType, targetNum, n)) return;
        // Added before the event goes out, so a listener reading the total gets the new one.
        world->roomHall.offlineWorkTimeAdd += n;
        FireEventNow<OfflineNumChangeEventArgs>(this);
        return;
    case AwardType::FreeEggTime: {
        if (!ReadInt(awardType, targetNum, n)) return;
        auto player = SavePlayerMgr::Instance().SaveData();
        // The world's wait times and the player's finish times are lowered by the same amount,
        // which keeps the two in step for all three places. An award of 600 turns a wait of 3600
        // into 3000 and moves the matching finish time 600 earlier. Without player data, only the
        // world's side changes.
        for (int i = 0; i < 3; ++i) {
            world->roomSpecialHatchData.waitTime[i] -= n;
            if (player) player->hatchInfo.finishTime[i] -= n;
        }
        return;
    }
    case AwardType::Honey:
        if (ReadInt(awardType, targetNum, n)) SavePlayerMgr::Instance().AddHoneydew(n);
        return;
    case AwardType::PlantPowerUp:
        world->roomHall.plantPowerUp = world->roomHall.plantPowerUp + IdleNum(targetNum);
        return;
    case AwardType::MeatPowerUp:
        world->roomHall.meatPowerUp = world->roomHall.meatPowerUp + IdleNum(targetNum);
        return;
    case AwardType::FoodPowerUp:
        if (ReadDec(awardType, targetNum, f)) world->roomHall.foodPowerUp += f;
        return;
    // CarryCapacity also ends here: GetAwardNextLevel can work out its amount, but PutAward
    // changes nothing for it and logs nothing.
    default:
        // Unlocks, bag items and the rest are applied by their own owners.
        return;
    }
}

namespace {
// 10 x level first, then the factor: whole factors stay whole, the work-ant room's float
// factor multiplies as a float.
IdleNum TenTimes(int level) {
    // The product is formed as an int before it becomes an IdleNum, so ten times the level has to
    // fit in an int.
    return IdleNum(10 * level, 0, 0, 0);
}
} // namespace

// At level 7 with a factor of 1.5 this gives 70 x 1.5 = 105. Without a current world it returns a
// default IdleNum and logs nothing, as do the three getters below.
IdleNum AwardMgr::GetLoadCapacityByLevel(int level) const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? TenTimes(level) * world->roomAntWorkData.doubleNum : IdleNum();
}

IdleNum AwardMgr::GetPlantStoreCapacityByLevel(int level) const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? TenTimes(level) * world->saveRoomPlantStoreData.doubleNum : IdleNum();
}

IdleNum AwardMgr::GetMeatStoreCapacityByLevel(int level) const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? TenTimes(level) * world->saveRoomMeatStoreData.doubleNum : IdleNum();
}

// Only computes the figure; PutAward adds the amount in its own text and does not call this.
IdleNum AwardMgr::GetFightingCapacityByLevel(int level) const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? TenTimes(level) * world->roomSoldierData.doubleNum : IdleNum();
}

// The level is used as given, with no one added, so pass the level whose amount is wanted: 8 for a
// room about to go from 7 to 8.
IdleNum AwardMgr::GetAwardNextLevel(AwardType awardType, int level) const {
    switch (awardType) {
    case AwardType::CarryCapacity:
        return GetLoadCapacityByLevel(level);
    case AwardType::PlantStoreCapacity:
        return GetPlantStoreCapacityByLevel(level);
    case AwardType::MeatStoreCapacity:
        return GetMeatStoreCapacityByLevel(level);
    case AwardType::FightingCapacity:
        return GetFightingCapacityByLevel(level);
    default:
        return IdleNum();
    }
}

} // namespace Moru
