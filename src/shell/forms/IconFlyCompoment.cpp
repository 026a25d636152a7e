#include "shell/forms/IconFlyCompoment.h"

#include <algorithm>

#include "core/CommonUtility.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/TransformTweens.h"

namespace Moru {

void IconFlyCompoment::ShowFlyDebris(const std::string& assetName, const std::vector<IconData>& icons,
                                     const glm::vec3& endPos, bool overrideSorting) {
    (void)overrideSorting;
    m_Flights.push_back({assetName, icons.size(), endPos});
    engine::GameObject* canvas = gameObject()->FindChild("IconInstances");
    if (!canvas) canvas = gameObject();
    for (const IconData& icon : icons) {
        engine::GameObject* go = engine::GameObject::Create(icon.iconPath, canvas);
        go->UseTransform<engine::RectTransform>();
        go->AddComponent<engine::Image>()->SetSpriteName(icon.iconPath);
        go->transform()->SetPosition(icon.startPos);
        go->transform()->SetLocalScale(icon.startScale);
        platform::Tweens::Move(go->transform(), endPos, FlyTime);
        engine::Destroy(go, FlyTime);
    }
}

void IconFlyCompoment::FlyHallColloct(int count, const glm::vec3& startPos, HallFoodType hallFoodType) {
    constexpr float radius = 50.f;
    const engine::Camera* camera = engine::Cameras::Main();
    glm::vec3 screen = camera ? camera->WorldToScreen(startPos) : glm::vec3(0.f);
    screen.z = 0.f;
    std::vector<IconData> icons(size_t(std::clamp(count, 0, 10)));
    for (IconData& icon : icons) {
        icon.iconPath = "Award/" + CommonUtility::GetIconByHallFoodType(hallFoodType);
        icon.startPos =
            screen + glm::vec3(engine::Rng::Float(-radius, radius), engine::Rng::Float(-radius, radius), 0.f);
    }
    ShowFlyDebris("IconFlyRewrad", icons, glm::vec3(0.f), true);
}

void IconFlyCompoment::FlyOfflineColloct(int count, HallFoodType hallFoodType) {
    const glm::vec3 centre(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f,
                           0.f);
    std::vector<IconData> icons(size_t(std::clamp(count, 0, 10)));
    for (IconData& icon : icons) {
        icon.iconPath = "Award/" + CommonUtility::GetIconByHallFoodType(hallFoodType);
        icon.startPos = centre;
    }
    glm::vec3 end(0.f);
    if (int(hallFoodType) >= 2) end.x -= 350.f;
    ShowFlyDebris("IconFlyRewrad", icons, end, true);
}

} // namespace Moru
