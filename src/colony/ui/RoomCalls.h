#pragma once
#include <string>

#include "core/GameEnums.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveRoomBaseData;

// What the overlay and its forms ask of the room systems, in one place: each call goes
// to the system of its room. A room whose system is not in the scene logs the call and
// changes nothing.
namespace RoomCalls {
// The clutter the clean-sun effect plays over during an upgrade; none without one.
engine::GameObject* CleanSunPoint(RoomType room);
// The room's own part of a level step from level L (decorations, clutter cleared).
void RoomLevelWork(RoomType room, int level, const std::string& decorateName, const std::string& unlockCount);
void RefreshSoldierData();
void DisplayWorkAntItem(int level);
// The first three rooms show their models and their spider webs go.
void OpenFirstRooms();
// A store clears a pile of clutter after a level with an unlock count.
void HideStoreSundries(RoomType room, const std::string& unlockCount);
// Idle meat ants go back to work.
void MeatAntsBackToWork();
// Idle plant ants go back to work.
void PlantAntsBackToWork();
// The digging service prepares a paid room's soil; the room's system starts digging at
// the position; a room kind dug for the first time gets its honeydew drops.
void PrepareDig(RoomType room, SaveRoomBaseData* record);
void StartDig(RoomType room, int position);
void ProduceHoneydew(RoomType room);
// The room's own system finishes its dig as if its soil were gone (a developer's shortcut).
void RoomDigFinish(RoomType room, int digFloor);
// The queen room re-evaluates its hint that eggs can be laid.
void QueenCanTips();
} // namespace RoomCalls

} // namespace Moru
