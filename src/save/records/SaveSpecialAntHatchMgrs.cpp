/*
 * Gives two managers access to the hatch record inside the player's save. One seeds the nest table
 * and answers how many eggs are held and at which star a hero starts; the other writes the record
 * to the cloud copy. Both point into the root save instead of copying it, so the root must exist
 * before either is constructed.
 */
#include "save/records/SaveSpecialAntHatchMgrs.h"

#include "core/Constant.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RosterQueries.h"

namespace Moru {
namespace {
// The aliasing pointer shares ownership of the whole root while pointing at its member, so the
// record stays alive as long as this pointer does.
std::shared_ptr<SaveSpecialAntHatchInfo> HatchRecord(const std::shared_ptr<SavePlayerData>& root) {
    return std::shared_ptr<SaveSpecialAntHatchInfo>(root, &root->hatchInfo);
}
} // namespace

SaveSpecialAntHatchInfoMgr::SaveSpecialAntHatchInfoMgr() {
    m_Root = SavePlayerMgr::Instance().SaveData();
    saveData = HatchRecord(m_Root);
    // Seeds only a table without a single key, so nests loaded from a save stay as they are.
    if (saveData->nestList.empty()) {
        saveData->nestList.insert_or_assign(EggSpecialType::normal,
                                            std::vector<std::shared_ptr<SaveSpecialNestInfo>>{});
        saveData->nestList.insert_or_assign(EggSpecialType::gold,
                                            std::vector<std::shared_ptr<SaveSpecialNestInfo>>{});
        saveData->nestList.insert_or_assign(EggSpecialType::orange,
                                            std::vector<std::shared_ptr<SaveSpecialNestInfo>>{});
    }
}

int SaveSpecialAntHatchInfoMgr::GetTotalEggNumByType(EggSpecialType eggSpecialType) const {
    return RosterQueries::GetTotalEggNumByType(*m_Root, eggSpecialType);
}

int SaveSpecialAntHatchInfoMgr::GetInitStar(QualityType qualityType) const {
    if (qualityType == QualityType::Legend) return m_Root->occupyData.maxLevel < 16 ? 3 : 4;
    // Quality n reads position n - 1; a quality of 0 gives -1 and takes the logged fallback.
    const int index = int(qualityType) - 1;
    const auto& stars = Constant::Config::InitStar;
    if (index < 0 || index >= int(stars.size())) {
        engine::Log::Error(Format("GetInitStar: no initial star for quality {0}", int(qualityType)));
        return 1;
    }
    return stars[size_t(index)];
}

SaveSpecialAntHatchMgr::SaveSpecialAntHatchMgr()
    : saveData(HatchRecord(SavePlayerMgr::Instance().SaveData())) {}

void SaveSpecialAntHatchMgr::SendSaveToServer() {
    // The second argument is a fixed key, so each call writes the whole record under the same
    // name.
    CloudRecordSink::Write("SaveSpecialAntHatchInfo", "SaveSpecialAntHatchInfo",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
