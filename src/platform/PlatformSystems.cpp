#include "platform/PlatformSystems.h"

#include "platform/Task.h"
#include "platform/Tween.h"

namespace platform {

void InstallPlatformSystems(engine::Runtime& runtime) {
    detail::InstallTweens(runtime);
    detail::InstallTasks(runtime);
}

} // namespace platform
