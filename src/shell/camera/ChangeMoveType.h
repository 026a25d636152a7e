#pragma once
#include <string>

#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/EventPool.h"
#include "tables/TableEnums.h"

namespace Moru {

class GuideEndEventArgs;
class GuideStartEventArgs;

// On the colony camera's child "Main Camera": eases the view camera between the
// underground pose (the underground switch point, pitch 0) and the land pose (the land
// switch point, pitch 45) whenever the rig's move type changes. A guide holds the view
// camera at rest: its local pose goes to zero with a field of view of 60 until the
// guide ends.
class ChangeMoveType : public engine::ComponentT<ChangeMoveType> {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    void ReadFields(const engine::FieldReader& f) override;

    void SwitchMoveType(CameraMoveType type);
    CameraMoveType Goal() const { return m_Goal; }
    // The land pose in the rig's space: where the view camera rests and how it is turned.
    // False while the scene names no land switch point.
    bool LandPose(glm::vec3& offset, glm::quat& rotation);

    static constexpr float LandPitch = 45.f;

    engine::Ref<engine::Transform> landSwitchPos;
    engine::Ref<engine::Transform> underSwitchPos;
    float rotationSpeed = 3.f;
    float moveSpeed = 3.f;

private:
    void OnGuideStart(const void* sender, GuideStartEventArgs& e);
    void OnGuideEnd(const void* sender, GuideEndEventArgs& e);

    CameraMoveType m_Goal = CameraMoveType::dragMouseXY;
    bool m_GuideHold = false;
    bool m_Subscribed = false;
    std::string m_LandName, m_UnderName;
};

} // namespace Moru
