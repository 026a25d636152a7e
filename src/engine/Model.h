#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A low-poly model as the window draws it: triangles in their own colours over vertex
// positions, with one or more frames of those positions (a walk cycle, a bob) that play
// at `fps` while the model moves.
struct Model {
    struct Face {
        uint16_t a, b, c;
        uint16_t color; // index into colors
    };
    std::string name;
    std::vector<std::vector<glm::vec3>> frames; // frame 0 is the rest pose
    std::vector<Face> faces;
    std::vector<glm::vec4> colors;
    float fps = 8.f;
    float radius = 0.f; // of frame 0 round the origin
    // A plainer model drawn instead while this one is smaller on screen than lodPixels
    // (its radius in pixels): at a distance its detail is below a pixel anyway.
    std::shared_ptr<const Model> lod;
    float lodPixels = 0.f;
};

// Models by name, each read once from "<folder>/<name>.model" under the content folder:
//   {"frames": [[x, y, z, x, y, z, ...], ...], "faces": [a, b, c, colour, ...],
//    "colors": ["rrggbb", ...], "fps": 8, "lod": {<a model>, "pixels": 24}}
// A name that is not there (or would leave the content folder) is logged once and
// answers none; the renderer then draws its shaded box.
class Models {
public:
    static void SetFolder(const std::string& folder);
    static const std::string& Folder();
    static const Model* Find(const std::string& name);
    // Parses a model document; false with the reason when it is not one.
    static bool Parse(const std::string& text, Model& out, std::string& error);
    // The unit cube centred on the origin, in one colour (white: tinted by the caller).
    static const Model& Box();
    static void ResetForTests();
};

} // namespace engine
