#pragma once
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

// The current world's record: its rooms by RoomType, its work force and speed rates,
// and the preparation of a world each time it is entered.
class SaveWorldMgr : public Singleton<SaveWorldMgr> {
public:
    ~SaveWorldMgr() override;

    const std::shared_ptr<SaveWorldData>& SaveData() const { return m_SaveData; }
    // The current world's record.
    static SaveWorldData& CurrentWorld() { return *Instance().SaveData(); }
    // A record of the current world, kept alive with its world.
    template <class R> std::shared_ptr<R> Part(R SaveWorldData::*member) const {
        return std::shared_ptr<R>(m_SaveData, &((*m_SaveData).*member));
    }

    // The room record of a type in the current world (mines made on first request);
    // none, logged, for a type that has no room.
    SaveRoomBaseData* GetRoomUserData(RoomType roomType);
    // The mine record of a mine type, made when missing; none for other types.
    // Made on first request for a mine room type; none for any other type.
    std::shared_ptr<SaveRoomMineData> GetMineSaveByType(RoomType roomType);
    static bool IsMineRoom(RoomType roomType); // the five crystal mines, 1001 to 1005
    SaveAntWorkData& GetWorkAntData() { return m_SaveData->saveWorkAntData; }
    std::shared_ptr<SaveAntWorkData> WorkAntDataRef() const {
        return std::shared_ptr<SaveAntWorkData>(m_SaveData, &m_SaveData->saveWorkAntData);
    }

    // No bound is applied to the rates.
    void AddAntWorkMoveRate(float num) { m_SaveData->saveWorkAntData.antWorkMoveSpeedRate += num; }
    void AddAntWorkDigRate(float num) { m_SaveData->saveWorkAntData.antWorkDigSpeedRate += num; }
    void AntWorkCollectRate(float num) { m_SaveData->saveWorkAntData.antWorkCollectSpeedRate += num; }

    // The work ants of a world: the sum of its job counters (eggs not counted).
    int GetTotalWorkAntNum() const { return GetTotalWorkAntNum(*m_SaveData); }
    static int GetTotalWorkAntNum(const SaveWorldData& world);
    // Work ants, every soldier (wounded included) and the queen.
    int GetTotalAntNum() const;
    int GetCEAddition() const { return m_SaveData->roomHall.CEAddition; }

    void QuitScene();

    // Cloud writes of the world's own fields and of one room record.
    void SendWorldSaveToServer();
    void SendRoomSaveToServer(RoomType roomType);
    // The collection, key and text of one room's cloud object; false for a type
    // without a room.
    bool RoomCloudRecord(RoomType roomType, std::string& collection, std::string& key, std::string& json);

    // World entry: runs at creation and on every RebornWorldStartEventArgs.
    void Init();
    void RoomUpgradeEvent();

private:
    friend class Singleton<SaveWorldMgr>;
    SaveWorldMgr();

    std::shared_ptr<SaveWorldData> m_SaveData;
    EventSubscription m_OnRoomUpgrade;
    EventSubscription m_OnRebornStart;
};

} // namespace Moru
