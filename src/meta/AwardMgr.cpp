#include "meta/AwardMgr.h"

#include "core/IdleNum.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "save/records/SaveBagMgr.h"

namespace Moru {

void AwardMgr::PutAward(AwardType awardType, const std::string& targetNum) {
    SaveBagMgr& bag = SaveBagMgr::Instance();
    switch (awardType) {
    case AwardType::FoodNum: bag.AddPlant(IdleNum(targetNum), true); return;
    case AwardType::MeatNum: bag.AddMeat(IdleNum(targetNum), true); return;
    case AwardType::Diamond: {
        int32_t count = 0;
        if (!TryParseInt(targetNum, count)) {
            engine::Log::Error("award amount is not a whole number: " + targetNum);
            return;
        }
        bag.AddItem(412, count, true);
        return;
    }
    default:
        engine::Log::Warn("award type " + std::string(EnumName(awardType)) + " is not applied yet");
        return;
    }
}

} // namespace Moru
