#pragma once

namespace engine {
class Runtime;
}

namespace platform {

// Hooks the platform's per-runtime services into the frame: the tween service (tweens
// phase) and the task scheduler (routines and end-of-frame phases). Called once for each
// runtime that runs tweens or tasks, right after the runtime is made (the engine's own
// systems are installed by the runtime itself); torn down with the runtime.
void InstallPlatformSystems(engine::Runtime& runtime);

} // namespace platform
