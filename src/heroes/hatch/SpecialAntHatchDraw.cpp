/*
 * Turns one hatch into a hero record, by running number, by id, by weighted group or by quality.
 * ExtractionUp advances the save's draw counter and lets a scripted row override chance; otherwise
 * Odds gives cumulative values for the player's progress, GroupOfRoll turns a roll into a group,
 * and a hero is picked evenly inside it. ApplyGuarantee works afterwards on a finished batch and
 * reuses the quality draw for its replacement. Of the save data, only extractCount is written
 * here; the records go back to the caller.
 */
#include "heroes/hatch/SpecialAntHatchDraw.h"

#include <algorithm>

#include "core/Format.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {

int HighestOccupyLevel() {
    return SavePlayerMgr::Root().occupyData.maxLevel;
}

// Null covers a missing service, a missing table and a draw number without a row alike, so
// ExtractionUp treats each of them as an ordinary random draw.
const Rows::DRSpecialAntHatch* ScriptedRow(int drawNumber) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<Rows::DRSpecialAntHatch>() : nullptr;
    return table ? table->GetDataRow(drawNumber) : nullptr;
}

// The list must not be empty. The upper bound of Int is exclusive, so a list of 3 yields index 0,
// 1 or 2.
template <class T> T Pick(const std::vector<T>& list) {
    return list[size_t(engine::Rng::Int(0, int(list.size())))];
}

bool HasQuality(const std::vector<SpecialAntHatchDraw::HeroPtr>& drawn, QualityType quality) {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const auto& h) { return h && h->qualityType == quality; });
}

SpecialAntHatchDraw::HeroPtr Record(const Rows::DRSpecialAnt& row) {
    const int star = SaveSpecialAntHatchInfoMgr::Instance().GetInitStar(row.QualityType());
    return SaveSpecialAntMgr::Instance().GetNewSpecialAntInfo(row, star, 1, 1, false);
}

} // namespace

SpecialAntHatchDraw::HeroPtr SpecialAntHatchDraw::ExtractionUp() {
    auto& info = *SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    // Counting comes before the lookup, so with a counter at 0 the first draw asks for row 1. The
    // count stays raised even if the draw then returns null.
    info.extractCount += 1;
    if (const auto* scripted = ScriptedRow(info.extractCount)) return GetSpecialAnt(scripted->AntId());
    return GetSpecialAnt();
}

SpecialAntHatchDraw::HeroPtr SpecialAntHatchDraw::GetSpecialAnt(int heroId) {
    const auto* row = DTSpecialAntMgr::Instance().GetDataById(heroId);
    if (!row) {
        engine::Log::Error(Format("SpecialAntHatchDraw: no hero row {0}", heroId));
        return nullptr;
    }
    return Record(*row);
}

SpecialAntHatchDraw::HeroPtr SpecialAntHatchDraw::GetSpecialAnt() {
    const auto heroes = DTSpecialAntMgr::Instance().GetSpecialAntByGroup(GetSpecialGroup());
    // The constant is an int, so this resolves to the id overload, which can still return null if
    // that row is missing too.
    if (heroes.empty()) return GetSpecialAnt(FallbackHeroId);
    return Record(*Pick(heroes));
}

SpecialAntHatchDraw::HeroPtr SpecialAntHatchDraw::GetSpecialAnt(QualityType qualityType) {
    const auto& table = DTSpecialAntMgr::Instance();
    const auto odds = Odds();
    std::vector<const Rows::DRSpecialAnt*> reachable;
    for (size_t g = 0; g < odds.size(); ++g) {
        for (const auto* row : table.GetSpecialAntByGroup(int(g) + 1))
            if (row->QualityType() == qualityType) reachable.push_back(row);
        // The odds are cumulative and a roll is at most 99, so a group at 100 catches whatever is
        // left. With 60, 90, 100, 100 groups 1 to 3 are collected and group 4 is left out.
        if (odds[g] > 99) break;
    }
    if (reachable.empty()) reachable = table.GetData(int(qualityType));
    if (reachable.empty()) {
        engine::Log::Error(
            Format("SpecialAntHatchDraw: the hero table has no hero of quality {0}", int(qualityType)));
        return nullptr;
    }
    return Record(*Pick(reachable));
}

std::vector<int> SpecialAntHatchDraw::Odds() {
    const int level = std::max(1, HighestOccupyLevel());
    const int column = std::max(1, SavePlayerMgr::Root().fightData.saveMonsterData.curHighestNestIndex);
    return DTSpecialAntHatchProbabilityMgr::Instance().GetPbl(level, column);
}

// With odds 60, 90, 100 a roll of 60 gives group 1, 61 gives group 2 and 95 gives group 3. An
// empty list falls through to group 1.
int SpecialAntHatchDraw::GroupOfRoll(const std::vector<int>& odds, int roll) {
    for (size_t i = 0; i < odds.size(); ++i)
        if (odds[i] >= roll) return int(i) + 1;
    return 1;
}

int SpecialAntHatchDraw::GetSpecialGroup() {
    const auto odds = Odds();
    return GroupOfRoll(odds, engine::Rng::Int(0, 100));
}

void SpecialAntHatchDraw::ApplyGuarantee(EggSpecialType kind, std::vector<HeroPtr>& drawn) {
    if (drawn.empty()) return;
    QualityType wanted = QualityType::None;
    switch (kind) {
    case EggSpecialType::gold:
        if (!HasQuality(drawn, QualityType::Legend)) {
            engine::Log::Debug("没有传说");
            wanted = QualityType::Legend;
        }
        break;
    case EggSpecialType::orange:
        if (!HasQuality(drawn, QualityType::Legend)) wanted = QualityType::Legend;
        break;
    case EggSpecialType::normal:
        // The comparison is strict: level 12 gets no Epic guarantee, level 13 does. A Legend in
        // the batch also satisfies it.
        if (!HasQuality(drawn, QualityType::Legend) && !HasQuality(drawn, QualityType::Epic) &&
            HighestOccupyLevel() > EpicGuaranteeLevel)
            wanted = QualityType::Epic;
        break;
    }
    if (wanted == QualityType::None) return;
    const size_t at = size_t(engine::Rng::Int(0, int(drawn.size())));
    // If no hero of the wanted quality can be drawn, the original record keeps its place, so the
    // batch never gains a null or changes size here.
    if (HeroPtr hero = GetSpecialAnt(wanted)) drawn[at] = hero;
}

} // namespace Moru
