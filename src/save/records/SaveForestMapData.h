/*
 * Three nested archive records keep the player's forest progress: the root lists the opened maps,
 * a map lists its capture areas, and an area lists its ants. Each FieldList hands the record's own
 * members to a visitor under string keys and then passes the visitor on to SaveBaseArchiveData. A
 * member that is not named in its FieldList does not reach the visitor, so a new field needs a
 * line there as well.
 */
#pragma once
#include <memory>
#include <vector>

#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// One capture area of a forest map.
class SaveForestAntInfo : public SaveBaseArchiveData {
public:
    int mapId = 0;
    int antId = 0;
    int areaId = 0;
    bool isCD = false;
    bool isDefeat = false;
    double finishTime = 0;
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> antInfoList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("mapId", mapId);
        v("antId", antId);
        v("areaId", areaId);
        v("isCD", isCD);
        v("isDefeat", isDefeat);
        v("finishTime", finishTime);
        v("antInfoList", antInfoList);
        SaveBaseArchiveData::FieldList(v);
    }
};

// One opened forest map with its sweep tickets.
class SaveForestAntMapInfo : public SaveBaseArchiveData {
public:
    int mapId = 0;
    int ticket = 0;
    int64_t nextFinishTime = 0; // seconds since 1970-01-01 UTC
    // True while the free tickets are waiting: SaveForestMapMgr sets it together with
    // nextFinishTime and clears it once that time is reached.
    bool isCD = false;
    std::vector<std::shared_ptr<SaveForestAntInfo>> antInfoList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("mapId", mapId);
        v("ticket", ticket);
        v("nextFinishTime", nextFinishTime);
        v("isCD", isCD);
        v("antInfoList", antInfoList);
        SaveBaseArchiveData::FieldList(v);
    }
};

class SaveForestMapData : public SaveBaseArchiveData {
public:
    bool isFirstEnter = true;
    int mapId = 0;
    int sweepCount = 0;
    std::vector<std::shared_ptr<SaveForestAntMapInfo>> forestInfoList;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isFirstEnter", isFirstEnter);
        v("mapId", mapId);
        v("sweepCount", sweepCount);
        v("forestInfoList", forestInfoList);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
