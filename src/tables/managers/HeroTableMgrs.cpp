/*
 * Queries the hero tables: ants by quality or hatch group, hatch odds, skill cards, properties by
 * type, star multipliers and star milestones. Filters keep table order, and the random ant picks
 * pass the filtered list to TableManagers::PickOne. The card draws take rows out of a local pool,
 * so a drawn row cannot come up again in the same call. DTStarUpgradeMgr computes its multipliers
 * once in its constructor, and DTStarCollectMgr keeps a scan position between calls, so for these
 * two it matters when and in what order they are used.
 */
#include "tables/managers/HeroTableMgrs.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Rng.h"
#include "core/GameDataUtils.h"
#include "core/NumberParse.h"
#include "tables/managers/TableManagers.h"

namespace Moru {
std::vector<const Rows::DRSpecialAnt*> DTSpecialAntMgr::GetData(int qualityType) const {
    std::vector<const Rows::DRSpecialAnt*> out;
    for (auto* r : GetDataAll())
        if (int(r->QualityType()) == qualityType) out.push_back(r);
    return out;
}

std::vector<const Rows::DRSpecialAnt*> DTSpecialAntMgr::GetSpecialAntByGroup(int groupId) const {
    std::vector<const Rows::DRSpecialAnt*> out;
    for (auto* r : GetDataAll())
        if (r->LayEggGroup() == groupId) out.push_back(r);
    return out;
}

const Rows::DRSpecialAnt* DTSpecialAntMgr::GetRandomSpecialAnt() const {
    return TableManagers::PickOne(GetDataAll());
}

const Rows::DRSpecialAnt* DTSpecialAntMgr::GetRandomSpecialAntByGroup(int groupId) const {
    return TableManagers::PickOne(GetSpecialAntByGroup(groupId));
}

const Rows::DRSpecialAnt* DTSpecialAntMgr::GetRandomSpecialAntByQuality(int qualityType) const {
    return TableManagers::PickOne(GetData(qualityType == 0 ? int(QualityType::Epic) : qualityType));
}

std::vector<int> DTSpecialAntHatchProbabilityMgr::GetPbl(int level, int bossIndex) const {
    static const std::vector<int> fallback{60, 90, 100, 100, 100};
    const Rows::DRSpecialAntHatchProbability* row = GetDataById(level);
    // The row test comes first because BossCount is read from the row; the error text below relies
    // on the same distinction.
    if (!row || bossIndex < 0 || bossIndex >= row->BossCount()) {
        engine::Log::Error(row ? "SpecialAntHatchProbability 表boss超出此表最大id "
                               : "SpecialAntHatchProbability 表level超出此表最大id ");
        return fallback;
    }
    // A cell that is not a list of whole numbers would roll every draw into group 1.
    const std::string cell = row->GetBossAt(bossIndex);
    std::vector<int> odds;
    size_t start = 0;
    while (true) {
        const size_t bar = cell.find('|', start);
        // For the last piece bar is npos, and the huge length that results is cut by substr to the
        // end of the cell.
        const std::string_view piece = std::string_view(cell).substr(start, bar - start);
        int value = 0;
        if (piece.empty()) {
            // An empty piece ("50||80") is no group.
        } else if (!TryParseInt(piece, value)) {
            // One bad piece discards the whole list, so "50|x|100" ends in the fallback below and
            // not in a shortened list whose groups have shifted.
            odds.clear();
            break;
        } else {
            odds.push_back(value);
        }
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // Reached with no odds for an empty cell, a cell of bars alone, or one rejected above.
    if (odds.empty()) {
        engine::Log::Error("SpecialAntHatchProbability: row " + std::to_string(level) + " column Boss" +
                           std::to_string(bossIndex + 1) + " is no list of odds: '" + cell + "'");
        return fallback;
    }
    return odds;
}

bool DTSpecialAntSkillMgr::IsGuardSkillType(int skillId) const {
    // A missing row goes through NeededRow with a text naming the consequence, and the null test
    // then makes the answer false.
    const Rows::DRSpecialAntSkill* row = NeededRow(skillId, "the skill is taken as no guard skill");
    return row && row->GuardBuffType() != BuffType::None;
}

namespace {
std::vector<const Rows::DRSpecialAntSkill*> Cards(const std::vector<const Rows::DRSpecialAntSkill*>& all) {
    std::vector<const Rows::DRSpecialAntSkill*> out;
    for (auto* r : all)
        if (r->Group() == "card") out.push_back(r);
    return out;
}
} // namespace

std::vector<const Rows::DRSpecialAntSkill*> DTSpecialAntSkillMgr::GetRandomLegendCardSkill(int count) const {
    std::vector<const Rows::DRSpecialAntSkill*> pool;
    for (auto* r : Cards(GetDataAll()))
        if (r->CardQualityType() == QualityType::Legend) pool.push_back(r);
    // Too few cards means no draw at all: the pool goes back in table order. Past this point the
    // pool holds at least count cards, so the loop cannot run it empty.
    if (int(pool.size()) < count) return pool;
    std::vector<const Rows::DRSpecialAntSkill*> out;
    for (int i = 0; i < count; ++i) {
        size_t k = size_t(engine::Rng::Int(0, int(pool.size())));
        out.push_back(pool[k]);
        // Removing the drawn card is what keeps the result distinct.
        pool.erase(pool.begin() + long(k));
    }
    return out;
}

std::vector<const Rows::DRSpecialAntSkill*> DTSpecialAntSkillMgr::GetPblCardSkill() const {
    std::vector<const Rows::DRSpecialAntSkill*> pool = Cards(GetDataAll());
    // Capping the picks at the pool size keeps the pool non-empty on each pass, which the fallback
    // draw below needs.
    const size_t picks = std::min<size_t>(pool.size(), 3);
    std::vector<const Rows::DRSpecialAntSkill*> out;
    for (size_t i = 0; i < picks; ++i) {
        int roll = engine::Rng::Int(0, 100);
        // The roll is 0 to 99: 0 to 45 is Rare (46 values), 46 to 84 Epic (39) and 85 to 99 Legend
        // (15). The second test is <= and the first is <, so mind the edges when changing the
        // odds.
        QualityType quality = roll < 46    ? QualityType::Rare
                              : roll <= 84 ? QualityType::Epic
                                           : QualityType::Legend;
        std::vector<size_t> candidates;
        for (size_t k = 0; k < pool.size(); ++k)
            if (pool[k]->CardQualityType() == quality) candidates.push_back(k);
        // When no card of the rolled quality is left, any remaining card is drawn, so the number
        // of picks still holds.
        size_t k = candidates.empty() ? size_t(engine::Rng::Int(0, int(pool.size())))
                                      : candidates[size_t(engine::Rng::Int(0, int(candidates.size())))];
        out.push_back(pool[k]);
        pool.erase(pool.begin() + long(k));
    }
    return out;
}

const Rows::DRSpecialAntProperty*
DTSpecialAntPropertyMgr::GetDataByPropertype(AttachedpropertyType type) const {
    for (auto* r : GetDataAll())
        if (r->ProperType() == type) return r;
    return nullptr;
}

// The rows are read here once, so the table has to be loaded before this object is built; rows
// that arrive later do not reach starAdditions.
DTStarUpgradeMgr::DTStarUpgradeMgr() {
    float x = 1.0f;
    for (auto* r : GetDataAll()) {
        // Additions of 10 and 20 give the entries 1.1 and then 1.1 * 1.2 = 1.32.
        x = x * (float(r->Addition()) / 100.0f + 1.0f);
        starAdditions.push_back(x);
    }
}

float DTStarUpgradeMgr::StarAdd(int starNum) const {
    if (starAdditions.empty()) {
        engine::Log::Error("DTStarUpgradeMgr: the StarUpGrade table has no rows");
        return 1.0f;
    }
    // Star 1 is entry 0. Zero and negative stars share that entry, and stars beyond the table use
    // the last one.
    int index = starNum <= 0 ? 0 : starNum - 1;
    if (index >= int(starAdditions.size())) index = int(starAdditions.size()) - 1;
    return starAdditions[size_t(index)];
}

std::vector<const Rows::DRStarCollection*> DTStarCollectMgr::AllDataRows() {
    // The table pointer is kept once it is found; while it is still null, each call tries again
    // and returns an empty list.
    if (!dt_StarCollect) dt_StarCollect = dtTable;
    return dt_StarCollect ? dt_StarCollect->AllRows() : std::vector<const Rows::DRStarCollection*>{};
}

int DTStarCollectMgr::PreLevel_StarNum(int nowStarNum) {
    int result = 0;
    for (auto* r : AllDataRows()) {
        // Stopping at the first larger milestone relies on the rows being in ascending StartNum
        // order. With milestones 10, 20 and 30, a total of 25 gives 20.
        if (r->StartNum() > nowStarNum) break;
        result = r->StartNum();
    }
    return result;
}

int DTStarCollectMgr::NextLevel_StarNum(int nowStarNum) {
    auto rows = AllDataRows();
    // Rows before the stored position are not looked at again, so the totals passed in must not go
    // down between calls. With milestones 10, 20 and 30, a total of 12 stores position 1 and
    // returns 20. A result of -1 leaves the position as it was.
    for (size_t i = size_t(now_find_nextLevelId); i < rows.size(); ++i) {
        if (rows[i]->StartNum() > nowStarNum) {
            now_find_nextLevelId = int(i);
            return rows[i]->StartNum();
        }
    }
    return -1;
}

} // namespace Moru
