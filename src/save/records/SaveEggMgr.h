#pragma once
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

// The eggs of the current world and the free places the queen room's limits leave.
// Counts of eggs include every state; soldier counts include the wounded.
class SaveEggMgr : public Singleton<SaveEggMgr> {
public:
    static constexpr int MaxWaitingCarry = 10; // soldier eggs that may wait for a carrier

    std::vector<std::shared_ptr<SaveEggInfo>>& AllEggLst() { return m_World->allEggLst; }
    SaveRoomQueenData& RoomQueen() { return m_World->roomQueen; }

    // A new ordered egg with a new id, at the end of the list; announced (queued).
    std::shared_ptr<SaveEggInfo> CreateEgg(AntType antType);
    void RemoveEgg(int id);
    std::shared_ptr<SaveEggInfo> GetEggById(int id) const;
    std::vector<std::shared_ptr<SaveEggInfo>> GetEggByType(AntType antType) const;
    std::vector<std::shared_ptr<SaveEggInfo>> GetEggByEggState(EggState state) const;
    std::vector<std::shared_ptr<SaveEggInfo>> GetWorkEggByState(EggState state) const;
    std::shared_ptr<SaveEggInfo> GetLayingEgg() const;
    // An egg waits to be laid and fewer than 10 soldier eggs wait for a carrier.
    bool CanLayEgg() const;

    int CanLayEggWorkAntNum();
    int CanLayEggRemoteSoldierNum() const;
    int CanLayEggShortSoldierNum() const;
    int CanLayEggTotalNum();
    int GetTotalWorkAntAndEgg() const;
    int GetTotalRemoteAndEgg() const;
    int GetTotalShortAndEgg() const;
    int GetMaxAntNum() const;

    // The cloud write of the whole egg list as one array.
    void SendSaveToServer();
    void Init();

private:
    friend class Singleton<SaveEggMgr>;
    SaveEggMgr();
    int EggCount(AntType antType) const;

    std::shared_ptr<SaveWorldData> m_World;
    EventSubscription m_OnReborn;
};

} // namespace Moru
