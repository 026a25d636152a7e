/*
 * Tells whether the pointer is on the user interface and passes on device details from the engine.
 * The test without arguments looks for a hit on the UI layer first and falls back to the event
 * system's own answer.
 */
#include "core/Tools.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/ui/EventSystem.h"

namespace Moru {

bool Tools::IsPointerOverGameObject() {
    const int uiLayer = engine::Layers::ByName("UI");
    for (const engine::WidgetHit& hit : engine::EventSystem::HitTestAll(engine::Input::PointerPosition())) {
        // The hit holds a handle, so the object is fetched and tested for null before its layer is
        // read.
        const engine::GameObject* go = hit.object.Get();
        if (go && go->layer() == uiLayer) {
            engine::Log::Debug("UI被点击，停止射线检测");
            return true;
        }
    }
    // On phones the question is asked for the first finger; the touch count is tested first
    // because GetTouch(0) needs a touch.
    const engine::RuntimePlatform platform = engine::App::platform;
    if (platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhone)
        return engine::Input::TouchCount() > 0 &&
               engine::EventSystem::PointerOverWidget(engine::Input::GetTouch(0).fingerId);
    return engine::EventSystem::PointerOverWidget();
}

bool Tools::IsPointerOverGameObject(glm::vec2 screenPosition) {
    const std::vector<engine::WidgetHit> hits = engine::EventSystem::HitTestAll(screenPosition);
    if (hits.size() != 1) return false;
    const engine::GameObject* go = hits.front().object.Get();
    return go && go->name() == "ClickNoIgnore";
}

std::string Tools::DeviceIdentifier() {
    return engine::Device::UniqueId();
}

std::string Tools::DeviceModel() {
    return engine::Device::Model();
}

} // namespace Moru
