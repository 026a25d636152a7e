#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Moru {

class SaveForestAntInfo;
class SaveSpecialAntInfo;

namespace Rows {
class DRForestAntMap;
}

// The rules of the forest capture, shared by its forms and tests.
namespace ForestRules {

// Sweep-ticket item of a map: 405, 406, 407 for maps 1, 2, 3, 405 for any other.
int TicketItemOf(int mapId);
// The ticket sprite of maps 1 to 3; empty for any other.
std::string TicketSpriteOf(int mapId);

// A wild hero's level around the spot's base level: a whole step of -2..2 below level
// 20, else a float share of -10 %..+11 % rounded half to even; never below 1.
int WildLevel(int baseLevel);

// Fills a spot with a fresh group. antId 0 draws a kind of the spot's quality that no
// spot of the map holds (all kinds of the quality when none is free); lv 0 draws the
// levels. A spot without a row keeps its group and logs.
void RefreshAnt(SaveForestAntInfo& info, int antId, int lv,
                const std::vector<std::shared_ptr<SaveForestAntInfo>>& mapSpots);

// One fragment cell "chance#min|max".
struct FragmentCell {
    float chance = 0.f;
    int min = 0;
    int max = 0;
};
// Strict: anything else is none.
std::optional<FragmentCell> ParseFragmentCell(const std::string& cell);

// The star grades of the four fragment columns.
inline constexpr int FragmentGrades[4] = {1, 3, 5, 6};

// One fragment drop: a column's grade and count.
struct FragmentDrop {
    int grade = 0;
    int count = 0;
};
// The drops of a spot whose best wild star is bestStar: each column of a grade up to
// it drops when its chance reaches a uniform draw; of more than three, one drawn at
// random is left out. A bad cell drops nothing and logs the area and the column.
std::vector<FragmentDrop> FallFragments(const Rows::DRForestAntMap& row, int bestStar);

// Whether the victory captures: the spot's chance beats a draw of 0..99, or it is the
// first capture of the save.
bool Captures(float fallAnt, bool firstEnter);

} // namespace ForestRules

} // namespace Moru
