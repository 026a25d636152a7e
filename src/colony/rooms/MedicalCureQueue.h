#pragma once
#include <utility>
#include <memory>
#include <vector>

#include "save/records/SaveFightData.h"
#include "save/records/SaveRoomData.h"

namespace Moru {

class SaveRoomQueenData;

// The medical room's beds and waiting line, on the wall clock.
//
// Every wounded soldier of both wounded lists holds a queue position (cureIndex) from 1
// to cureNum without gaps. Positions 1..inCureNum lie on beds (bed n is position n), the
// rest wait in order. A waiting position p has the lane ((p - 1) mod beds) + 1 and the
// turn (p - 1) div beds; it follows, for turns 0 and 1, the soldier in care with the
// lane-th smallest finish time, and further back the soldier one turn ahead in its lane:
// its predicted finish is that one's finish plus its own cure time.
//
// What the room shows (bars and effects over the beds, the bodies in the line, the full
// tip) and how a soldier is healed are left to the room through the virtual hooks.
class MedicalCureQueue {
public:
    using Soldier = std::shared_ptr<SaveSoldierAntDataBase>;

    int inCureNum = 0;
    bool isInit = false;
    bool isRefreshUI = false;
    double timeNow = 0;
    std::vector<double> remainTime; // per occupied bed, bed order
    std::vector<double> needTime;
    std::vector<double> finishTime;
    std::vector<double> queueTime; // finish times of the soldiers in care, ascending; only while some wait

    virtual ~MedicalCureQueue() = default;

    // Binds the records the queue works on (the room's and the player's soldiers).
    void BindQueue(SaveRoomMedicalData* room, SaveSoldierAntData* soldiers);

    // Seconds a cure takes: 360 less the cure rate's percent.
    float GetCureTime() const;
    // The first pass after loading: cures that ended meanwhile are healed, the rest are
    // renumbered from 1 in the order of their saved positions, beds first.
    void InitCureAnt();
    // Every frame once the first pass ran: ends the cures whose time is up.
    void UpdateCures();
    // A soldier was wounded with cure time t: a free bed, or the end of the line.
    void ProduceInjuredAnt(const Soldier& soldier, double t);
    // Ends the cure on bed 1 at once; the first waiting soldier takes the bed.
    void SpeedUpCureOne();
    // Heals every wounded soldier at once.
    void OneClickCureAll();
    // Bed `count` is open: the first waiting soldier moves onto it.
    void OpenBeds(int count);

    int GetQueueId(int cureIndex) const;  // lane, from 1
    int GetSerialId(int cureIndex) const; // turn, from 0
    int GetCureIndex(int lane, int turn) const;
    int GetMinIdleCureIndex() const;
    int GetMinWaitCureIndex() const;
    // The soldier at a queue position, or null.
    Soldier SoldierAt(int cureIndex) const;
    // Every wounded soldier: melee first, then ranged.
    std::vector<Soldier> Wounded() const;

    // While the room has one bed: whether enough soldiers lie dead that the player should
    // be told to hatch more (a reminder, not a rule).
    static bool DeadSoldierReminderDue(const SaveRoomQueenData& queen, const SaveSoldierAntData& soldiers);
    // The dead ranged and melee soldiers that free places could take back: each kind's
    // limit less its healthy and wounded, between 0 and its dead.
    static std::pair<int, int> RevivablePlaces(const SaveRoomQueenData& queen,
                                               const SaveSoldierAntData& soldiers);

protected:
    // Heals the soldier through the soldier service (back to the healthy list).
    virtual void HealSoldier(const Soldier& soldier) = 0;
    // Progress bar and bed effect of a soldier lying on bed `bed`.
    virtual void OpenCureBed(const Soldier& soldier, int bed) = 0;
    // The bar and effect of a soldier whose cure ended.
    virtual void CloseCureBed(const Soldier& soldier) = 0;
    // Every bar and effect at once (heal all).
    virtual void CloseAllCureBeds() = 0;
    // The body of a soldier at queue position p: hidden on a bed, else laid in the line.
    virtual void PlaceBody(const Soldier& soldier, int p) = 0;
    // Every body to where its position says.
    virtual void RefreshBodies() = 0;
    // The full marker: every open bed is taken.
    virtual void FullTips(bool display) = 0;

    SaveRoomMedicalData* m_Room = nullptr;
    SaveSoldierAntData* m_Soldiers = nullptr;

private:
    void RemoveInjuredAnt(int bed);
    void CureFinish(const Soldier& soldier);
    void CureNewAnts();
    void RefreshFrontCureNumber(int above);
    void RefreshCureQueue();
    void RefreshQueueFnishTime();
    double PredecessorFinish(int cureIndex) const;
    void ShowFullTips() { FullTips(inCureNum >= Beds()); }
    int Beds() const { return m_Room ? m_Room->count : 1; }
};

} // namespace Moru
