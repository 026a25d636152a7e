/*
 * Takes a finished boost row out of the map, destroys its object and moves the remaining rows up
 * to close the gap.
 */
#include "combat/ui/UISideTip.h"

#include "combat/ui/UIBuffInfo.h"
#include "engine/GameObject.h"

namespace Moru {

void UISideTip::RemoveUIbuff(UIBuffInfo* row) {
    if (!row) return;
    for (auto it = m_BuffInfos.begin(); it != m_BuffInfos.end(); ++it)
        if (it->second.Get() == row) {
            m_BuffInfos.erase(it);
            break;
        }
    row->Destroy();
    LayoutRows();
}

void UISideTip::LayoutRows() {
    int index = 0;
    // Empty references use up no index, so the live rows sit at 0, -90, -180 and so on.
    for (auto& [type, row] : m_BuffInfos)
        if (UIBuffInfo* r = row.Get())
            r->transform()->SetLocalPosition(glm::vec3(0.f, -RowSpacing * float(index++), 0.f));
}

} // namespace Moru
