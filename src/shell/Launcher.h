#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace Moru {

// Builds the launcher scene: from its document in the content when there is one,
// otherwise the root object with the entry component and its defaults. The entry then
// starts the game on its first frame.
namespace Launcher {
// The launcher document, relative to the content folder.
inline constexpr const char* DocumentPath = "Assets/GameMain/Scenes/Launcher.scene";
// The entry's object, or null (with an error line) when the document cannot be built.
engine::GameObject* Build();
} // namespace Launcher

} // namespace Moru
