#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace engine {
class FieldReader;
}

namespace Moru {

// The forest maps' scene-side manager: the daily free sweep tickets, the end of their
// wait, and sweep-ticket items moved from the bag onto the maps.
class SaveForestMapMgr : public SingletonOfMono<SaveForestMapMgr> {
public:
    SaveForestMapMgr();

    // Hours of the day from which the free tickets can be taken again, ascending.
    std::vector<int> receiveTime{8, 12, 21};
    int64_t timeNow = 0; // last game-clock reading, seconds since 1970

    const std::shared_ptr<SaveForestMapData>& MapData() const { return mapData; }

    void Init() {}
    // Items 405, 406 and 407 are the tickets of maps 1, 2 and 3: they go onto the map's
    // record when it has one; false (nothing added) otherwise.
    bool GetSweepTicket(int itemId, int num);
    // Takes a map's five free tickets and schedules the next ones for the next receive
    // hour, tomorrow's first when today's are past.
    void ReceiveTicket(SaveForestAntMapInfo& info);

    void ReadFields(const engine::FieldReader& fields) override;
    void OnUpdate() override;

private:
    std::shared_ptr<SavePlayerData> m_Root;
    std::shared_ptr<SaveForestMapData> mapData;
};

} // namespace Moru
