#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/TreeValues.h"

namespace Moru {

// The older occupy mode that fights a whole stage as one run along a path, with scene
// items lying between the battle points. While it runs, the trees of its units reach it
// through instance().
class OccFightSystemCP : public engine::ComponentT<OccFightSystemCP, engine::Component> {
public:
    // Walking targets scatter this far around a battle point, on x and z.
    static constexpr float CenterSpread = 3.f;

    // The running mode, or null in every other battle.
    static OccFightSystemCP* instance() { return s_Instance.Get(); }

    // The scene items still lying on the path, in the order they were shown.
    platform::TransformListPtr itemLst = std::make_shared<platform::TransformList>();
    // 0-based index of the level being fought.
    int fightIndex = 0;
    engine::Ref<engine::GameObject> point;
    // The battle points of the levels ("Point1/CenterPos" children), in level order.
    std::vector<glm::vec3> pointLst;

    // The current level's battle point with a fresh random offset on x and z.
    glm::vec3 GetCenterPos() const;

    void OnStart() override;
    void OnDestroyed() override;

private:
    static inline engine::Ref<OccFightSystemCP> s_Instance;
};

} // namespace Moru
