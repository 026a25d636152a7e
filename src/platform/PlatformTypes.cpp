#include "platform/PlatformTypes.h"

#include "engine/SceneDocument.h"
#include "platform/SplinePath.h"

namespace platform {
void RegisterPlatformTypes() {
    engine::ComponentTypes::Register<SplinePath>("SplinePath");
    engine::ComponentTypes::Register<SplineFollower>("SplineFollower");
}
} // namespace platform
