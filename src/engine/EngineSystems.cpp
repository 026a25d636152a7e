#include "engine/Runtime.h"
#include "engine/World.h"

namespace engine {

// Every engine subsystem hooks into the frame here, once per runtime.
void InstallEngineSystems(Runtime& runtime) {
    InstallCoreSystems(runtime);
}

} // namespace engine
