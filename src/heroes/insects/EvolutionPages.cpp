/*
 * Does the paging arithmetic: SetCenter only proposes a page, and GridMoveToPos then clamps and
 * stores it.
 */
#include "heroes/insects/EvolutionPages.h"

#include <algorithm>
#include <cmath>

namespace Moru {

EvolutionPages::EvolutionPages(int screenWidth, int pageCount)
    : radius(screenWidth / 2), minX(-2.f * float(screenWidth)), maxX(3.f * float(screenWidth)) {
    // At width 1000, page 0 stands at 3000 and page 5 at -2000, which is minX.
    for (int k = 0; k < pageCount; ++k)
        posXList.push_back(maxX - float(k) * float(screenWidth));
}

float EvolutionPages::ClampDrag(float x) const {
    return std::clamp(x, minX - Overdrag, maxX + Overdrag);
}

int EvolutionPages::SetCenter(float d) const {
    // At width 1000, d = 1600 gives (500 + 1600) / 1000 = 2 pages.
    const int s = d > 0 ? 1 : -1;
    const float length = std::fabs(d);
    if (length >= MinSwipe && length <= float(radius)) return index + s;
    // Longer swipes move by about d / screen width pages; shorter ones stay.
    return index + int(float(s * radius) + d) / (2 * radius);
}

float EvolutionPages::GridMoveToPos(int p) {
    // Without pages the clamp's upper bound would be -1, below its lower one.
    if (posXList.empty()) return maxX;
    index = std::clamp(p, 0, int(posXList.size()) - 1);
    return posXList[std::size_t(index)];
}

} // namespace Moru
