/*
 * Plain save records for hero eggs, holding data and no rules. Each class's FieldList passes its
 * fields to a visitor under text keys and then hands over to the base class. The hero roster
 * manager and the hatch managers read and change the hatch record in place.
 */
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// The numbers are positions in the hatch record's three-slot arrays: slot 2 of nums is the gold
// count. Renumbering would attach stored slots to another egg kind, and a fourth kind needs longer
// arrays.
#define MORU_EGG_SPECIAL_TYPE_(X) X(normal, 0) X(orange, 1) X(gold, 2)
MORU_DEFINE_ENUM(EggSpecialType, MORU_EGG_SPECIAL_TYPE_)

// A hero egg lying in a nest slot.
class SaveSpecialNestInfo : public SaveBaseArchiveData {
public:
    bool isFree = false;
    int index = 0;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isFree", isFree);
        v("index", index);
        SaveBaseArchiveData::FieldList(v);
    }
};

// Hero eggs, free eggs, draws and card pools; arrays of three are indexed by
// EggSpecialType.
class SaveSpecialAntHatchInfo : public SaveBaseArchiveData {
public:
    std::array<int, 3> freeCount{0, 0, 0};
    std::array<int, 3> nums{0, 0, 0};
    std::array<bool, 3> isFree{true, true, true};
    double freeAdRefreshTime = 0;
    double freeAdRefreshNextFreshTime = 0;
    bool isAdFresh = false;
    int watchAdCount = 5;
    std::array<bool, 3> isCD{false, false, false};
    std::array<double, 3> finishTime{0, 0, 0};
    int extractCount = 0;
    // KillInsect and OccupyFight of SaveSpecialAntMgr raise this by one at a time while it is 1 to
    // 4, so they take it to 5 at most.
    int cardPoolNum = 1;
    // Starts without keys; the constructor of SaveSpecialAntHatchInfoMgr adds an empty list for
    // each egg kind.
    OrderedDict<EggSpecialType, std::vector<std::shared_ptr<SaveSpecialNestInfo>>> nestList;
    int tenDrawCount = 0;
    OrderedDict<QualityType, int> hatchDic;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("freeCount", freeCount);
        v("nums", nums);
        v("isFree", isFree);
        v("freeAdRefreshTime", freeAdRefreshTime);
        v("freeAdRefreshNextFreshTime", freeAdRefreshNextFreshTime);
        v("isAdFresh", isAdFresh);
        v("watchAdCount", watchAdCount);
        v("isCD", isCD);
        v("finishTime", finishTime);
        v("extractCount", extractCount);
        v("cardPoolNum", cardPoolNum);
        v("nestList", nestList);
        v("tenDrawCount", tenDrawCount);
        v("hatchDic", hatchDic);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
