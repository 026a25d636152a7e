/*
 * Collects the overlay's widgets during a frame and turns them into draw commands at its end. One
 * function-local state holds the on/off switch and the widget list that all calls share. The order
 * is NewFrame, then the Label and Button calls, then AppendTo; without NewFrame, widgets of
 * earlier frames would pile up. Button also answers at once, from this frame's input, whether it
 * was pressed.
 */
#include "engine/DebugGui.h"

#include "engine/Input.h"
#include "engine/RenderList.h"
#include "engine/Screen.h"

namespace engine {

namespace {
struct GuiState {
    bool enabled = false;
    std::vector<DebugGui::Widget> widgets;
    size_t used = 0; // widgets kept from frame to frame; the first `used` are this frame's
    std::vector<DebugGui::Widget> view;
};
GuiState& GuiFrame() {
    static GuiState s;
    return s;
}
} // namespace

bool DebugGui::Enabled() {
    return GuiFrame().enabled;
}

void DebugGui::SetEnabled(bool on) {
    GuiFrame().enabled = on;
    // Drops what was already collected, so Widgets() is empty at once and switching back on does
    // not bring old widgets back.
    if (!on) NewFrame();
}

void DebugGui::NewFrame() {
    GuiFrame().used = 0;
}

namespace {
DebugGui::Widget& NextWidget(const glm::vec4& rect, std::string_view label, bool button,
                             const DebugGui::Style& style) {
    GuiState& s = GuiFrame();
    // The list grows only when a frame needs more slots than it has; a reused slot still holds an
    // old widget, so every field must be written below.
    if (s.used == s.widgets.size()) s.widgets.emplace_back();
    DebugGui::Widget& w = s.widgets[s.used++];
    w.rect = rect;
    w.label.assign(label);
    w.button = button;
    w.style = style;
    return w;
}
} // namespace

void DebugGui::Label(const glm::vec4& rect, std::string_view text, const Style& style) {
    NextWidget(rect, text, false, style);
}

bool DebugGui::Button(const glm::vec4& rect, std::string_view label) {
    NextWidget(rect, label, true, Style{});
    if (!Input::ReleasedThisFrame()) return false;
    const glm::vec2 p = Input::PointerPosition();
    // The pointer counts up from the bottom, the rect down from the top: at height 1080, a pointer
    // y of 1000 is 80 from the top, inside a rect with y 60 and height 30.
    const float fromTop = float(Screen::Height()) - p.y;
    return p.x >= rect.x && p.x <= rect.x + rect.z && fromTop >= rect.y && fromTop <= rect.y + rect.w;
}

const std::vector<DebugGui::Widget>& DebugGui::Widgets() {
    GuiState& s = GuiFrame();
    // A view of this frame's widgets only; the storage behind it stays.
    s.view.assign(s.widgets.begin(), s.widgets.begin() + long(s.used));
    return s.view;
}

void DebugGui::AppendTo(RenderList& out) {
    GuiState& s = GuiFrame();
    if (!s.enabled) return;
    const float height = out.screen.y;
    for (size_t i = 0; i < s.used; ++i) {
        const Widget& w = s.widgets[i];
        // Output pixels have their origin at the bottom left.
        const float x0 = w.rect.x, x1 = w.rect.x + w.rect.z;
        const float y1 = height - w.rect.y, y0 = y1 - w.rect.w;
        if (w.style.background) {
            DrawCmd box;
            box.op = DrawOp::Polygon;
            box.color = {0.15f, 0.15f, 0.15f, 0.8f};
            // Read before the corners are pushed, so it is the index of this box's first one.
            box.first = uint32_t(out.points.size());
            box.count = 4;
            for (glm::vec2 p : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x1, y1), glm::vec2(x0, y1)}) {
                out.points.push_back(p);
                out.uvs.push_back(glm::vec2(0.f));
            }
            out.cmds.push_back(box);
        }
        DrawCmd text;
        text.op = DrawOp::Text;
        text.align = w.style.topLeft ? TextAlign::UpperLeft : TextAlign::MiddleCenter;
        text.color = w.style.color;
        text.text = w.label;
        text.fontSize = w.style.fontSize > 0.f ? w.style.fontSize : kShapeNamePixels;
        text.rect = {x0, y0, w.rect.z, w.rect.w};
        out.cmds.push_back(text);
    }
}

} // namespace engine
