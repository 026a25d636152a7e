#pragma once

namespace engine {

// Screen size and density as the game sees them: the running back end's size, or the
// headless default outside a runtime.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    static void SetDpi(float dpi);
};

} // namespace engine
