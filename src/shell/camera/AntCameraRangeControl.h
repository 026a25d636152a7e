#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "framework/EventPool.h"
#include "platform/Task.h"
#include "platform/Tween.h"
#include "shell/camera/ChangeMoveType.h"
#include "tables/TableEnums.h"

namespace Moru {

class GuideEndEventArgs;
class GuideStartEventArgs;

// The colony camera rig. The player drags the view with one finger, it glides on after
// release, and two fingers pinch the zoom. Underground the rig slides in x-y at a fixed
// depth; over the ground it slides in x-z. Dragging past the top of the underground
// view and letting go switches to the land view; dragging the land view back past its
// far edge switches underground. Forms, the guide and focus moves switch the player's
// control off with pause.
//
// The rig object carries its own camera (screen to world for dragging; its orthographic
// size follows the zoom) and a child "Main Camera" whose camera draws the view (its
// field of view is the zoom the player sees) and eases between the two views.
class AntCameraRangeControl : public SingletonOfMono<AntCameraRangeControl, SceneInstance::PlacedOnly> {
public:
    using Callback = std::function<void()>;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void ReadFields(const engine::FieldReader& f) override;

    bool isFocus() const { return _isFocus; }
    void SetIsFocus(bool value) { _isFocus = value; }
    bool pause() const { return _pause || m_OpeningPoseHeld; }
    // Forms and the guide switch control off and on; the tutorial's opening pose stays held
    // through that until a scripted move or the guide places the camera (the pose's angles
    // look away from the nest under the player's drag rules).
    void SetPause(bool value) { _pause = value; }
    CameraMoveType MoveType() const { return m_MoveType; }
    // Also eases "Main Camera" to the pose of that view.
    void SetMoveType(CameraMoveType value);
    engine::Camera* MapCamera() const { return m_Camera.Get(); }

    // Focus and scripted moves. "In the guide" below means a tutorial guide runs: the
    // focus moves then snap instead of tweening.
    // Zooms both cameras to toDistance over duration on unscaled time (at once in the guide).
    void ChangeToDistance(float toDistance, float duration, Callback callback);
    // Flies to a room's pose (a focus text of its form row) while the form is open.
    void RoomFocus(CameraMoveType moveType, const std::string& jsonInfo, bool isLand);
    // Flies back and gives control back; a second call while one runs finishes at once.
    platform::Task<int> RoomFocusCancel();
    void ClearFocusState(bool move);
    // Moves and turns to the pose of a focus text {"pos": "x|y|z", "angle": "x|y|z",
    // "distance": n}; keeps control off. A malformed text is logged and moves nothing.
    void MoveAndRotate(CameraMoveType moveType, const std::string& jsonInfo, float posDuration,
                       float disDuration);
    // Focuses a world point: above height 26 in the land view, otherwise underground.
    void MoveToTargetPos(const glm::vec3& pos, float dst, float posDuration, float disDuration);
    // Where the rig stands at the given height so that the land view looks at pos.
    glm::vec3 LandGoal(const glm::vec3& pos, float height) const;
    // Tutorial moves; they leave pause, focus and the move type alone and run on scaled time.
    void LookAt(const glm::vec3& pos, const glm::vec3& angle);
    void LookAtTarget(engine::Transform* target);
    void Move(const glm::vec3& startPos, const glm::vec3& endPos, const glm::vec3& angle, float duration,
              Callback callback);
    void Move(engine::Transform* target, float curdistance, float duration, Callback callback);
    void MoveTo(const glm::vec3& endPos, const glm::vec3& angle, float duration, Callback callback);

    bool isSlideScreen = false;
    engine::Ref<engine::Transform> topUnderPos, bottomUnderPos, leftUnderPos, rightUnderPos;
    engine::Ref<engine::Transform> topLandPos, leftLandPos, rightLandPos;
    float distance = 20.f;
    float minOffsetDistance = 3.f;
    float scaleFactor = 2.f;
    float maxDistance = 60.f;
    float minDistance = 7.f;
    glm::vec2 touchPosition1{0.f}, touchPosition2{0.f};
    glm::vec2 lastSingleTouchPosition{0.f};
    glm::vec3 m_CameraOffset{0.f};
    engine::Ref<engine::Camera> m_Camera;
    glm::vec3 toRoomPosition{0.f}, toRoomRotation{0.f};
    glm::vec3 originalAngle{0.f};
    float preDistance = 0.f;
    bool isUIblock = false;
    float outoAttenSpeed = 0.9f;
    bool m_IsSingleFinger = false;
    glm::vec3 dragSpeed{0.f};
    bool autoMove = false;
    bool isDrag = false;
    bool isScaleTween = false;
    float addDistance = 0.f;
    float underPosZ = -18.f;
    engine::Ref<ChangeMoveType> changeMoveType;
    engine::Ref<engine::Camera> mainCamera;
    float originalDistance = 0.f;
    platform::Sequence _sequence;
    platform::Tween _tweenerCore, _tweenerCore2;
    bool isCancelFocus = false;

    // The pose before the last focus move.
    CameraMoveType preFocusMoveType = CameraMoveType::dragMouseXY;
    glm::vec3 preFocusPosition{0.f}, preFocusAngle{0.f};

private:
    void TouchStep();
    void DragStep(glm::vec2 screenPoint);
    void PinchStep();
    void MoveStep();
    void Bounds();
    void SettleZoom();
    void SwitchView();
    void OnGuideStart(const void* sender, GuideStartEventArgs& e);
    void OnGuideEnd(const void* sender, GuideEndEventArgs& e);
    platform::Task<int> CancelFocus();

    bool _isFocus = false;
    bool _pause = false;
    bool m_OpeningPoseHeld = false;
    CameraMoveType m_MoveType = CameraMoveType::upAndDown;
    bool m_HadTwoFingers = false; // the previous frame had two or more touches
    bool m_Subscribed = false;
    std::string m_MarkerNames[7];
};

} // namespace Moru
