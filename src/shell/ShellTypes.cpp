#include "shell/ShellTypes.h"

#include "engine/SceneDocument.h"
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
}

} // namespace Moru
