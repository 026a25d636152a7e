#include "shell/ShellTypes.h"

#include "engine/SceneDocument.h"
#include "shell/SceneRange.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/camera/ChangeMoveType.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/HideByBoundary.h"
#include "shell/input/FollowMouseObject.h"
#include "shell/input/InputComponent.h"

namespace Moru {

void RegisterShellTypes() {
    engine::ComponentTypes::Register<AntCameraRangeControl>("Moru.AntCameraRangeControl");
    engine::ComponentTypes::Register<ChangeMoveType>("Moru.ChangeMoveType");
    engine::ComponentTypes::Register<UICameraControl>("Moru.UICameraControl");
    engine::ComponentTypes::Register<InputComponent>("Moru.InputComponent");
    engine::ComponentTypes::Register<HideByBoundary>("Moru.HideByBoundary");
    engine::ComponentTypes::Register<FollowMouseObject>("Moru.FollowMouseObject");
    // Tree tasks join the runner's own nodes in its one registry.
    platform::TreeNodeTypes::Register<SceneRange>("SceneRange");
}

} // namespace Moru
