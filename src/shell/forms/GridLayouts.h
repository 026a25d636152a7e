#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "platform/Ease.h"
#include "platform/Task.h"

namespace Moru {

// How FitGridRows sizes a grid: along which axis its lines run (rows grow it down,
// columns grow it right), and whether it is pinned to its parent's start edge (top or
// left) or keeps its anchors and place and only takes the new length.
struct GridFit {
    engine::RectAxis axis = engine::RectAxis::Vertical;
    bool pin = true;
};

// As minRows: as many whole rows as the parent's length holds.
inline constexpr int RowsInView = -1;

// Fits a grid's length to its children: its parent's length, plus one row (the grid
// layout's cell and spacing) for every started row of perRow children past the first
// minRows rows. A grid without a parent rect, a grid layout or a row size is left alone.
void FitGridRows(engine::GameObject* grid, int childCount, int minRows, int perRow, GridFit fit = {});
// The same for a grid that places its own cells, one rowStep a row; true when the
// children take more than the first minRows rows.
bool FitGridRows(engine::RectTransform* grid, int childCount, int minRows, int perRow, float rowStep,
                 GridFit fit = {});

// Places its children in centred rows of maxCol cells, sized by the first child. Owners
// call ReFreshGrid after changing the children; it lays them out at the end of the frame.
class CustomGridGroup : public engine::ComponentT<CustomGridGroup> {
public:
    int maxCol = 0;
    glm::vec2 spacing{0.f};
    std::vector<std::vector<engine::Ref<engine::GameObject>>> childsRow;

    platform::Task<void> ReFreshGrid();

    void ReadFields(const engine::FieldReader& f) override;

private:
    platform::Task<void> Refresh();
    void Layout();
};

// A grid whose cells fill rows from the top-left corner; added children pop in and the
// ones after them slide to their new cells. The grid grows by whole rows past minCount
// rows.
class GridLoyoutGroupTween : public engine::ComponentT<GridLoyoutGroupTween> {
public:
    struct RectPadding {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    RectPadding Padding;
    glm::vec2 CellSize{0.f};
    glm::vec2 Spacing{0.f};
    std::vector<engine::Ref<engine::GameObject>> GridChild;
    int minCount = 0;
    int rowNum = 0; // cells per row; 0 until first computed
    bool isExpend = false;
    int antnum = 0; // names the added children "0", "1", ...

    void SetRowNum();
    glm::vec3 calculateTarget(int id) const;
    void AddChild(engine::RectTransform* child, int id, float duration, platform::Ease ease);
    void moveChild(int id, float duration, platform::Ease ease);
    void Rearrange(int id, float duration, platform::Ease ease) { moveChild(id, duration, ease); }
    void ExtendedPicture(int minCount, int rowCount);

    void ReadFields(const engine::FieldReader& f) override;
};

} // namespace Moru
