#pragma once

namespace engine {
class Runtime;
}

namespace platform {

// Hooks the platform's per-runtime services into the frame: the tween service (tweens
// phase), the task scheduler (routines and end-of-frame phases) and the behaviour-tree
// system (its phase, with the run's global tree variables). Called once for each runtime
// that runs tweens, tasks or trees, right after the runtime is made (the engine's own
// systems are installed by the runtime itself); torn down with the runtime.
void InstallPlatformSystems(engine::Runtime& runtime);

} // namespace platform
