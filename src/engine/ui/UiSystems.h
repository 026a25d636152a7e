#pragma once

namespace engine {

class Runtime;

// Input sampling and widget dispatch (input phase), layout (render phase), and the
// preferences saved at shutdown.
void InstallUiSystems(Runtime& runtime);
// Component type names of cameras, renderers and widgets.
void RegisterUiTypes();

} // namespace engine
