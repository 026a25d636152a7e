#pragma once

namespace engine {

// Component type names of the engine subsystems (physics, navigation, animation, audio).
void RegisterEngineSystemTypes();

} // namespace engine
