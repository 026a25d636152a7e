#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What a player can press, as a screenshot's layer file lists it for a test that drives
// the window from outside.
struct ScreenWidget {
    GameObject* object = nullptr;
    const char* kind = "button"; // "button" or "toggle"
    std::string root;            // tag of the nearest tagged ancestor ("RootUI"), empty for none
    std::string path;            // the names below that ancestor, '/'-separated
    std::string label;           // the texts shown inside it, in hierarchy order
    bool interactable = false;
};

class ScreenWidgets {
public:
    // Every active, enabled button and toggle, in hierarchy order.
    static std::vector<ScreenWidget> Pressable();
    // The path a tutorial table would name the object by: the names below its nearest
    // tagged ancestor, whose tag goes to `rootTag`; the whole path when none is tagged.
    static std::string PathBelowTaggedRoot(const GameObject& object, std::string* rootTag = nullptr);
};

} // namespace engine
