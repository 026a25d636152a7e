#pragma once
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Camera.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "platform/BehaviorTree.h"
#include "platform/Tween.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/EntityData.h"
#include "shell/entities/EntityMoru.h"

namespace Moru {

class SaveSpecialAntInfo;
class IFight;

// The entity data of a hero's display model.
class SpecialAntHighData : public EntityData {
public:
    SpecialAntHighData(int serialId, int entityId) : EntityData(serialId, entityId) {}
};

// A hero's display model: in the raise showcase it strolls under its tree with a level
// and star label turned to the camera; under a preview camera it stands still, unlabelled.
class SpecialAntHighEntity : public EntityMoru, public IUIModel {
public:
    int id = 0;
    int lv = 0;
    bool isShowUI = false;
    engine::Ref<engine::Transform> uiTF;
    engine::Ref<engine::Transform> starTF;
    engine::Ref<engine::WorldText> lvTxt;
    engine::Ref<platform::BehaviorTree> m_behavior;

    int AntId() const { return id; }
    // Showcase mode with that hero.
    void SetInfo(const SaveSpecialAntInfo& info);
    // Preview mode: still, no label, no tree.
    void ShowModle(int heroId);
    void SetStarNum(int s);
    // Counts the label up to the new level.
    void Lv(int v);
    // A star's x in a row of k, 0.7 apart: odd rows start at the centre, even ones just
    // left of it.
    static float StarX(int j, int k);

    void PrepareUIModel(int entityId) override;
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SetEntityTransform() override;

private:
    void FaceCamera();
    void AgentOn(bool on);
    platform::Sequence m_Count;
};

// The raise showcase's camera: follows a model standing near the screen's edge, pans
// with one finger in the upper two fifths of the screen and zooms with two.
class CameraRaise : public engine::ComponentT<CameraRaise> {
public:
    float scaleFactor = 2.f;
    float minOffsetDistance = 3.f;
    glm::vec3 offset{0.f, 0.f, 11.f};
    float followSpeed = 0.1f;
    bool isTouch = false;
    bool isFollow = false;
    float camPos_X = 0.f, camPos_Z = 0.f;
    float addDistance = 0.f;
    float preDistance = 5.f;
    float maxDistance = 0.f, minDistance = 0.f;
    glm::vec3 oriPos{0.f};
    glm::vec3 targetPos{0.f};
    glm::vec3 lastEnterMousePos{0.f};
    glm::vec2 touchPosition1{0.f}, touchPosition2{0.f};
    bool m_IsSingleFinger = false;
    engine::Ref<engine::Camera> m_camera;
    IFight* OwnerCtr = nullptr; // not used

    // The screen margin inside which a model is left where it is.
    static constexpr float EdgeMargin = 200.f;

    void SetTarget(engine::Transform* target);
    void UpdateCamera();
    void OnStart() override;
    void OnUpdate() override;

private:
    void UpdateFollow();
    void Touch();
    void ScaleCamera();
};

} // namespace Moru
