#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"
#include "save/records/SaveAntWorkData.h"
#include "save/records/SaveEggInfo.h"
#include "save/records/SaveFightData.h"
#include "save/records/SaveMeatCollectData.h"
#include "save/records/SaveRoomData.h"
#include "save/records/SaveTaskData.h"

namespace Moru {

// The whole state of one world's nest. Every sub-record reaches the cloud copy as an
// object of its own, so the world's own cloud object holds only its four numbers.
//
// All sub-records are in the local save. The stores, the soldier, medical, training,
// variation and ant-soul rooms, the invasion and the honeydew records hold room
// levels, bought slots, waiting souls and collecting ants, which a restart must keep;
// an older save text without them still loads, with their defaults.
class SaveWorldData : public SaveBaseArchiveData {
public:
    int Id = 0;
    int64_t LeaveWorldTime = 0;
    int enterWorldTimes = 0;
    int roomUpgradeLevel = 0;
    SaveAntWorkData saveWorkAntData;
    SaveRoomPlantStoreData saveRoomPlantStoreData;
    SaveRoomMeatStoreData saveRoomMeatStoreData;
    SavePlantCollectionData savePlantCollectionData;
    OrderedDict<RoomType, std::shared_ptr<SaveRoomMineData>> saveMineRoomDatas;
    SaveMeatCollectData saveMeatCollectionData;
    SaveFreeAntData saveFreeAntData;
    SaveRoomHallData roomHall;
    SaveRoomQueenData roomQueen;
    SaveRoomHatchData roomHatch;
    SaveRoomAntWorkData roomAntWorkData;
    SaveRoomSoldierData roomSoldierData;
    SaveRoomMedicalData roomMedicalData;
    SaveRoomVariationCentreData variationCenterData;
    SaveRoomTrainCampData roomTrainCampData;
    SaveInvadeData saveInvadeData;
    SaveHoneydewData saveHoneydewData;
    SaveRoomSpecialAntHatchData roomSpecialHatchData;
    SaveRoomAntSoulData roomAntSoulData;
    SaveDigData digData;
    std::vector<std::shared_ptr<SaveEggInfo>> allEggLst;
    // Shared: a new world takes over the previous world's dig-task record itself.
    OrderedDict<TaskType, std::shared_ptr<SaveTaskData>> taskDataDic;
    OrderedDict<GuardPosType, int> guardDataDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("LeaveWorldTime", LeaveWorldTime);
        v("enterWorldTimes", enterWorldTimes);
        v("roomUpgradeLevel", roomUpgradeLevel);
        v("saveWorkAntData", saveWorkAntData, CloudIgnore);
        v("saveRoomPlantStoreData", saveRoomPlantStoreData, CloudIgnore);
        v("saveRoomMeatStoreData", saveRoomMeatStoreData, CloudIgnore);
        v("savePlantCollectionData", savePlantCollectionData, CloudIgnore);
        v("saveMineRoomDatas", saveMineRoomDatas, CloudIgnore);
        v("saveMeatCollectionData", saveMeatCollectionData, CloudIgnore);
        v("saveFreeAntData", saveFreeAntData, CloudIgnore);
        v("roomHall", roomHall, CloudIgnore);
        v("roomQueen", roomQueen, CloudIgnore);
        v("roomHatch", roomHatch, CloudIgnore);
        v("roomAntWorkData", roomAntWorkData, CloudIgnore);
        v("roomSoldierData", roomSoldierData, CloudIgnore);
        v("roomMedicalData", roomMedicalData, CloudIgnore);
        v("variationCenterData", variationCenterData, CloudIgnore);
        v("roomTrainCampData", roomTrainCampData, CloudIgnore);
        v("saveInvadeData", saveInvadeData, CloudIgnore);
        v("saveHoneydewData", saveHoneydewData, CloudIgnore);
        v("roomSpecialHatchData", roomSpecialHatchData, CloudIgnore);
        v("roomAntSoulData", roomAntSoulData, CloudIgnore);
        v("digData", digData, CloudIgnore);
        v("allEggLst", allEggLst, CloudIgnore);
        v("taskDataDic", taskDataDic, CloudIgnore);
        v("guardDataDic", guardDataDic, CloudIgnore);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
