#pragma once

namespace platform {
// Registers the platform's components for scene and template documents ("SplinePath",
// "SplineFollower", "BehaviorTree", "FracturedObject", "FracturedChunk") and the tree
// runner's own nodes. Called at start-up and from test set-up, after the engine's.
void RegisterPlatformTypes();
} // namespace platform
