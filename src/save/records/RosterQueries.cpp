#include "save/records/RosterQueries.h"

#include "core/EquationUtility.h"

namespace Moru::RosterQueries {

IdleNum GetLineupCETotal(const SavePlayerData& root) {
    IdleNum total;
    for (const auto& hero : root.specialAntData.antInfoList)
        if (hero && hero->isFightLst) total = total + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    return total;
}

} // namespace Moru::RosterQueries
