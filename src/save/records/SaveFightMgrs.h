#pragma once
#include <memory>

#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveRoomData.h"

namespace Moru {

// The fight container: soldiers and nest monsters.
class SaveFightMgr : public Singleton<SaveFightMgr> {
public:
    const std::shared_ptr<SaveFightData>& SaveData() const { return saveData; }
    void SendSaveToServer();

private:
    friend class Singleton<SaveFightMgr>;
    SaveFightMgr();

    std::shared_ptr<SaveFightData> saveData;
};

// The soul slots of the current world's ant-soul room: a dead soldier waits in a slot
// until it turns into souls or is revived. Takes the new world's room on a rebirth.
class SaveAntSoulMgr : public Singleton<SaveAntSoulMgr> {
public:
    const std::shared_ptr<SaveRoomAntSoulData>& SoulData() const { return soulData; }

    void Init() {}
    // A dying soldier takes a slot when the room has been dug and a slot is free.
    void SetSoldierSoul(const std::shared_ptr<SaveSoldierAntDataBase>& soldier);
    // The waiting soldier becomes its souls (stars + 1).
    void AntSoulTransformation(SaveAntSoulInfo& info);
    // Shows the waiting soldier again at the ant-soul point and walks it to the soldiers'
    // area. The slot stays as it is; the caller pays and counts the revive. False (and
    // nothing shown) when the slot holds no soldier or no soldier system runs.
    bool ReviveSoldierAnt(const SaveAntSoulInfo& info);

private:
    friend class Singleton<SaveAntSoulMgr>;
    SaveAntSoulMgr();
    void TakeWorld();

    std::shared_ptr<SaveRoomAntSoulData> soulData;
    EventSubscription m_OnReborn;
};

} // namespace Moru
