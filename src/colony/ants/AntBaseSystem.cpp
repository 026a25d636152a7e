/*
 * Offers a controller's ants that are not working to a controller in need, and sends single ants
 * along a route to their rest point.
 */
#include "colony/ants/AntBaseSystem.h"

#include "colony/ants/AntWorkStates.h"
#include "tables/managers/PathMgrs.h"

namespace Moru {

void IAntControlExtension::AntAssignOut(IAnt* ctrl, AntList& lst) {
    for (int i = int(lst.size()) - 1; i >= 0; --i) {
        // If one hand-over removes several ants, indices past the new end are skipped.
        if (i >= int(lst.size())) continue;
        AntWorkEntity* ant = lst[size_t(i)].Get();
        if (ant && !ant->IsWorking()) ant->AssignAnt(ctrl);
    }
}

void IAntControlExtension::BackRestExt(IAnt* ctrl, AntWorkEntity* ant, const glm::vec3& targetPos,
                                       int targetNodeId) {
    (void)ctrl;
    if (!ant) return;
    ant->ChangeFmsState<AntWorkMoveState>();
    const PathInfo here = ant->CurrentStep();
    ant->StartMove(DTMovePathMgr::Instance().GetPath(here, targetNodeId, targetPos), targetPos);
}

} // namespace Moru
