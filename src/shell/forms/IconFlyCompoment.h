#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

// One icon of an icon flight: its sprite, start screen point and start scale.
struct IconData {
    std::string iconPath;
    glm::vec3 startPos{0.f};
    glm::vec3 startScale{1.f};
};

// The service that flies reward icons to the main-screen buttons. Until the reward forms
// bring their fly objects, a flight is one image per icon under the service's canvas
// "IconInstances", moved from its start to the end point in a second and then removed.
class IconFlyCompoment : public engine::ComponentT<IconFlyCompoment> {
public:
    static constexpr float FlyTime = 1.f;

    void ShowFlyDebris(const std::string& assetName, const std::vector<IconData>& icons,
                       const glm::vec3& endPos, bool overrideSorting);
    // The hall's collect stream: at most 10 icons of the pile's kind from the world point
    // on screen, scattered within 50 pixels, to the main screen's counter of that kind
    // (the origin until the main screen tells where its counters are).
    void FlyHallColloct(int count, const glm::vec3& startPos, HallFoodType hallFoodType);
    // The same from the screen centre; the crystals end 350 pixels left of their counter.
    void FlyOfflineColloct(int count, HallFoodType hallFoodType);

    // The flights started so far, newest last (asset name and icon count).
    struct Flight {
        std::string assetName;
        size_t iconCount = 0;
        glm::vec3 endPos{0.f};
    };
    const std::vector<Flight>& Flights() const { return m_Flights; }

private:
    std::vector<Flight> m_Flights;
};

} // namespace Moru
