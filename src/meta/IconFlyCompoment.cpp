/*
 * Sends reward icons flying: one image object is spawned per icon, tweened from its own start
 * position to a shared end point, and destroyed when the flight time is up.
 */
#include "meta/IconFlyCompoment.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/TransformTweens.h"

namespace Moru {

void IconFlyCompoment::ShowFlyDebris(const std::string& assetName, const std::vector<IconData>& icons,
                                     const glm::vec3& endPos, bool overrideSorting) {
    (void)overrideSorting;
    // Logged before any icon is spawned, so an empty list still leaves an entry, with a count of
    // 0.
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
        // The same FlyTime drives the tween and the delayed destroy, so changing one alone would
        // cut flights short or leave icons parked at the end point.
        engine::Destroy(go, FlyTime);
    }
}

} // namespace Moru
