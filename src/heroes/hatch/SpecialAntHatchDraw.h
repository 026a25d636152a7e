#pragma once
#include <memory>
#include <vector>

#include "save/records/SaveSpecialAntHatchInfo.h"
#include "tables/TableEnums.h"

namespace Moru {

class SaveSpecialAntInfo;

// The random draw of hatched heroes: the save's first draws follow the scripted table,
// later ones roll a lay-egg group against odds chosen by the player's progress, and a ten
// draw may swap one hero for the guarantee of its egg kind. Every pick goes through the
// engine's random stream. The records built here are never stored: the hatch form hands
// them to the hero manager.
class SpecialAntHatchDraw {
public:
    using HeroPtr = std::shared_ptr<SaveSpecialAntInfo>;

    // Counts one more draw and draws its hero; none (logged) when the hero it names has no row.
    static HeroPtr ExtractionUp();
    // The unsaved level-1 record of that hero at its initial star, with its first skill.
    static HeroPtr GetSpecialAnt(int heroId);
    // A hero of a rolled group; 10101 when the group has none.
    static HeroPtr GetSpecialAnt();
    // A hero of that quality among the groups the odds can reach, else of the whole table.
    static HeroPtr GetSpecialAnt(QualityType qualityType);
    // Rolls 0..99 against the odds of the current progress.
    static int GetSpecialGroup();

    // The cumulative odds per group for the highest occupy level and the home map's
    // highest nest index (each 0 read as 1).
    static std::vector<int> Odds();
    // The 1-based group of the first odds value at or above the roll; 1 when none is.
    static int GroupOfRoll(const std::vector<int>& odds, int roll);
    // The ten-draw guarantee of the egg kind: replaces one record, at a uniformly chosen
    // position, when the draw lacks the kind's quality.
    static void ApplyGuarantee(EggSpecialType kind, std::vector<HeroPtr>& drawn);

    static constexpr int FallbackHeroId = 10101;
    // The occupy level from which a normal ten draw guarantees an Epic hero.
    static constexpr int EpicGuaranteeLevel = 12;
};

} // namespace Moru
