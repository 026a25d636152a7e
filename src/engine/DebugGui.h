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
    // How a widget's text is drawn; buttons use the defaults.
    struct Style {
        glm::vec4 color{1.f};
        float fontSize = 0.f; // pixels; 0: the overlay's own size
        bool background = true;
        bool topLeft = false; // else centred in the rect
    };
    struct Widget {
        glm::vec4 rect{0.f};
        std::string label;
        bool button = true;
        Style style;
    };

    static bool Enabled();
    static void SetEnabled(bool on);
    // A button: drawn this frame; true in the frame the primary pointer is released over it.
    static bool Button(const glm::vec4& rect, std::string_view label);
    // Text only: drawn this frame, never pressed.
    static void Label(const glm::vec4& rect, std::string_view text, const Style& style);
    // This frame's widgets, in call order.
    static const std::vector<Widget>& Widgets();

    // The runtime: widgets start over before the overlay callbacks run.
    static void NewFrame();
    // Appends this frame's widgets to the frame's primitives (screen of `out`).
    static void AppendTo(RenderList& out);
};

} // namespace engine
