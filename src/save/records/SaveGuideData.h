#pragma once
#include <string>
#include <vector>

#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// The tutorial guide's progress.
class SaveGuideData : public SaveBaseArchiveData {
public:
    bool isStart = false;
    std::optional<std::string> executingConfigPointId = "0";
    std::optional<std::string> executingGroupId = "-1";
    std::vector<std::optional<std::string>> canTriggerGuideGroupLst;
    std::vector<std::optional<std::string>> waitTriggerGuideGroupLst;
    std::vector<std::optional<std::string>> finishGuideGroupLst;
    bool allGuideFinish = false;
    int clickCount = 0;
    bool cameraSet = false;
    // The running group's steps that have paid their rewards: a restart resumes the group
    // at its save point, and the steps it plays again must not pay them twice. Cleared when
    // the group ends.
    std::vector<int> rewardedStepLst;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("isStart", isStart);
        v("executingConfigPointId", executingConfigPointId);
        v("executingGroupId", executingGroupId);
        v("canTriggerGuideGroupLst", canTriggerGuideGroupLst);
        v("waitTriggerGuideGroupLst", waitTriggerGuideGroupLst);
        v("finishGuideGroupLst", finishGuideGroupLst);
        v("allGuideFinish", allGuideFinish);
        v("clickCount", clickCount);
        v("cameraSet", cameraSet);
        v("rewardedStepLst", rewardedStepLst);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
