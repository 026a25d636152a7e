#include "tables/managers/DTVictoryAwardMgr.h"

namespace Moru {

std::pair<int, int> DTVictoryAwardMgr::Range(const std::string& cell) {
    std::vector<int> bounds = GameDataUtils::ReadIntList(cell, '|');
    if (bounds.size() < 2) {
        engine::Log::Error("DTVictoryAwardMgr: the range '" + cell + "' needs two numbers");
        int only = bounds.empty() ? 0 : bounds[0];
        return {only, only};
    }
    return {bounds[0], bounds[1]};
}

int DTVictoryAwardMgr::Draw(const std::string& cell) {
    auto [low, high] = Range(cell);
    return engine::Rng::Int(low, high + 1);
}

} // namespace Moru
