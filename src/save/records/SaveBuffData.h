/*
 * Defines the saved record of one buff, whether timed, permanent, tied to a plant or tied to a
 * guard post.
 */
#pragma once
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

// One running buff.
class SaveBuffData : public SaveBaseArchiveData {
public:
    BuffType buffType = BuffType::None;
    int Id = 0;
    int plantId = 0;
    GuardPosType guardPosType = GuardPosType::none;
    int64_t startTime = 0;
    // Seconds left, lowered by the countdown; not counted down when limitlessCD is set.
    int CD = 0;
    bool limitlessCD = false;
    float dataFloat = 0.f;
    // Strength in hundredths, so 25 adds 0.25.
    int dataInt = 0;
    std::optional<std::string> dataString;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("buffType", buffType);
        v("Id", Id);
        v("plantId", plantId);
        v("guardPosType", guardPosType);
        v("startTime", startTime);
        v("CD", CD);
        v("limitlessCD", limitlessCD);
        v("dataFloat", dataFloat);
        v("dataInt", dataInt);
        v("dataString", dataString);
        SaveBaseArchiveData::FieldList(v);
    }
};

} // namespace Moru
