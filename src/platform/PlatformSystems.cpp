/*
 * Installs the tween, task and behaviour-tree services on the given runtime, in that order.
 */
#include "platform/PlatformSystems.h"

#include "platform/Task.h"
#include "platform/TreeSystem.h"
#include "platform/Tween.h"

namespace platform {

void InstallPlatformSystems(engine::Runtime& runtime) {
    detail::InstallTweens(runtime);
    detail::InstallTasks(runtime);
    detail::InstallBehaviorTrees(runtime);
}

} // namespace platform
