/*
 * Passes requests about a room on to the scene system that runs it, so that the callers need not
 * know the system classes. Each function picks the system by room type, looks it up at the moment
 * of the call and keeps no state between calls. A missing system never stops the caller: most
 * requests then end in a warning, a few in silence, and the work is not done later. The upgrade
 * code calls in here for decorations and clutter, the map overlay for opening the first three
 * rooms, and digging goes through the common room interface.
 */
#include "colony/ui/RoomCalls.h"

#include "colony/dig/DigSystem.h"
#include "colony/honeydew/HoneydewSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/mines/MiningSystems.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/RoomTrainCampSystem.h"
#include "colony/rooms/SundriesEntity.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"

namespace Moru::RoomCalls {

namespace {
// Only writes the warning. Nothing is queued, so a request that ends here is not repeated when the
// system appears; whoever needs it must call again.
void Waits(RoomType room, const char* what) {
    engine::Log::Warn(std::string(EnumName(room)) + ": " + what + " waits for the room's system");
}

// Runs fn on the scene's system S; without it the call is logged and changes nothing.
template <class S, class F> void With(RoomType room, const std::string& what, F&& fn) {
    // The function runs before With returns, which is why callers may capture their own parameters
    // by reference.
    if (S* system = S::Existing())
        fn(*system);
    else
        Waits(room, what.c_str());
}

// The diggable room's own system, or none.
IRoom* RoomSystemOf(RoomType room) {
    // Every type without a case of its own, not just the mines, is handed to MineRoomOf. StartDig
    // and RoomDigFinish take null to mean that the system is missing.
    switch (room) {
    case RoomType::Medical:
        return RoomMedicalSystem::Existing();
    case RoomType::TrainCamp:
        return RoomTrainCampSystem::Existing();
    case RoomType::SoldierAnt:
        return RoomSoldierSystem::Existing();
    case RoomType::WorkAnt:
        return RoomAntWorkSystem::Existing();
    case RoomType::VariationCenter:
        return RoomVariationCentreSystem::Existing();
    case RoomType::SpecialHatch:
        return RoomSpecialAntHatchSystem::Existing();
    case RoomType::AntSoul:
        return RoomAntSoulSystem::Existing();
    case RoomType::PlantStore:
        return RoomPlantStoreSystem::Existing();
    case RoomType::MeatStore:
        return RoomMeatStoreSystem::Existing();
    default:
        return MineRoomOf(room);
    }
}

// The spider web that stood in for a first room's model goes.
void HideWeb(int serialId) {
    // A serial id of 0 stands for no web. A web still loading has to be hidden as well, or it
    // would turn up later in front of the finished model; an id that is neither shown nor loading
    // is left alone.
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || serialId == 0) return;
    if (entities->HasEntity(serialId) || entities->IsLoading(serialId)) entities->HideEntity(serialId);
}
} // namespace

// Finds the object at which the clean-sun effect is placed. Null is an ordinary answer: the room's
// system may be missing or its clutter already gone, and neither is logged here. The caller does
// not own the object and should use it at once rather than keep it.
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
    case RoomType::Hatch:
        // The hatchery system has no getter for this; its clutter ref is read directly and may be
        // empty.
        if (auto* s = RoomHatchSystem::Existing()) clutter = s->sundries.Get();
        break;
    case RoomType::PlantStore:
        if (auto* s = RoomPlantStoreSystem::Existing()) clutter = s->GetCleanSun();
        break;
    case RoomType::MeatStore:
        if (auto* s = RoomMeatStoreSystem::Existing()) clutter = s->GetCleanSunEnt();
        break;
    case RoomType::Mine1_Fire:
    case RoomType::Mine2_Ice:
    case RoomType::Mine3_Poison:
    case RoomType::Mine4_Electric:
    case RoomType::Mine5_Physical:
        // The mines have no clutter: their upgrade only shows the marker's time.
        return nullptr;
    default:
        engine::Log::Warn(std::string(EnumName(room)) + ": the room has no clutter for the clean-sun effect");
        return nullptr;
    }
    return clutter ? clutter->gameObject() : nullptr;
}

// Shows what a level brings to the room. The level passed in is the one being left, as LevelStep
// calls this before it raises the record.
void RoomLevelWork(RoomType room, int level, const std::string& decorateName,
                   const std::string& unlockCount) {
    int count = 0;
    // Stays false for an empty or non-numeric text, so a count of 0 from a failed parse is not
    // mistaken for a real 0.
    const bool counted = !unlockCount.empty() && TryParseInt(unlockCount, count);
    switch (room) {
    // An empty decoration name is normal for a level that adds nothing, and then the system is not
    // even looked up, which avoids a pointless warning.
    case RoomType::Hall:
        if (!decorateName.empty())
            With<RoomHallSystem>(room, "the hall's decorations",
                                 [&](RoomHallSystem& s) { s.DisplayHallItem(decorateName); });
        return;
    case RoomType::Queen:
        if (!decorateName.empty())
            With<RoomQueenSystem>(room, "the queen room's decorations",
                                  [&](RoomQueenSystem& s) { s.DisplayQueenItem(decorateName); });
        return;
    case RoomType::Hatch:
        // Any station count of a hatchery row clears the upper floor.
        if (!unlockCount.empty())
            With<RoomHatchSystem>(room, "clearing the upper floor",
                                  [](RoomHatchSystem& s) { s.CleanSundries(); });
        return;
    case RoomType::Medical:
        // Here the number itself matters, unlike in the hatchery. Without the medical system the
        // call is dropped without a warning, and the training camp below behaves the same way.
        if (counted)
            if (auto* s = RoomMedicalSystem::Existing()) s->ShowRoomMedicalItems(count);
        return;
    case RoomType::TrainCamp:
        if (counted)
            if (auto* s = RoomTrainCampSystem::Existing()) s->HideSundrise(count);
        return;
    // Works from the level alone, so it runs on every level step, even when both texts are empty.
    case RoomType::SpecialHatch:
        With<RoomSpecialAntHatchSystem>(room, "the decorations of level " + std::to_string(level),
                                        [&](RoomSpecialAntHatchSystem& s) { s.DisplayItem(level); });
        return;
    default:
        break;
    }
    // Reached only by rooms without a case above. They have nothing to apply it with, so a row
    // that does name something is logged, under the level being reached: a call with level 4
    // reports level 5.
    if (decorateName.empty() && unlockCount.empty()) return;
    Waits(room, ("the decorations of level " + std::to_string(level + 1)).c_str());
}

// LevelStep calls this after raising the soldier room's level, so that the refreshed stats are
// taken from the new one.
void RefreshSoldierData() {
    With<RoomSoldierSystem>(RoomType::SoldierAnt, "the soldier stats",
                            [](RoomSoldierSystem& s) { s.RefreshData(); });
}

// Takes the level being reached, L + 1 in LevelStep, whereas RoomLevelWork takes the level being
// left.
void DisplayWorkAntItem(int level) {
    With<RoomAntWorkSystem>(RoomType::WorkAnt, "the decorations of level " + std::to_string(level),
                            [level](RoomAntWorkSystem& s) { s.DisplayItem(level); });
}

// The three rooms are handled one by one, so a missing system costs only its own room. In each the
// model is requested before the web is hidden, and the web's id is read from that room's own
// system.
void OpenFirstRooms() {
    With<RoomHallSystem>(RoomType::Hall, "the hall's model", [](RoomHallSystem& s) {
        s.GenerateItem();
        HideWeb(s.spiderWebId);
    });
    With<RoomQueenSystem>(RoomType::Queen, "the queen room's model", [](RoomQueenSystem& s) {
        s.GenerateItem();
        HideWeb(s.spiderWebId);
    });
    With<RoomHatchSystem>(RoomType::Hatch, "the hatchery's model", [](RoomHatchSystem& s) {
        s.GenerateItem();
        HideWeb(s.spiderWebId);
    });
}

// Clears one clutter pile of a store. The pile's number comes as text from the level row; if it
// cannot be read, the call stops before either store is touched, so that no wrong pile is cleared.
void HideStoreSundries(RoomType room, const std::string& unlockCount) {
    int count = 0;
    if (!TryParseInt(unlockCount, count)) {
        engine::Log::Warn(std::string(EnumName(room)) + ": clutter pile '" + unlockCount +
                          "' is not a number");
        return;
    }
    // Built before the branches because all three of them use it in their warning.
    const std::string what = "clearing clutter pile " + unlockCount;
    if (room == RoomType::PlantStore)
        With<RoomPlantStoreSystem>(room, what, [count](RoomPlantStoreSystem& s) { s.HideSundries(count); });
    else if (room == RoomType::MeatStore)
        With<RoomMeatStoreSystem>(room, what, [count](RoomMeatStoreSystem& s) { s.HideSundries(count); });
    else
        Waits(room, what.c_str());
}

// The store room is named only for the warning; the work is done by the collecting system, not by
// the store's own.
void MeatAntsBackToWork() {
    With<MeatCollectSystem>(RoomType::MeatStore, "sending idle meat ants back to work",
                            [](MeatCollectSystem& s) { s.AssiginWork(); });
}

void PlantAntsBackToWork() {
    With<PlantsCollectSystem>(RoomType::PlantStore, "sending idle plant ants back to work",
                              [](PlantsCollectSystem& s) { s.AssiginWork(); });
}

// A room without a record is skipped quietly, before the dig system is looked up, since UnlockRoom
// takes the record by reference and needs a real one.
void PrepareDig(RoomType room, SaveRoomBaseData* record) {
    if (!record) return;
    With<DigSystem>(room, "preparing the soil", [record](DigSystem& s) { s.UnlockRoom(*record); });
}

// Goes through the common IRoom interface, so a newly diggable room needs only a case in
// RoomSystemOf and no change here.
void StartDig(RoomType room, int position) {
    if (IRoom* system = RoomSystemOf(room))
        system->StartDig(position);
    else
        Waits(room, ("digging position " + std::to_string(position)).c_str());
}

void RoomDigFinish(RoomType room, int digFloor) {
    if (IRoom* system = RoomSystemOf(room))
        system->RoomDigFinish(digFloor);
    else
        Waits(room, "finishing the dig");
}

// A single honeydew system serves all rooms, so the room goes along as an argument instead of
// selecting the system.
void ProduceHoneydew(RoomType room) {
    if (HoneydewSystem* drops = HoneydewSystem::Existing())
        drops->ProduceHoneydew(false, room);
    else
        Waits(room, "placing honeydew drops");
}

// UIMapRoom::CleanEffect calls this last, when the queen room's model has been requested and its
// state is set to DigFinish.
void QueenCanTips() {
    With<RoomQueenSystem>(RoomType::Queen, "the lay-egg hint",
                          [](RoomQueenSystem& s) { s.DisplayCanTips(); });
}

} // namespace Moru::RoomCalls
