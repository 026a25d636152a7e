/*
 * Keeps the wounded soldiers in one numbered line, of which the first positions lie on beds, and
 * heals each when its finish time has passed. InitCureAnt rebuilds the line from the save, and
 * UpdateCures then ends cures as the clock reaches them. Positions, cure flags and finish times
 * are stored in the soldiers themselves, while remainTime, needTime and finishTime mirror the
 * occupied beds and have to shift together with the bed numbers. BindQueue must come first, and
 * changes to the line go through the methods here so that counts, positions and mirrors stay in
 * step.
 */
#include "colony/rooms/MedicalCureQueue.h"

#include <algorithm>
#include <cmath>

#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"

namespace Moru {

namespace {

template <class T> void InsertAt(std::vector<T>& v, int index, const T& value) {
    // An index past the end appends, so inserting for a bed never reaches outside the vector.
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, value);
}

template <class T> void EraseAt(std::vector<T>& v, int index) {
    if (index >= 0 && index < int(v.size())) v.erase(v.begin() + index);
}

} // namespace

void MedicalCureQueue::BindQueue(SaveRoomMedicalData* room, SaveSoldierAntData* soldiers) {
    m_Room = room;
    m_Soldiers = soldiers;
}

float MedicalCureQueue::GetCureTime() const {
    const float rate = m_Room ? m_Room->cureRate : 0.f;
    // A rate of 25 gives 270 seconds; without a bound room the full 360 apply.
    return 360.f * (1.f - rate / 100.f);
}

std::vector<MedicalCureQueue::Soldier> MedicalCureQueue::Wounded() const {
    // A fresh list of pointers, which lets InitCureAnt heal soldiers while it loops, although
    // healing takes them out of the record's lists.
    std::vector<Soldier> out;
    if (!m_Soldiers) return out;
    for (const auto& s : m_Soldiers->shortInjuredAntLst)
        out.push_back(s);
    for (const auto& s : m_Soldiers->remoteInjuredAntLst)
        out.push_back(s);
    return out;
}

MedicalCureQueue::Soldier MedicalCureQueue::SoldierAt(int cureIndex) const {
    for (const auto& s : Wounded())
        if (s && s->cureIndex == cureIndex) return s;
    return nullptr;
}

int MedicalCureQueue::GetQueueId(int cureIndex) const {
    // With 3 beds, position 5 is lane 2 in turn 1, and GetCureIndex(2, 1) leads back to 2 + 3 = 5.
    return (cureIndex - 1) % Beds() + 1;
}
int MedicalCureQueue::GetSerialId(int cureIndex) const {
    return (cureIndex - 1) / Beds();
}
int MedicalCureQueue::GetCureIndex(int lane, int turn) const {
    return lane + turn * Beds();
}

int MedicalCureQueue::GetMinIdleCureIndex() const {
    const auto wounded = Wounded();
    for (int bed = 1; bed <= Beds(); ++bed) {
        const bool taken = std::any_of(wounded.begin(), wounded.end(), [bed](const Soldier& s) {
            return s && s->isCure && s->cureIndex == bed;
        });
        if (!taken) return bed;
    }
    engine::Log::Error("无空闲装置");
    // Zero is not a valid bed, as beds count from 1. Callers here check for a free bed beforehand.
    return 0;
}

int MedicalCureQueue::GetMinWaitCureIndex() const {
    int best = 0;
    auto firstWaiting = [&best](const auto& list) {
        for (const auto& s : list)
            if (s && !s->isCure) {
                if (best == 0 || s->cureIndex < best) best = s->cureIndex;
                // Leaves only this list. The first waiting soldier found stands for the whole
                // list, which relies on each list holding its waiting soldiers in line order.
                return;
            }
    };
    if (m_Soldiers) {
        firstWaiting(m_Soldiers->shortInjuredAntLst);
        firstWaiting(m_Soldiers->remoteInjuredAntLst);
    }
    if (best == 0) engine::Log::Error("无等待中的蚂蚁");
    return best;
}

void MedicalCureQueue::InitCureAnt() {
    if (!m_Room || !m_Soldiers) return;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    // Waiting soldiers are included: their finish time is a prediction that already covers the
    // wait, so they too can have recovered while the game was closed.
    for (const auto& s : Wounded())
        if (s && s->finishTime <= timeNow) HealSoldier(s);

    inCureNum = 0;
    auto& melee = m_Soldiers->shortInjuredAntLst;
    auto& ranged = m_Soldiers->remoteInjuredAntLst;
    // Counted after the healing above, so that only those still wounded are numbered.
    m_Room->cureNum = int(melee.size() + ranged.size());
    // Both lists keep their own order; the next of the two with the lower saved position
    // comes first (a list used up counts as far back).
    size_t i = 0, j = 0;
    for (int r = 1; r <= m_Room->cureNum; ++r) {
        const int a = i < melee.size() ? melee[i]->cureIndex : 100000;
        const int b = j < ranged.size() ? ranged[j]->cureIndex : 100000;
        // Saved positions 1 and 4 in the melee list and 2 and 7 in the ranged one become 1, 3 and
        // 2, 4. Finish times are not touched, so a soldier who moves up to a bed here keeps the
        // predicted one.
        Soldier s = a <= b ? Soldier(melee[i++]) : Soldier(ranged[j++]);
        s->cureIndex = r;
        if (r <= Beds()) {
            s->isCure = true;
            ++inCureNum;
            OpenCureBed(s, r);
        } else {
            s->isCure = false;
            PlaceBody(s, r);
        }
    }
    ShowFullTips();
    remainTime.clear();
    needTime.clear();
    finishTime.clear();
    for (int k = 1; k <= inCureNum; ++k) {
        Soldier s = SoldierAt(k);
        // Only a placeholder; UpdateCures fills in the real value on its next run.
        remainTime.push_back(0);
        needTime.push_back(s ? s->needTime : 0);
        finishTime.push_back(s ? s->finishTime : 0);
    }
    // Set last, because UpdateCures does nothing until the bed vectors are built.
    isInit = true;
}

void MedicalCureQueue::UpdateCures() {
    if (!isInit || inCureNum == 0) return;
    timeNow = GameDataUtils::GetCurDayTotalSecondsDouble();
    if (int(remainTime.size()) < inCureNum) {
        engine::Log::Warn(Format("ArgumentOutOfRangeException: Index was out of range. remainTime.Count{0}  "
                                 "m_SaveData.inCureNum:{1}",
                                 int(remainTime.size()), inCureNum));
        return;
    }
    // inCureNum is read anew on each round since RemoveInjuredAnt can lower it. If the beds behind
    // close up, the soldier who slides into this index is looked at on the next call.
    for (int i = 0; i < inCureNum; ++i) {
        remainTime[i] = finishTime[i] - timeNow;
        if (remainTime[i] <= 0) {
            RemoveInjuredAnt(i + 1);
            isRefreshUI = true;
        }
    }
}

void MedicalCureQueue::ProduceInjuredAnt(const Soldier& soldier, double t) {
    if (!soldier || !m_Room) return;
    soldier->needTime = t;
    ++m_Room->cureNum;
    if (inCureNum < Beds()) {
        // Occupied beds have no gaps, so this is the bed right after the last taken one.
        const int bed = GetMinIdleCureIndex();
        soldier->cureIndex = bed;
        soldier->isCure = true;
        ++inCureNum;
        soldier->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + t;
        engine::Log::Info(
            Format("idleIndex:{0},   remainCount:{1},  time:{2}", bed, int(remainTime.size()), t));
        InsertAt(remainTime, bed - 1, 0.0);
        InsertAt(finishTime, bed - 1, soldier->finishTime);
        InsertAt(needTime, bed - 1, t);
        OpenCureBed(soldier, bed);
    } else {
        soldier->isCure = false;
        soldier->cureIndex = m_Room->cureNum;
        // Must run before PredecessorFinish, which reads the queueTime list built here. With 2
        // beds finishing at 100 and 160, a third soldier with t = 60 takes lane 1 and is due at
        // 100 + 60 = 160.
        RefreshCureQueue();
        soldier->finishTime = PredecessorFinish(soldier->cureIndex) + t;
    }
    PlaceBody(soldier, soldier->cureIndex);
    ShowFullTips();
    isRefreshUI = true;
}

double MedicalCureQueue::PredecessorFinish(int cureIndex) const {
    const int lane = GetQueueId(cureIndex);
    const int turn = GetSerialId(cureIndex);
    // Turn 1 is the first row behind the beds and follows a sorted bed finish, not the bed of the
    // same number. From turn 2 on the predecessor is a waiting soldier: with 2 beds, position 5
    // follows position 3.
    if (turn <= 1) {
        if (lane - 1 < int(queueTime.size())) return queueTime[lane - 1];
        engine::Log::Error(Format("当前索引{0}无法找到", cureIndex));
        return 0;
    }
    const int ahead = cureIndex - Beds();
    if (Soldier s = SoldierAt(ahead)) return s->finishTime;
    engine::Log::Error(Format("当前索引{0}无法找到", ahead));
    return 0;
}

void MedicalCureQueue::RemoveInjuredAnt(int bed) {
    // The soldier on that bed is among the first soldiers of one of the lists.
    Soldier found;
    auto look = [&](const auto& list) {
        const size_t n = std::min(list.size(), size_t(std::max(0, Beds())));
        for (size_t k = 0; k < n && !found; ++k)
            if (list[k] && list[k]->isCure && list[k]->cureIndex == bed) found = list[k];
    };
    look(m_Soldiers->remoteInjuredAntLst);
    look(m_Soldiers->shortInjuredAntLst);
    // Lowers both counts, which the comparison further down depends on.
    if (found) CureFinish(found);
    ShowFullTips();
    EraseAt(remainTime, bed - 1);
    EraseAt(finishTime, bed - 1);
    EraseAt(needTime, bed - 1);
    // Equal counts mean nobody waits, so the beds behind close the gap: with bed 2 of 3 done, bed
    // 3 becomes bed 2, matching the erased vector entries. Otherwise the bed is refilled and the
    // others keep their numbers.
    if (inCureNum == m_Room->cureNum)
        RefreshFrontCureNumber(bed);
    else
        CureNewAnts();
}

void MedicalCureQueue::CureFinish(const Soldier& soldier) {
    --inCureNum;
    --m_Room->cureNum;
    CloseCureBed(soldier);
    HealSoldier(soldier);
}

void MedicalCureQueue::RefreshFrontCureNumber(int above) {
    for (const auto& s : Wounded())
        if (s && s->cureIndex > above) --s->cureIndex;
}

void MedicalCureQueue::CureNewAnts() {
    if (inCureNum >= m_Room->cureNum || inCureNum >= Beds()) return;
    const int m = GetMinWaitCureIndex();
    Soldier s = SoldierAt(m);
    if (!s) return;
    ++inCureNum;
    const int bed = GetMinIdleCureIndex();
    s->cureIndex = bed;
    s->isCure = true;
    // The one who left position m leaves a gap that those behind close: with 2 beds and bed 1
    // free, soldier 3 takes bed 1 and 4 and 5 become 3 and 4. After a new bed opens, m can be that
    // very bed, and then nobody moves.
    if (bed != m) {
        for (const auto& other : Wounded())
            if (other && other != s && other->cureIndex > m) --other->cureIndex;
    }
    ShowFullTips();
    // Replaces the prediction with a finish counted from the last clock reading in timeNow.
    s->finishTime = timeNow + s->needTime;
    InsertAt(remainTime, bed - 1, 0.0);
    InsertAt(needTime, bed - 1, s->needTime);
    InsertAt(finishTime, bed - 1, s->finishTime);
    OpenCureBed(s, bed);
    RefreshBodies();
}

void MedicalCureQueue::RefreshCureQueue() {
    if (Beds() >= m_Room->cureNum) return;
    queueTime.clear();
    for (const auto& s : m_Soldiers->remoteInjuredAntLst)
        if (s && s->isCure) queueTime.push_back(s->finishTime);
    for (const auto& s : m_Soldiers->shortInjuredAntLst)
        if (s && s->isCure) queueTime.push_back(s->finishTime);
    // Sorted so that the soldier first in line follows the bed that becomes free first, regardless
    // of bed number or list.
    std::sort(queueTime.begin(), queueTime.end());
}

void MedicalCureQueue::RefreshQueueFnishTime() {
    if (Beds() >= m_Room->cureNum) return;
    // Has to go from front to back, because soldiers further back build on the finish just
    // computed one turn ahead. queueTime must be up to date, so callers run RefreshCureQueue
    // first.
    for (int p = 1; p <= m_Room->cureNum; ++p) {
        Soldier s = SoldierAt(p);
        if (s && !s->isCure) s->finishTime = PredecessorFinish(p) + s->needTime;
    }
}

void MedicalCureQueue::SpeedUpCureOne() {
    if (inCureNum == 0 || !m_Room) return;
    RemoveInjuredAnt(1);
    // A cure that ends early makes the stored predictions too late, so they are computed again
    // from the beds' new finish times.
    RefreshCureQueue();
    RefreshQueueFnishTime();
    isRefreshUI = true;
}

void MedicalCureQueue::OneClickCureAll() {
    if (!m_Room || !m_Soldiers) return;
    const size_t ranged = m_Soldiers->remoteInjuredAntLst.size();
    // Bounded by the starting size, so the loop ends even if healing were to leave a soldier in
    // the list.
    for (size_t k = 0; k < ranged && !m_Soldiers->remoteInjuredAntLst.empty(); ++k)
        HealSoldier(m_Soldiers->remoteInjuredAntLst.front());
    const size_t melee = m_Soldiers->shortInjuredAntLst.size();
    for (size_t k = 0; k < melee && !m_Soldiers->shortInjuredAntLst.empty(); ++k)
        HealSoldier(m_Soldiers->shortInjuredAntLst.front());
    CloseAllCureBeds();
    remainTime.clear();
    needTime.clear();
    finishTime.clear();
    queueTime.clear();
    inCureNum = 0;
    m_Room->cureNum = 0;
    ShowFullTips();
    isRefreshUI = true;
}

void MedicalCureQueue::OpenBeds(int count) {
    if (!m_Room) return;
    // Set first, as Beds() reads it in all the steps below. The new number of beds also changes
    // lanes and turns, hence the new predictions. A call moves at most one soldier onto a bed.
    m_Room->count = count;
    CureNewAnts();
    RefreshCureQueue();
    RefreshQueueFnishTime();
}

std::pair<int, int> MedicalCureQueue::RevivablePlaces(const SaveRoomQueenData& queen,
                                                      const SaveSoldierAntData& soldiers) {
    const int deadRanged = int(soldiers.deathRemoteLst.size());
    const int deadMelee = int(soldiers.deathShortLst.size());
    // A limit of 10 with 6 healthy, 1 wounded and 5 dead leaves 3 places. The clamp turns an
    // overfull army into 0.
    const int a = std::clamp(queen.remoteLimit - int(soldiers.remoteAntLst.size()) -
                                 int(soldiers.remoteInjuredAntLst.size()),
                             0, deadRanged);
    const int b = std::clamp(queen.shortLimit - int(soldiers.shortAntLst.size()) -
                                 int(soldiers.shortInjuredAntLst.size()),
                             0, deadMelee);
    return {a, b};
}

bool MedicalCureQueue::DeadSoldierReminderDue(const SaveRoomQueenData& queen,
                                              const SaveSoldierAntData& soldiers) {
    if (soldiers.deathRemoteLst.size() <= 2 && soldiers.deathShortLst.size() <= 2) return false;
    const auto [a, b] = RevivablePlaces(queen, soldiers);
    // Each kind is rounded down separately, so one free place counts as nothing (0.8 becomes 0)
    // and two count as one (1.6 becomes 1). One place in each kind therefore gives no reminder.
    return int(std::trunc(0.8 * a)) + int(std::trunc(0.8 * b)) > 0;
}

} // namespace Moru
