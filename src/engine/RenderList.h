#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/Renderer.h"

namespace engine {

struct DrawList;
class Texture;

enum class DrawOp : uint8_t {
    Target,    // what follows draws into `texture` (none: the screen), cleared first
    Polygon,   // filled, star-shaped from its first point (fan), optionally textured
    Line,      // a polyline `width` pixels wide
    Text,      // a label laid out inside `rect`
    Triangles, // `count` vertices of `tris` from `first`, three a triangle, each in its colour
};

namespace TextStyle {
constexpr uint8_t Bold = 1;
constexpr uint8_t Italic = 2;
} // namespace TextStyle

// One primitive. Positions are output pixels with the engine's origin at the bottom left;
// the back end flips them once for its own output. Text views point into the scene's
// strings and are valid only until game code runs again.
struct DrawCmd {
    DrawOp op = DrawOp::Polygon;
    uint8_t style = 0;   // TextStyle bits
    bool gray = false;   // draw greyed (the "_IsGray" material switch)
    bool rich = false;   // text: the markup applies
    bool caret = false;  // text: a focused input field's caret after the text
    bool ifFits = false; // text: drawn only when its line fits the rect's width
    TextAlign align = TextAlign::UpperLeft;
    uint32_t first = 0, count = 0; // points (and uvs) of polygons and lines
    glm::vec4 color{1.f};
    glm::vec4 clip{0.f, 0.f, -1.f, -1.f}; // x, y, width, height; width < 0: none
    const Texture* texture = nullptr;     // polygon fill or target
    std::string_view text;                // text
    float fontSize = 0.f;                 // pixels
    float textScale = 1.f;                // pixels per unit of the label's own sizes (rich-text sizes)
    float width = 1.f;                    // line width in pixels
    glm::vec4 rect{0.f};                  // text: x, y, width, height
    glm::vec4 outlineColor{0.f};          // alpha 0: no outline
    glm::vec2 outlineOffset{0.f};         // pixels
};

struct TriVertex {
    glm::vec2 p;
    glm::u8vec4 c;
};

// Everything one frame draws, back to front, in storage kept from frame to frame.
struct RenderList {
    std::vector<DrawCmd> cmds;
    std::vector<glm::vec2> points;
    std::vector<glm::vec2> uvs;  // one per point; texture space, v downwards
    std::vector<TriVertex> tris; // the models' shaded triangles
    glm::vec2 screen{0.f};

    void Clear();
    size_t CountOf(DrawOp op) const;
};

// Name size and colour of the labels written on scene shapes.
constexpr float kShapeNamePixels = 16.f;
// What stands in for a sprite that has no art: an unmistakable colour no art uses.
constexpr glm::vec4 kMissingSprite{1.f, 0.f, 1.f, 1.f};

// The developer view: each scene object's (or entity's) name written on its shape. Off in
// play; a developer build turns it on with a key.
void SetShowNames(bool on);
bool ShowNames();

// Turns the frame's cameras, scene renderers and widget lists into primitives: each
// camera draws its layers' renderers far to near (models as triangles shaded by a fixed
// light, far faces first; a renderer without a model as its shaded box; sprites, 3D
// texts, lines), then the canvases drawn through it; canvases without a camera come last.
// Images take their sprites from the sprite atlas (sliced ones keep their borders);
// a name without art draws the magenta marker. Positions come from the same camera math
// as hit tests and ray picks.
void BuildRenderList(const DrawList& list, RenderList& out);

} // namespace engine
