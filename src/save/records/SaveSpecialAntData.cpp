#include "save/records/SaveSpecialAntData.h"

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

} // namespace Moru
