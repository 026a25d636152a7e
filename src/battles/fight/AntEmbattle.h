#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "platform/TreeValues.h"

namespace Moru {

// Lines one side of a battle up in blocks before the fight and gives the battle its
// centre and its rectangle ("FightRect" of the units' trees). The origin's rotation
// turns the whole formation, and every unit faces back against the origin's forward.
class AntEmbattle : public engine::ComponentT<AntEmbattle> {
public:
    engine::Ref<engine::Transform> playerOriginTR01;
    engine::Ref<engine::Transform> enemyOriginTR01;
    engine::Ref<engine::Transform> centerPos;
    float rowSpacing = 1.f;
    float colSpacing = 2.3f;
    float rowSpecialAntSpacing = 1.f;
    int cols = 9;
    platform::Rect rect;
    // Placing is done on the origin's axes directly, so no group object is kept.
    engine::Ref<engine::Transform> squadParent;

    // Blocks, one behind another from the side's origin: melee soldiers, melee heroes and
    // monsters, ranged soldiers, ranged and garrison heroes. Other units stay where they are.
    void Embattle(const platform::TransformList& unitLst, CampType campType);
    glm::vec3 GetCenterPos() const;

    // Child paths (from this object) of the three points.
    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;

    // Where unit k of n goes in a grid of `rows` rows starting at depth z, and where unit
    // i of n goes in a centred single row: (across, depth) on the origin's axes.
    glm::vec2 GridOffset(int k, int n, int rows, float z) const;
    glm::vec2 RowOffset(int i, int n, float z) const;

private:
    void Place(engine::Transform* unit, const engine::Transform& origin, glm::vec2 offset) const;
    std::string m_PlayerOriginPath, m_EnemyOriginPath, m_CenterPath;
};

} // namespace Moru
