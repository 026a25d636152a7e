/*
 * Marks on the nest map the room that can be dug next. OnStart shows the mark unless
 * roomHall.firstRoomLock is set or a room of the dig table is being dug; other systems reach
 * DisPlayDisIcon and RoomDigFinish through the IMapRoomDig port. Each redraw clears the dig
 * buttons, takes the first offered position not yet dug, finds its room in the dig table and turns
 * on that room's marker.
 */
#include "colony/ui/UIMapRoomDig.h"

#include <algorithm>

#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/UIRoom.h"
#include "core/IdleNum.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldData.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
framework::DataTable<Rows::DRDigSequence>* DigTable() {
    auto* tables = framework::Svc<framework::DataTableService>();
    return tables ? tables->GetDataTable<Rows::DRDigSequence>() : nullptr;
}
bool DugAlready(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
} // namespace

// Offers are tried in list order: with 3, 5 and 8 offered and 3 dug, the result is 5. Zero means
// nothing is left, so callers must not look it up as a position.
int UIMapRoomDig::NextDigPosition(const SaveWorldData& world) {
    for (int pos : world.digData.canDigPosLst)
        if (!DugAlready(world.digData.areadyDigPosLst, pos)) return pos;
    return 0;
}

void UIMapRoomDig::OnCreate() {
    ClaimInstance();
    Port<IMapRoomDig>::Install(*this);
}

void UIMapRoomDig::OnDestroyed() {
    Port<IMapRoomDig>::Remove(this);
    ReleaseInstance();
}

void UIMapRoomDig::OnStart() {
    saveData = SavePlayerMgr::Instance().GetCurWorldData();
    if (!saveData || saveData->roomHall.firstRoomLock) return;
    // One room is dug at a time.
    if (auto* table = DigTable())
        for (const Rows::DRDigSequence* row : table->AllRows())
            if (SaveRoomBaseData* room = MapRoomRecords::Room(row->RoomType());
                room && room->roomState == RoomState::Digging)
                return;
    DisPlayDisIcon();
}

void UIMapRoomDig::DisPlayDisIcon() {
    UIMapRoom* map = UIMapRoom::Existing();
    if (!map) return;
    // Clearing comes before every early return below, so a mark from an earlier position goes away
    // even when nothing is left to dig.
    SetDigButton();
    // The port is installed in OnCreate, so a call can arrive before OnStart has fetched the
    // world.
    if (!saveData) saveData = SavePlayerMgr::Instance().GetCurWorldData();
    if (!saveData) return;
    const int pos = NextDigPosition(*saveData);
    auto* table = DigTable();
    const Rows::DRDigSequence* row = table && pos != 0 ? table->GetDataRow(pos) : nullptr;
    if (!row) return;
    if (UIRoom* marker = map->FirstMarker(row->RoomType())) marker->DisplayOtherButton(true);
    if (SaveBagMgr::Instance().GetPlant() >= IdleNum(row->ConditionNum01()))
        FireEventNow<GameTipsEventArgs>(this, GameTipsType::DigBuild, false);
}

void UIMapRoomDig::SetDigButton() {
    UIMapRoom* map = UIMapRoom::Existing();
    if (!map) return;
    for (UIRoom* marker : map->roomLst())
        if (marker->roomType != RoomType::Hall && marker->roomType != RoomType::Queen &&
            marker->roomType != RoomType::Hatch)
            marker->DisplayOtherButton(false);
}

void UIMapRoomDig::RoomDigFinish(RoomType room) {
    UIMapRoom* map = UIMapRoom::Existing();
    if (UIRoom* marker = map ? map->FirstMarker(room) : nullptr) marker->DisplayButton(true);
}

} // namespace Moru
