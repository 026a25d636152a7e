#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct RenderList;

// Immediate-mode developer overlay: components that define OnDebugOverlay call these each
// frame and the frame draws what they asked for on top of everything. Rectangles are
// screen pixels x, y, width, height with the origin at the top left, as overlay tools
// lay them out. Off unless a back end turns it on (the window does).
class DebugGui {
public:
    struct Widget {
        glm::vec4 rect{0.f};
        std::string label;
    };

    static bool Enabled();
    static void SetEnabled(bool on);
    // A button: drawn this frame; true in the frame the primary pointer is released over it.
    static bool Button(const glm::vec4& rect, std::string_view label);
    // This frame's widgets, in call order.
    static const std::vector<Widget>& Widgets();

    // The runtime: widgets start over before the overlay callbacks run.
    static void NewFrame();
    // Appends this frame's widgets to the frame's primitives (screen of `out`).
    static void AppendTo(RenderList& out);
};

} // namespace engine
