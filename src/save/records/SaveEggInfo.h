#pragma once
#include "core/GameEnums.h"
#include "save/archive/SaveRecordSupport.h"

namespace Moru {

#define MORU_EGG_STATE_(X)                                                                                   \
    X(WaitLay, 0)                                                                                            \
    X(WaitCarry, 1)                                                                                          \
    X(WillCarry, 2) X(Carrying, 3) X(WaitHatch, 4) X(Hatching, 5) X(HatchFinish, 6) X(ClickedAni, 7)
MORU_DEFINE_ENUM(EggState, MORU_EGG_STATE_)

// One egg, from the order until the hatched ant is taken.
class SaveEggInfo : public SaveBaseArchiveData {
public:
    int Id = 0;
    AntType antType = AntType::WorkAnt;
    EggState eggState = EggState::WaitLay;
    float readyLayingTime = 1.5f;
    double startHatchingTime = 0;
    float needHatchingTime = 0.f;

    MORU_SAVE_NO_STEPS
    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("antType", antType);
        v("eggState", eggState);
        v("readyLayingTime", readyLayingTime);
        v("startHatchingTime", startHatchingTime);
        v("needHatchingTime", needHatchingTime);
        SaveBaseArchiveData::FieldList(v);
    }
};

// A record whose kind or state this game does not know (a damaged save) is never shown,
// laid or hatched.
inline bool IsKnownEgg(const SaveEggInfo& egg) {
    const int kind = int(egg.antType), state = int(egg.eggState);
    return kind >= int(AntType::WorkAnt) && kind <= int(AntType::Short) && state >= int(EggState::WaitLay) &&
           state <= int(EggState::ClickedAni);
}

} // namespace Moru
