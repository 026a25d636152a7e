#pragma once
#include <cstddef>
#include <vector>

namespace Moru {

// The assembly panel's row of pages without its widgets: where the row stands for each
// page and which page a swipe of a given length ends on.
class EvolutionPages {
public:
    // How far past the first or last page a swipe may drag the row.
    static constexpr float Overdrag = 100.f;
    // A swipe shorter than this stays on its page.
    static constexpr float MinSwipe = 50.f;

    EvolutionPages(int screenWidth, int pageCount);

    int Index() const { return index; }
    int Radius() const { return radius; }
    float MinX() const { return minX; }
    float MaxX() const { return maxX; }
    // The row's x with page k in view.
    float PosX(int page) const { return posXList[std::size_t(page)]; }
    // The row's x while dragged, kept near the pages.
    float ClampDrag(float x) const;
    // The page a finished swipe of length d (start x minus current x) goes to.
    int SetCenter(float d) const;
    // Makes page p (clamped to the pages there are) the one shown; its row x.
    float GridMoveToPos(int p);

private:
    int index = 0;
    int radius;
    float minX, maxX;
    std::vector<float> posXList;
};

} // namespace Moru
