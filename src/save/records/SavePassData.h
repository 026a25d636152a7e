#pragma once
#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// The step states of a progress pass: the free and the premium reward of each step.
class SaveNumericalData : public SaveBaseArchiveData {
public:
    bool isUnlockSR = false;
    OrderedDict<int, TaskState> commonStates;
    OrderedDict<int, TaskState> superStates;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isUnlockSR", isUnlockSR);
        v("commonStates", commonStates);
        v("superStates", superStates);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The collection pass: the same fields as the combat-power pass.
class SaveAntCollectNumericalData : public SaveBaseArchiveData {
public:
    bool isUnlockSR = false;
    OrderedDict<int, TaskState> commonStates;
    OrderedDict<int, TaskState> superStates;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isUnlockSR", isUnlockSR);
        v("commonStates", commonStates);
        v("superStates", superStates);
        SaveBaseArchiveData::FieldList(v);
    }
};

// The collection book: one entry per hero kind obtained.
class SaveIllustratedData : public SaveBaseArchiveData {
public:
    OrderedDict<int, TaskState> AntCollect_States;

    int collectNum() const { return int(AntCollect_States.size()); }

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("AntCollect_States", AntCollect_States);
        SaveBaseArchiveData::FieldList(v);
    }
    // A read-only property: written, never read back.
    template <class V> void PropList(V& v) {
        int n = collectNum();
        v("collectNum", n);
        SaveBaseArchiveData::PropList(v);
    }
};

// The star milestones.
class SaveStarCollectData : public SaveBaseArchiveData {
public:
    int StarNum = 0;
    OrderedDict<int, OrderedDict<int, TaskState>> Star_States;

    // States only rise.
    void SetStarStates(int lvId, int itemId, TaskState state) {
        auto& inner = Star_States[lvId];
        if (TaskState* stored = inner.TryGet(itemId)) {
            if (static_cast<int>(*stored) < static_cast<int>(state)) *stored = state;
        } else {
            inner.insert_or_assign(itemId, state);
        }
    }
    TaskState GetStarStates(int lvId, int itemId) const {
        if (auto* inner = Star_States.TryGet(lvId))
            if (auto* s = inner->TryGet(itemId)) return *s;
        return TaskState::None;
    }

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("StarNum", StarNum);
        v("Star_States", Star_States);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
