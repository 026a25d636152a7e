#include "save/records/RosterQueries.h"

#include "core/EquationUtility.h"
#include "core/NumberParse.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru::RosterQueries {

std::vector<int> ReadIntList(std::string_view text, char separator) {
    std::vector<int> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            int value = 0;
            if (!TryParseInt(piece, value)) value = 0;
            out.push_back(value);
        }
        start = end + 1;
    }
    return out;
}

std::shared_ptr<SaveSpecialAntInfo> GetSpecialAntById(const SavePlayerData& root, int id) {
    for (const auto& hero : root.specialAntData.antInfoList)
        if (hero && hero->Id == id) return hero;
    return nullptr;
}

std::vector<std::shared_ptr<SaveSpecialAntInfo>> GetGuradByType(const SavePlayerData& root,
                                                                BuffType buffType) {
    std::vector<std::shared_ptr<SaveSpecialAntInfo>> out;
    auto& heroes = DTSpecialAntMgr::Instance();
    auto& skills = DTSpecialAntSkillMgr::Instance();
    for (const auto& hero : root.specialAntData.antInfoList) {
        if (!hero) continue;
        const Rows::DRSpecialAnt* row = heroes.GetDataById(hero->Id);
        if (!row) continue;
        for (int skillId : ReadIntList(row->Skill(), '|')) {
            const Rows::DRSpecialAntSkill* skill = skills.GetDataById(skillId);
            if (skill && skill->GuardBuffType() == buffType) out.push_back(hero);
        }
    }
    return out;
}

IdleNum GetLineupCETotal(const SavePlayerData& root) {
    IdleNum total;
    for (const auto& hero : root.specialAntData.antInfoList)
        if (hero && hero->isFightLst) total = total + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    return total;
}

int GetTotalEggNumByType(const SavePlayerData& root, EggSpecialType type) {
    const auto index = static_cast<size_t>(type);
    int total = index < root.hatchInfo.nums.size() ? root.hatchInfo.nums[index] : 0;
    if (const auto* nests = root.hatchInfo.nestList.TryGet(type)) total += static_cast<int>(nests->size());
    return total;
}

bool GetSweepTicket(SavePlayerData& root, int itemId, int num) {
    if (itemId < 405 || itemId > 407) return false;
    const int mapId = itemId - 404;
    for (auto& map : root.forestMapData.forestInfoList) {
        if (map && map->mapId == mapId) {
            map->ticket += num;
            return true;
        }
    }
    return false;
}

} // namespace Moru::RosterQueries
