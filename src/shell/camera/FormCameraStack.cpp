/*
 * Adds the camera of the object named "UI Camera" to another camera's overlays, doing nothing for
 * null, for itself or when it is already there.
 */
#include "shell/camera/FormCameraStack.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace Moru {

void StackFormCamera(engine::Camera* camera) {
    if (!camera) return;
    engine::GameObject* ui = engine::Query::FindByName("UI Camera");
    engine::Camera* uiCamera = ui ? ui->Get<engine::Camera>() : nullptr;
    if (!uiCamera || uiCamera == camera) return;
    for (engine::Camera* c : camera->Overlays())
        if (c == uiCamera) return;
    camera->AddOverlay(uiCamera);
}

} // namespace Moru
