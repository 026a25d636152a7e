#pragma once
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "save/records/SavePassData.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/ProductionRows.h"

namespace Moru {

// What the two progress passes share: per step (row id) the state of the free and of
// the premium reward. A reached step becomes claimable; states never fall.
template <class TRecord, class TRow> class ProgressPass {
public:
    TaskState CommonState(int id) const { return Record().commonStates.at(id); }
    TaskState SuperState(int id) const { return Record().superStates.at(id); }
    void ChangeCommonState(int id, TaskState state) { Set(Record().commonStates, id, state); }
    void ChangeSuperState(int id, TaskState state) { Set(Record().superStates, id, state); }
    bool IsHaveReward() const {
        for (const auto& [id, s] : Record().commonStates)
            if (s == TaskState::Complete) return true;
        for (const auto& [id, s] : Record().superStates)
            if (s == TaskState::Complete) return true;
        return false;
    }

    std::vector<const TRow*> drs;

protected:
    virtual ~ProgressPass() = default;
    virtual TRecord& Record() const = 0;

    // Steps added to the table later join at Start; steps removed from it stay.
    void AddMissingSteps() {
        for (const TRow* row : drs) {
            if (Record().commonStates.contains(row->Id())) continue;
            Record().commonStates.insert_or_assign(row->Id(), TaskState::Start);
            Record().superStates.insert_or_assign(row->Id(), TaskState::Start);
        }
    }
    template <class Reached> void Refresh(Reached&& reached) {
        TRecord& r = Record();
        for (const TRow* row : drs) {
            if (!reached(*row)) continue;
            if (TaskState* s = r.commonStates.TryGet(row->Id()); s && *s == TaskState::Start)
                *s = TaskState::Complete;
            if (TaskState* s = r.superStates.TryGet(row->Id()); s && *s == TaskState::Start && r.isUnlockSR)
                *s = TaskState::Complete;
        }
    }

private:
    static void Set(OrderedDict<int, TaskState>& states, int id, TaskState state) {
        TaskState* stored = states.TryGet(id);
        if (!stored)
            states.insert_or_assign(id, state);
        else if (*stored != state)
            *stored = state;
    }
};

// The combat-power pass: steps of the numerical table, reached by the line-up's power.
class SaveNumericalMgr : public Singleton<SaveNumericalMgr>,
                         public ProgressPass<SaveNumericalData, Rows::DRNumerical> {
public:
    std::shared_ptr<SaveNumericalData> numericalData;

    void RefreshRewardState();
    void SendSaveToServer();

protected:
    SaveNumericalData& Record() const override { return *numericalData; }

private:
    friend class Singleton<SaveNumericalMgr>;
    SaveNumericalMgr();
};

// The collection pass: steps of the ant-collection table, reached by the number of
// hero kinds in the collection book.
class SaveAntCollectNumericalMgr : public Singleton<SaveAntCollectNumericalMgr>,
                                   public ProgressPass<SaveAntCollectNumericalData, Rows::DRAntCollect> {
public:
    std::shared_ptr<SaveAntCollectNumericalData> antCollectNumericalData;

    void RefreshRewardState();

protected:
    SaveAntCollectNumericalData& Record() const override { return *antCollectNumericalData; }

private:
    friend class Singleton<SaveAntCollectNumericalMgr>;
    SaveAntCollectNumericalMgr();
};

} // namespace Moru
