/*
 * Runs the wait between free sweep tickets on the forest records of the player's save.
 * ReceiveTicket grants the tickets and stamps the map with its next receive hour; OnUpdate lifts
 * the wait when the game clock reaches that stamp. The ticket count itself is left to
 * RosterQueries.
 */
#include "save/records/SaveForestMapMgr.h"

#include <algorithm>

#include "core/DateTimeTool.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RosterQueries.h"

namespace Moru {
namespace {
constexpr int FirstTicketItem = 405; // map 1; maps 2 and 3 follow
constexpr int FreeTickets = 5;
} // namespace

SaveForestMapMgr::SaveForestMapMgr() {
    m_Root = SavePlayerMgr::Instance().SaveData();
    // Points at a member but shares ownership of the whole save, so the record lives as long as
    // this pointer does.
    mapData = std::shared_ptr<SaveForestMapData>(m_Root, &m_Root->forestMapData);
}

void SaveForestMapMgr::ReadFields(const engine::FieldReader& fields) {
    if (!fields.Has("receiveTime")) return;
    std::vector<int> hours;
    for (float h : fields.Floats("receiveTime"))
        hours.push_back(int(h));
    if (hours.empty() || !std::is_sorted(hours.begin(), hours.end())) {
        engine::Log::Error("SaveForestMapMgr: receiveTime must list ascending hours; keeping the defaults");
        return;
    }
    receiveTime = std::move(hours);
}

void SaveForestMapMgr::OnUpdate() {
    if (mapData->forestInfoList.empty()) return;
    timeNow = DateTimeTool::GetNowTimeStamp();
    for (auto& map : mapData->forestInfoList)
        if (map && map->isCD && map->nextFinishTime <= timeNow) map->isCD = false;
}

bool SaveForestMapMgr::GetSweepTicket(int itemId, int num) {
    return RosterQueries::GetSweepTicket(*m_Root, itemId, num);
}

void SaveForestMapMgr::ReceiveTicket(SaveForestAntMapInfo& info) {
    const int item =
        (info.mapId == 2 || info.mapId == 3) ? FirstTicketItem + info.mapId - 1 : FirstTicketItem;
    GetSweepTicket(item, FreeTickets);
    info.isCD = true;
    const DateTime today = DateTime::Today();
    timeNow = DateTimeTool::GetNowTimeStamp();
    // Because the hours ascend, the number already reached is also the index of the next one. With
    // 8, 12 and 21 at 13:00 it is 2, giving 21:00 today; at 22:00 it is 3, giving 8:00 tomorrow.
    size_t passed = 0;
    for (int hour : receiveTime)
        if (timeNow >= DateTimeTool::DateTimeToTimeStamp(today.AddHours(hour))) ++passed;
    DateTime next;
    if (passed < receiveTime.size())
        next = today.AddHours(receiveTime[passed]);
    else
        next = today.AddDays(1).AddHours(receiveTime.empty() ? 0 : receiveTime.front());
    info.nextFinishTime = DateTimeTool::DateTimeToTimeStamp(next);
}

} // namespace Moru
