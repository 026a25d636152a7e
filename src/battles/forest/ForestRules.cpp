/*
 * Draws the content and rewards of forest spots from table rows. RefreshAnt picks a hero kind,
 * then builds a sorted group whose levels come from WildLevel and whose stats come from the shared
 * formulas. FallFragments and Captures settle what a victory yields, with ParseFragmentCell
 * reading the table text. The functions keep no state of their own; results go into the passed
 * record or the return value. The integer draws exclude their upper bound, which is why inclusive
 * table maxima are passed plus one.
 */
#include "battles/forest/ForestRules.h"

#include <algorithm>
#include <cmath>

#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveForestMapData.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ForestRows.h"
#include "tables/rows/HeroRows.h"

namespace Moru::ForestRules {

namespace {

// An empty or unreadable stat becomes a default IdleNum, so one bad table cell does not stop the
// whole group from being built.
IdleNum BaseStat(const std::string& text) {
    try {
        return text.empty() ? IdleNum() : IdleNum(text);
    } catch (...) {
        return IdleNum();
    }
}

} // namespace

int TicketItemOf(int mapId) {
    return mapId >= 1 && mapId <= 3 ? 404 + mapId : 405;
}

std::string TicketSpriteOf(int mapId) {
    if (mapId < 1 || mapId > 3) return {};
    return "Award/Item/icon_daoju_saodangquan_" + std::to_string(mapId);
}

// The step is subtracted, so a positive draw lowers the level. At base 50 a draw of 9 gives 4.5,
// which rounds to the even 4 and yields 46; a draw of -10 yields 55. Base 20 already takes the
// percentage branch.
int WildLevel(int baseLevel) {
    int d = 0;
    if (float(baseLevel) * 0.1f < 2.f) {
        d = engine::Rng::Int(-2, 3);
    } else {
        const float share = engine::Rng::Float(-10.f, 11.f) * float(baseLevel) / 100.f;
        d = int(std::nearbyint(share)); // the default rounding mode: halves to even
    }
    return std::max(1, baseLevel - d);
}

// Both failure exits for a missing row or hero come before the first write to the spot, so a
// failed refresh leaves the old group usable.
void RefreshAnt(SaveForestAntInfo& info, int antId, int lv,
                const std::vector<std::shared_ptr<SaveForestAntInfo>>& mapSpots) {
    const auto* row = TableManagers::RowOf<Rows::DRForestAntMap>(info.areaId);
    if (!row) {
        engine::Log::Error("区域为空，areaId：" + std::to_string(info.areaId));
        return;
    }
    const Rows::DRSpecialAnt* hero = nullptr;
    if (antId != 0) {
        hero = TableManagers::RowOf<Rows::DRSpecialAnt>(antId);
    } else {
        const auto kinds = DTSpecialAntMgr::Instance().GetData(int(row->QualityType()));
        std::vector<const Rows::DRSpecialAnt*> free;
        for (const auto* k : kinds) {
            // A kind counts as held if any spot of the map has it, including the spot being
            // refreshed when it is in the list. A refill therefore changes the kind as long as
            // another one is free.
            const bool held = std::any_of(mapSpots.begin(), mapSpots.end(),
                                          [&](const auto& s) { return s && s->antId == k->Id(); });
            if (!held) free.push_back(k);
        }
        // With no kind free the draw takes any kind of the quality rather than never end.
        if (free.empty()) {
            engine::Log::Warn("forest: area " + std::to_string(info.areaId) +
                              " has no free hero kind of its quality; any kind is drawn");
            free = kinds;
        }
        hero = TableManagers::PickOne(free);
    }
    if (!hero) {
        engine::Log::Error("forest: area " + std::to_string(info.areaId) + " has no hero kind");
        return;
    }
    info.antId = hero->Id();
    info.antInfoList.clear();
    // With MinNum 2 and MaxNum 4 this draws from 2, 3 and 4.
    const int n = engine::Rng::Int(row->MinNum(), row->MaxNum() + 1);
    for (int i = 0; i < n; ++i) {
        auto wild = std::make_shared<SaveSpecialAntInfo>();
        wild->starNum = engine::Rng::Int(row->MinStar(), row->MaxStar() + 1);
        wild->Id = info.antId;
        // Drawn inside the loop, so members of one group can differ in level. Level, stars and
        // quality must be set before the three stat formulas below, which read them.
        wild->lv = lv != 0 ? lv : WildLevel(row->Level());
        wild->qualityType = hero->QualityType();
        wild->antType = hero->SpecialAntType();
        wild->ATK =
            EquationUtility::GetATK_SpecialAnt(BaseStat(hero->ATKCopy()), wild->lv, wild->starNum,
                                               wild->developNum, wild->qualityType, hero->ATKFactor(), -1.f);
        wild->DEF =
            EquationUtility::GetDEF_SpecialAnt(BaseStat(hero->DEFCopy()), wild->lv, wild->starNum,
                                               wild->developNum, wild->qualityType, hero->DEFFactor(), -1.f);
        wild->HP =
            EquationUtility::GetHP_SpecialAnt(BaseStat(hero->HPCopy()), wild->lv, wild->starNum,
                                              wild->developNum, wild->qualityType, hero->HPFactor(), -1.f);
        SaveSpecialAntMgr::Instance().SetSkillAndDev(*wild);
        info.antInfoList.push_back(wild);
    }
    // Puts the highest star first; members with equal stars keep the order they were drawn in.
    std::stable_sort(info.antInfoList.begin(), info.antInfoList.end(),
                     [](const auto& a, const auto& b) { return a->starNum > b->starNum; });
}

// "0.5#2|4" gives chance 0.5, min 2 and max 4. The bar is searched after the hash, so a cell with
// the two swapped is rejected.
std::optional<FragmentCell> ParseFragmentCell(const std::string& cell) {
    const auto hash = cell.find('#');
    if (hash == std::string::npos) return std::nullopt;
    const auto bar = cell.find('|', hash + 1);
    if (bar == std::string::npos) return std::nullopt;
    FragmentCell out;
    if (!TryParseFloat(cell.substr(0, hash), out.chance) ||
        !TryParseInt(cell.substr(hash + 1, bar - hash - 1), out.min) ||
        !TryParseInt(cell.substr(bar + 1), out.max))
        return std::nullopt;
    // The negated comparison also rejects a chance that is not a number, which a plain "less than
    // zero" test would let through.
    if (out.min < 0 || out.max < out.min || !(out.chance >= 0.f)) return std::nullopt;
    return out;
}

// For a best star of 5 the columns of grades 1, 3 and 5 are tried and grade 6 is skipped. Each
// column draws on its own, so the result can hold anything from no drop to three.
std::vector<FragmentDrop> FallFragments(const Rows::DRForestAntMap& row, int bestStar) {
    const std::string cells[4] = {row.FallCount01(), row.FallCount02(), row.FallCount03(), row.FallCount04()};
    std::vector<std::pair<int, FragmentCell>> candidates;
    for (int k = 0; k < 4; ++k) {
        if (FragmentGrades[k] > bestStar) continue;
        const auto cell = ParseFragmentCell(cells[k]);
        if (!cell) {
            engine::Log::Error("forest: area " + std::to_string(row.Id()) + " has a bad FallCount0" +
                               std::to_string(k + 1) + " '" + cells[k] + "'");
            continue;
        }
        if (cell->chance >= engine::Rng::Float(0.f, 1.f)) candidates.emplace_back(k, *cell);
    }
    // There are four columns at most, so removing one is enough to get down to three.
    if (candidates.size() > 3)
        candidates.erase(candidates.begin() + engine::Rng::Int(0, int(candidates.size())));
    std::vector<FragmentDrop> out;
    for (const auto& [k, cell] : candidates)
        out.push_back({FragmentGrades[k], engine::Rng::Int(cell.min, cell.max + 1)});
    return out;
}

// A fallAnt of 0.25 becomes 25 and beats the draws 0 to 24, so it captures in 25 of 100 cases.
bool Captures(float fallAnt, bool firstEnter) {
    const int r = engine::Rng::Int(0, 100);
    return fallAnt * 100.f > float(r) || firstEnter;
}

} // namespace Moru::ForestRules
