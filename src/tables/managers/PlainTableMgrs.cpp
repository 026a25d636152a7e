/*
 * Answers collection thresholds through a shared cursor, now_find_nextLevelId, which
 * NextLevel_CollectNum only moves forward and PreLevel_CollectNum reads.
 */
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {

std::vector<const Rows::DRAntCollect*> DTAntCollectMgr::AllDataRows() {
    if (!Dt_AntCollect) Dt_AntCollect = dtTable;
    return Dt_AntCollect ? Dt_AntCollect->AllRows() : std::vector<const Rows::DRAntCollect*>{};
}

int DTAntCollectMgr::PreLevel_CollectNum(int nowCollectNum) {
    auto rows = AllDataRows();
    // With thresholds 10, 20, 50 and a count of 25, the cursor becomes 2 and this gives 20.
    if (now_find_nextLevelId != 0) return rows[size_t(now_find_nextLevelId - 1)]->ConditionNum();
    int result = 0;
    for (auto* r : rows) {
        // Stopping here relies on rows sorted by ascending threshold.
        if (r->ConditionNum() > nowCollectNum) break;
        result = r->ConditionNum();
    }
    return result;
}

int DTAntCollectMgr::NextLevel_CollectNum(int nowCollectNum) {
    auto rows = AllDataRows();
    for (size_t i = size_t(now_find_nextLevelId); i < rows.size(); ++i) {
        if (rows[i]->ConditionNum() > nowCollectNum) {
            now_find_nextLevelId = int(i);
            return rows[i]->ConditionNum();
        }
    }
    return rows.empty() ? 0 : rows.back()->ConditionNum();
}

} // namespace Moru
