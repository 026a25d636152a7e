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
// Starts reading what the build will read (the sprite collection) on a loader thread, so
// it is parsed while the program sets itself up; the build takes it.
void ReadAhead();
} // namespace Launcher

} // namespace Moru
