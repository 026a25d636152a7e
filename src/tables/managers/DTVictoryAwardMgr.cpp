/*
 * Reads a "min|max" cell and draws a whole number from it: Draw calls Range, which logs what
 * TryRange rejects and falls back to 0 and 0.
 */
#include "tables/managers/DTVictoryAwardMgr.h"

#include "core/NumberParse.h"

namespace Moru {

std::optional<std::pair<int, int>> DTVictoryAwardMgr::TryRange(const std::string& cell) {
    const size_t bar = cell.find('|');
    int low = 0, high = 0;
    // "3|7" passes; "5", "1|2|3" and "7|3" do not. The missing bar is tested first, since bar + 1
    // would then wrap round to 0.
    if (bar == std::string::npos || cell.find('|', bar + 1) != std::string::npos ||
        !TryParseInt(std::string_view(cell).substr(0, bar), low) ||
        !TryParseInt(std::string_view(cell).substr(bar + 1), high) || low < 0 || high < low)
        return std::nullopt;
    return std::pair{low, high};
}

std::pair<int, int> DTVictoryAwardMgr::Range(const std::string& cell) {
    // A malformed cell gives nothing rather than a guess.
    auto range = TryRange(cell);
    if (!range) {
        engine::Log::Error("DTVictoryAwardMgr: the range '" + cell + "' is not min|max");
        return {0, 0};
    }
    return *range;
}

int DTVictoryAwardMgr::Draw(const std::string& cell) {
    auto [low, high] = Range(cell);
    // The generator excludes its upper bound, hence high + 1: "2|4" can give 2, 3 or 4.
    return engine::Rng::Int(low, high + 1);
}

} // namespace Moru
