#pragma once
#include "framework/Asset.h"

namespace framework {
class SceneService;
}

namespace Moru {

namespace Rows {
class DRScene;
}

// Battle scenes load beside the world scene and become the active scene while they are
// loaded; the world's lighting is off in between and the music follows the scene.
namespace SceneExtension {

// Loads the scene of that row with order 10. An id without a row loads nothing.
void LoadScene(framework::SceneService& sceneComponent, int sceneId,
               const framework::UserData& userData = {});
// Unloads the scene of that row; the world's lighting and music come back 0.1 s after.
void UnloadScene(framework::SceneService& sceneComponent, int sceneId);
// Whether a scene LoadScene loaded is loaded and not being unloaded.
bool BattleSceneLoaded(const framework::SceneService& sceneComponent);
// The scene table's row of an id, or null.
const Rows::DRScene* SceneRow(int sceneId);

} // namespace SceneExtension
} // namespace Moru
