#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "platform/TreeValues.h"

namespace engine {
class Camera;
}

namespace Moru {

class IFight;

// The occupy war's battle camera (also the forest's and the bosses'): it aims its field
// of view by the number of enemies once, follows the player unit closest to an enemy for
// a while and then the centre of all units. The player cannot move it.
class CameraLevel02 : public engine::ComponentT<CameraLevel02> {
public:
    // The battle camera on the main camera, or none.
    static CameraLevel02* OfMain();

    glm::vec3 positionOffset{0.f};
    glm::vec3 angleOffset{46.6f, 129.8f, -7.45f};
    float changeFollowTargetDuration = 2.f;
    bool isEnterFight = false;
    float followSpeed = 0.f;
    float preDistance = 5.f;
    float min_distance = 0.f;
    engine::Ref<engine::Transform> target;
    glm::vec3 targetPos{0.f};
    glm::vec3 fightTargetPos{0.f};
    platform::TransformListPtr antLst;
    platform::TransformListPtr enemyLst;
    IFight* OwnerCtr = nullptr;
    bool isFightFinish = false;
    glm::vec3 oriPos{0.f};
    glm::quat oriRotation{1.f, 0.f, 0.f, 0.f};

    // Back to where it was made; the next battle follows its closest unit only 0.1 s.
    // The field-of-view aim and the lists are taken once per scene (isEnterFight stays).
    void ResetCamera();

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Follow(float dt);
};

// The adventure scene's camera: fixed angles, a field of view by the number of heroes,
// and a smooth follow of the heroes that still walk.
class CameraLevel04 : public engine::ComponentT<CameraLevel04> {
public:
    engine::Ref<engine::Transform> playerOrigin;
    glm::vec3 BornPos{8.f, 10.f, 12.f};
    glm::vec3 fightOffset{9.f, 10.f, 12.f};
    glm::vec3 eulerAngles{60.f, 180.f, 0.f};
    float fightFollowSpeed = 3.f;
    float preDistance = 5.f;
    glm::vec3 targetPos{0.f};
    glm::vec3 preTargetPos{0.f};
    platform::TransformListPtr antLst;
    platform::TransformListPtr enemyLst;
    IFight* OwnerCtr = nullptr;
    bool isPause = false;
    bool initBorn = true;
    int enterFightCount = 0;

    void EnterFight();
    void InitBornPos();

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Follow(float dt);
    std::string m_PlayerOriginName;
};

} // namespace Moru
