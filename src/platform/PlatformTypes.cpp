/*
 * Ties component classes to the names that documents use for them, then adds the tree nodes; a
 * name changed here no longer matches documents written with the old one.
 */
#include "platform/PlatformTypes.h"

#include "engine/SceneDocument.h"
#include "platform/BehaviorTree.h"
#include "platform/FracturedObject.h"
#include "platform/SplinePath.h"
#include "platform/TreeNodes.h"

namespace platform {
void RegisterPlatformTypes() {
    engine::ComponentTypes::Register<SplinePath>("SplinePath");
    engine::ComponentTypes::Register<SplineFollower>("SplineFollower");
    engine::ComponentTypes::Register<BehaviorTree>("BehaviorTree");
    engine::ComponentTypes::Register<FracturedObject>("FracturedObject");
    engine::ComponentTypes::Register<FracturedChunk>("FracturedChunk");
    RegisterTreeNodes();
}
} // namespace platform
