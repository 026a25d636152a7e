/*
 * Passes requests about a room to the system that runs it, and logs a warning for work that no
 * system here takes on. Systems are reached through Existing and tested for null, so a call can
 * come while a room's system is absent. Some calls have no system behind them and only log.
 */
#include "colony_ui/RoomCalls.h"

#include "colony/HoneydewSystem.h"
#include "colony/MiningSystems.h"
#include "colony/RoomMedicalSystem.h"
#include "colony/RoomSoldierSystem.h"
#include "colony/RoomTrainCampSystem.h"
#include "colony/SundriesEntity.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Moru::RoomCalls {

namespace {
void Waits(RoomType room, const char* what) {
    engine::Log::Warn(std::string(EnumName(room)) + ": " + what + " waits for the room's system");
}
} // namespace

engine::GameObject* CleanSunPoint(RoomType room) {
    SundriesEntity* clutter = nullptr;
    switch (room) {
    case RoomType::Medical:
        if (auto* s = RoomMedicalSystem::Existing()) clutter = s->GetCleanSun();
        break;
    case RoomType::SoldierAnt:
        if (auto* s = RoomSoldierSystem::Existing()) clutter = s->GetCleanSunEnt();
        break;
    case RoomType::TrainCamp:
        if (auto* s = RoomTrainCampSystem::Existing()) clutter = s->GetCleanSunEt();
        break;
    // An unhandled room is logged, while a handled room whose system or clutter is absent gives
    // null without a word; callers have to expect null from both.
    default: Waits(room, "the clean-sun clutter"); return nullptr;
    }
    return clutter ? clutter->gameObject() : nullptr;
}

void RoomLevelWork(RoomType room, int level, const std::string& decorateName, const std::string& unlockCount) {
    int count = 0;
    // Text that is empty or not a number leaves counted false, so the Medical and TrainCamp cases
    // do nothing rather than act on a count of zero.
    const bool counted = !unlockCount.empty() && TryParseInt(unlockCount, count);
    switch (room) {
    case RoomType::Medical:
        if (counted)
            if (auto* s = RoomMedicalSystem::Existing()) s->ShowRoomMedicalItems(count);
        return;
    case RoomType::TrainCamp:
        if (counted)
            if (auto* s = RoomTrainCampSystem::Existing()) s->HideSundrise(count);
        return;
    default: break;
    }
    // A level with neither decoration nor count has nothing to wait for and stays quiet, except in
    // SpecialHatch, which is logged even then.
    if (decorateName.empty() && unlockCount.empty() && room != RoomType::SpecialHatch) return;
    // The level is logged one higher than passed, so 2 reads as "level 3". The temporary string
    // lives until Waits returns, which makes its c_str valid for the call.
    Waits(room, ("the decorations of level " + std::to_string(level + 1)).c_str());
}

void RefreshSoldierData() {
    if (auto* s = RoomSoldierSystem::Existing()) s->RefreshData();
    else Waits(RoomType::SoldierAnt, "the soldier stats");
}

// Unlike RoomLevelWork, this logs the level exactly as given.
void DisplayWorkAntItem(int level) {
    Waits(RoomType::WorkAnt, ("the decorations of level " + std::to_string(level)).c_str());
}

void OpenFirstRooms() { Waits(RoomType::Hall, "the first rooms' models"); }

void HideStoreSundries(RoomType room, const std::string& unlockCount) {
    Waits(room, ("clearing clutter pile " + unlockCount).c_str());
}

void MeatAntsBackToWork() { Waits(RoomType::MeatStore, "sending idle meat ants back to work"); }

void PrepareDig(RoomType room, SaveRoomBaseData*) { Waits(room, "preparing the soil"); }

void StartDig(RoomType room, int position) {
    // MineRoomOf gives null for a room with no mine to dig, and the request is then only logged
    // with its position.
    if (IRoom* mine = MineRoomOf(room)) {
        mine->StartDig(position);
        return;
    }
    Waits(room, ("digging position " + std::to_string(position)).c_str());
}

void ProduceHoneydew(RoomType room) {
    if (HoneydewSystem* drops = HoneydewSystem::Existing())
        drops->ProduceHoneydew(false, room);
    else
        Waits(room, "placing honeydew drops");
}

void QueenCanTips() { Waits(RoomType::Queen, "the lay-egg hint"); }

} // namespace Moru::RoomCalls
