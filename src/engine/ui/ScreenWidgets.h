#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class GameObject;

// What a player can press on the screen, as a screenshot's layer file lists it for a test
// that drives the window from outside.
struct ScreenWidget {
    GameObject* object = nullptr;
    const char* kind = "button"; // "button" or "toggle"
    std::string root;            // tag of the nearest tagged ancestor ("RootUI"), empty for none
    std::string path;            // the names below that ancestor, '/'-separated
    std::string label;           // the texts shown inside it, in hierarchy order
    glm::vec4 rect{0.f};         // x, y, width, height in screen pixels, top-left origin
    bool interactable = false;
    bool hit = false; // a press at its centre reaches it (nothing covers it)
};

class ScreenWidgets {
public:
    // Every active, enabled button and toggle whose rectangle meets the screen, in
    // hierarchy order.
    static std::vector<ScreenWidget> Pressable();
    // The widget's bounding rectangle on the screen (top-left origin); false when it has
    // no rect transform.
    static bool ScreenRect(const GameObject& widget, glm::vec4& rect);
    // The path a tutorial table would name the object by: the names below its nearest
    // tagged ancestor, whose tag goes to `rootTag`; the whole path when none is tagged.
    static std::string PathBelowTaggedRoot(const GameObject& object, std::string* rootTag = nullptr);
};

} // namespace engine
