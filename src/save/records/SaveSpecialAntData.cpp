/*
 * Brings hero records in line with their saved form: the three fight numbers travel as text twins,
 * an instance number of zero is replaced by a new one, and garrison buff lists are put under hero
 * serial numbers after a load.
 */
#include "save/records/SaveSpecialAntData.h"

#include <algorithm>

#include "engine/Rng.h"

namespace Moru {
namespace {
int NewInstanceNumber() {
    return engine::Guid::Hash(engine::Guid::New());
}
} // namespace

SaveSpecialAntInfo::SaveSpecialAntInfo() : InstanceId(NewInstanceNumber()) {}

void SaveSpecialAntInfo::OnEncoded(const void* sender, framework::GameEventArgs& e) {
    SaveInsectBaseData::OnEncoded(sender, e);
    BigNumToText(HP, HP_S);
    BigNumToText(ATK, ATK_S);
    BigNumToText(DEF, DEF_S);
}

void SaveSpecialAntInfo::OnDecoded(const void* sender, framework::GameEventArgs& e) {
    SaveInsectBaseData::OnDecoded(sender, e);
    HP = BigNumFromText(HP_S);
    ATK = BigNumFromText(ATK_S);
    DEF = BigNumFromText(DEF_S);
    if (InstanceId == 0) InstanceId = NewInstanceNumber();
}

void SaveSpecialAntData::OnDecoded(const void*, framework::GameEventArgs&) {
    fightCount = std::max(0, fightCount);
    auto heroWithSerial = [this](int serialId) {
        return std::any_of(antInfoList.begin(), antInfoList.end(),
                           [serialId](const auto& h) { return h && h->serialId == serialId; });
    };
    // The keys are copied first because the loop below erases from and inserts into the
    // dictionary.
    std::vector<int> keys;
    for (const auto& [key, ids] : garBuffIdDic)
        keys.push_back(key);
    for (int key : keys) {
        if (heroWithSerial(key)) continue;
        for (const auto& h : antInfoList) {
            // A key that is no hero's serial is tried as a hero Id. For key 7, a guard with Id 7
            // and serialId 31 takes the entry over, unless 31 already has one; then the next such
            // guard is tried. Without a match the entry stays as it is.
            if (!h || !h->isGuard || h->Id != key || garBuffIdDic.TryGet(h->serialId)) continue;
            // A copy, since the erase below destroys the stored list before it is inserted again.
            std::vector<int> ids = *garBuffIdDic.TryGet(key);
            garBuffIdDic.erase(key);
            garBuffIdDic.insert_or_assign(h->serialId, std::move(ids));
            break;
        }
    }
}

} // namespace Moru
