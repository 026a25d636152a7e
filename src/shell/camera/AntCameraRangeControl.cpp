/*
 * Drives a camera rig from touch input and from scripted moves. Each free frame OnUpdate turns
 * touches into dragSpeed and preDistance, MoveStep applies the speed, Bounds keeps the rig within
 * its markers and SettleZoom brings the zoom into range. Scripted moves set _pause and run tweens
 * on the same transform and cameras, so input and tweens do not compete. A focus holds _isFocus
 * until RoomFocusCancel or ClearFocusState drops it, and the guide events stop running moves and
 * take or return the player's control. One zoom number serves both cameras: orthoSize on the rig's
 * own camera and fov on the child view.
 */
#include "shell/camera/AntCameraRangeControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "events/GameEvents.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "shell/input/InputComponent.h"

namespace Moru {

namespace {

// The order must match the markers array in OnStart, which pairs names and references by index:
// index 4 is topLandPos in both.
constexpr const char* kMarkerFields[7] = {"topUnderPos", "bottomUnderPos", "leftUnderPos", "rightUnderPos",
                                          "topLandPos",  "leftLandPos",    "rightLandPos"};

// The pieces of a "x|y|z" text as numbers; false when a piece is not a number.
bool RangePieces(const std::string& text, std::vector<float>& out) {
    out.clear();
    size_t start = 0;
    while (true) {
        // For "1|2|3" the bars are found at 1 and 3 and then not at all. In that last round the
        // length is far too large and substr cuts it at the end of the text. A trailing bar leaves
        // one more, empty piece to parse.
        const size_t bar = text.find('|', start);
        float value = 0.f;
        if (!TryParseFloat(std::string_view(text).substr(start, bar - start), value)) return false;
        out.push_back(value);
        if (bar == std::string::npos) return true;
        start = bar + 1;
    }
}

// The parsed form of a focus text: where the rig goes, how it is turned and the zoom it ends with.
struct FocusPose {
    glm::vec3 pos{0.f};
    glm::vec3 angle{0.f};
    float distance = 0.f;
};

// Reads a focus text; the z of "pos" is not needed underground. Throws with the reason.
FocusPose ParseFocus(const std::string& jsonInfo, bool needZ) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(jsonInfo);
    } catch (const nlohmann::json::exception& e) {
        // Rethrown as a runtime_error so that broken JSON and missing fields reach the caller as
        // one kind of exception with a readable reason.
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    // Presence and type are checked before any value is read: indexing a missing key would add a
    // null entry, and get on a wrong type would throw the library's own exception.
    if (!doc.is_object() || !doc.contains("pos") || !doc.contains("angle") || !doc.contains("distance") ||
        !doc["pos"].is_string() || !doc["angle"].is_string() || !doc["distance"].is_number())
        throw std::runtime_error("\"pos\", \"angle\" and \"distance\" are needed");
    std::vector<float> pos, angle;
    // Surplus pieces are accepted and ignored; only too few are an error.
    if (!RangePieces(doc["pos"].get<std::string>(), pos) || pos.size() < (needZ ? 3u : 2u))
        throw std::runtime_error("\"pos\" needs " + std::string(needZ ? "three" : "two") + " numbers");
    if (!RangePieces(doc["angle"].get<std::string>(), angle) || angle.size() < 3)
        throw std::runtime_error("\"angle\" needs three numbers");
    FocusPose pose;
    // Without needZ the z is just a placeholder, which MoveAndRotate replaces with underPosZ.
    pose.pos = {pos[0], pos[1], needZ ? pos[2] : 0.f};
    pose.angle = {angle[0], angle[1], angle[2]};
    pose.distance = doc["distance"].get<float>();
    return pose;
}

void Kill(platform::Tween& t) {
    if (t) t.Kill();
}
void Kill(platform::Sequence& s) {
    if (s) s.Kill();
}

} // namespace

// Only the marker names are kept here; OnStart turns them into references.
void AntCameraRangeControl::ReadFields(const engine::FieldReader& f) {
    for (int i = 0; i < 7; ++i)
        m_MarkerNames[i] = f.String(kMarkerFields[i]);
    underPosZ = f.Float("underPosZ", underPosZ);
}

void AntCameraRangeControl::OnCreate() {
    ClaimInstance();
    m_Camera = gameObject()->Get<engine::Camera>();
    if (engine::Transform* view = transform()->FindChild("Main Camera")) {
        mainCamera = view->gameObject()->Get<engine::Camera>();
        changeMoveType = view->gameObject()->Get<ChangeMoveType>();
    }
    // The child view's fov is the resting zoom that a cancelled or cleared focus returns to.
    // Without a child view originalDistance keeps its initial value.
    if (mainCamera) originalDistance = mainCamera->fov;
    // Comes after the lookup of changeMoveType, as otherwise the view would not be told of the
    // starting mode.
    SetMoveType(CameraMoveType::dragMouseXY);
    // Read before the opening pose below is applied, so that a later return to originalAngle
    // restores the scene's turn and not the tutorial's.
    originalAngle = transform()->euler();
    distance = preDistance = originalDistance;
    m_CameraOffset = m_Camera ? m_Camera->transform()->position() : transform()->position();
    // Until the saved guide record says the tutorial has placed the camera (or every guide
    // is done), it starts in the tutorial's opening pose with the player's control off; a
    // player without a record is a new one.
    ArchiveMgr* archive = ArchiveMgr::Existing();
    // No archive and no save data are treated alike: both count as a new player.
    const SavePlayerData* save = archive ? archive->SaveData().get() : nullptr;
    if (!save || !(save->saveGuideData.cameraSet || save->saveGuideData.allGuideFinish)) {
        transform()->SetPosition({-4.65f, 31.66f, 10.41f});
        transform()->SetLocalEuler({35.4f, -177.4f, 0.f});
        _pause = true;
        m_OpeningPoseHeld = true;
    }
}

void AntCameraRangeControl::OnStart() {
    // The markers a scene names are found once the whole scene exists.
    engine::Ref<engine::Transform>* markers[7] = {&topUnderPos,   &bottomUnderPos, &leftUnderPos,
                                                  &rightUnderPos, &topLandPos,     &leftLandPos,
                                                  &rightLandPos};
    for (int i = 0; i < 7; ++i) {
        // A marker that is already set wins over its name, and an empty name means the scene has
        // none. Bounds then leaves that side open.
        if (*markers[i] || m_MarkerNames[i].empty()) continue;
        if (engine::GameObject* o = engine::Query::FindByName(m_MarkerNames[i]))
            *markers[i] = o->transform();
        else
            engine::Log::Error("AntCameraRangeControl: no marker object \"" + m_MarkerNames[i] + "\"");
    }
    auto* events = framework::Svc<framework::EventPool>();
    // The flag keeps the handlers from being added twice and tells OnDestroyed whether there is
    // anything to remove.
    if (!events || m_Subscribed) return;
    events->Subscribe<GuideStartEventArgs>(this, &AntCameraRangeControl::OnGuideStart);
    events->Subscribe<GuideEndEventArgs>(this, &AntCameraRangeControl::OnGuideEnd);
    m_Subscribed = true;
}

void AntCameraRangeControl::OnDestroyed() {
    // The event service may already be gone at teardown, so it is looked up again instead of being
    // kept.
    if (auto* events = framework::Svc<framework::EventPool>(); events && m_Subscribed) {
        events->Unsubscribe<GuideStartEventArgs>(this, &AntCameraRangeControl::OnGuideStart);
        events->Unsubscribe<GuideEndEventArgs>(this, &AntCameraRangeControl::OnGuideEnd);
    }
    m_Subscribed = false;
    ReleaseInstance();
}

void AntCameraRangeControl::SetMoveType(CameraMoveType value) {
    m_MoveType = value;
    if (ChangeMoveType* view = changeMoveType.Get()) view->SwitchMoveType(value);
}

// ---- the player's control ----------------------------------------------------------

void AntCameraRangeControl::OnUpdate() {
    if (pause()) {
        // The first drag step after unpausing starts from where the pointer is now.
        lastSingleTouchPosition = engine::Input::PointerPosition();
        return;
    }
    IInput* mouse = InputComponent::Mouse();
    const bool pressed = mouse && mouse->IsMouseDown();
    // In a focus that is not paused, as after MoveToTargetPos has arrived, presses and releases
    // are still tracked, but MoveStep is not reached and the rig stays where it was put.
    if (_isFocus) {
        if (pressed) lastSingleTouchPosition = engine::Input::PointerPosition();
        if (mouse && mouse->IsMouseUp()) DragStep(engine::Input::PointerPosition());
        return;
    }
    // Sampled only at the press, so the answer holds for the whole gesture even if the finger
    // later slides onto or off a widget.
    if (pressed ||
        (engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began))
        isUIblock = engine::EventSystem::PointerOverWidget();
    TouchStep();
    MoveStep();
}

void AntCameraRangeControl::TouchStep() {
    const int count = engine::Input::TouchCount();
    if (count == 1) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // The second condition covers a pinch that loses one finger: the drag restarts from the
        // remaining finger, since measuring from the old drag point would make the view jump.
        if (touch.phase == engine::TouchPhase::Began || !m_IsSingleFinger) {
            // A press over the interface still drags; it only keeps the room names shown.
            isSlideScreen = !isUIblock;
            autoMove = false;
            isDrag = true;
            lastSingleTouchPosition = touch.position;
        }
        if (touch.phase == engine::TouchPhase::Moved) DragStep(touch.position);
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
            // The release frame's own move seeds the glide: a finger lifted where it rested
            // leaves nothing to glide.
            DragStep(engine::Input::PointerPosition());
            autoMove = true;
            isDrag = false;
            isSlideScreen = false;
        }
        // Set after the tests above, which need the state of the previous frame.
        m_IsSingleFinger = true;
        m_HadTwoFingers = false;
    } else if (count >= 2) {
        const engine::Touch first = engine::Input::GetTouch(0);
        const engine::Touch second = engine::Input::GetTouch(1);
        // Start from the fingers' own positions whenever the pinch is new, also when both
        // fingers came down in the same frame.
        if (m_IsSingleFinger || !m_HadTwoFingers) {
            touchPosition1 = first.position;
            touchPosition2 = second.position;
        }
        if (first.phase == engine::TouchPhase::Moved || second.phase == engine::TouchPhase::Moved)
            PinchStep();
        m_IsSingleFinger = false;
        m_HadTwoFingers = true;
    } else {
        // m_IsSingleFinger keeps its value here; the Began phase of the next touch restarts the
        // drag anyway.
        m_HadTwoFingers = false;
    }
}

void AntCameraRangeControl::DragStep(glm::vec2 screenPoint) {
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    // Both points are converted with the camera's present pose, so movement of the rig since the
    // last step does not enter the difference.
    const glm::vec3 a = camera->ScreenToWorld({lastSingleTouchPosition.x, lastSingleTouchPosition.y, -1.f});
    const glm::vec3 b = camera->ScreenToWorld({screenPoint.x, screenPoint.y, -1.f});
    const glm::vec3 d = b - a;
    // The mode picks the plane of the drag. A difference of (0.2, 0.5) becomes (0.2, 0.5, 0) in
    // dragMouseXY and (0.2, 0, -0.5) in dragMouseXZ; any other mode slides along x only. MoveStep
    // subtracts the result, so the rig moves against the finger.
    if (m_MoveType == CameraMoveType::dragMouseXY)
        dragSpeed = {d.x, d.y, 0.f};
    else if (m_MoveType == CameraMoveType::dragMouseXZ)
        dragSpeed = {d.x, 0.f, -d.y};
    else
        dragSpeed = {d.x, 0.f, 0.f};
    lastSingleTouchPosition = screenPoint;
}

void AntCameraRangeControl::PinchStep() {
    const glm::vec2 now1 = engine::Input::GetTouch(0).position;
    const glm::vec2 now2 = engine::Input::GetTouch(1).position;
    // While the bounce runs the pinch is ignored, but the finger positions below are still
    // updated. The first pinch step after it then measures one frame's change and not everything
    // since the bounce began.
    if (!isScaleTween) {
        const float now = glm::length(now1 - now2);
        const float before = glm::length(touchPosition1 - touchPosition2);
        // Spreading the fingers zooms in.
        addDistance = (now - before) * scaleFactor * engine::Time::dt * 0.5f;
        // There is a floor here but no ceiling: preDistance may leave the range from minDistance
        // to maxDistance, and that overshoot is what SettleZoom bounces back.
        preDistance = std::max(preDistance - addDistance, minOffsetDistance);
        if (engine::Camera* view = mainCamera.Get()) view->fov = preDistance;
    }
    touchPosition1 = now1;
    touchPosition2 = now2;
}

void AntCameraRangeControl::MoveStep() {
    // The glide after a release: dragSpeed is multiplied by outoAttenSpeed once per frame until
    // both x and y are below 0.07, then it is zeroed so that the move below stops.
    if (!isDrag && autoMove) {
        m_CameraOffset -= dragSpeed;
        dragSpeed *= outoAttenSpeed;
        if (std::fabs(dragSpeed.x) < 0.07f && std::fabs(dragSpeed.y) < 0.07f) {
            dragSpeed = glm::vec3(0.f);
            autoMove = false;
        }
    }
    glm::vec3 position = transform()->position();
    // A negative y speed lifts the rig, because the speed is subtracted below. At 4 units above
    // the top the factor is 0.6, so -1 becomes -0.3. Past 10 units the factor is negative and the
    // rig is led back down. As dragSpeed outlives the frame, the damping applies again each frame
    // of the drag.
    if (isDrag && topUnderPos && position.y > topUnderPos->position().y && dragSpeed.y < 0.f) {
        // Pulling above the top fades out 10 units up.
        const float factor = 1.f - (position.y - topUnderPos->position().y) / 10.f;
        dragSpeed.y = dragSpeed.y * factor * 0.5f;
    }
    // The last step stays in force until the next one: a finger resting on the screen
    // keeps the view moving as it last moved.
    if (dragSpeed != glm::vec3(0.f)) transform()->SetPosition(position - dragSpeed * 0.3f);
    // Must follow the move, so that the frame ends with the position clamped and not with the raw
    // step.
    Bounds();
    SettleZoom();
}

// Each mode has its own limits, and a missing marker leaves its side open. Underground the rig is
// held in x and y, on land in x and z, and crossing the border between them switches the mode.
void AntCameraRangeControl::Bounds() {
    glm::vec3 p = transform()->position();
    if (m_MoveType == CameraMoveType::dragMouseXY) {
        if (leftUnderPos && p.x < leftUnderPos->position().x)
            p.x = leftUnderPos->position().x;
        else if (rightUnderPos && p.x > rightUnderPos->position().x)
            p.x = rightUnderPos->position().x;
        const float top = topUnderPos ? topUnderPos->position().y : p.y;
        // During a drag the rig may stand above the top; it is pulled back only after the release.
        // The gap halves each frame: 4 units become 2, 1 and then 0.5, at which point the mode
        // switches and y snaps to the top.
        if (topUnderPos && p.y > top && !isDrag) {
            // Let go above the top: ease back and come up on land near the top.
            p = engine::Vec::Lerp(p, {p.x, top, p.z}, 0.5f);
            if (p.y - top <= 0.5f) {
                SwitchView();
                p.y = top;
            }
        } else if (bottomUnderPos && p.y < bottomUnderPos->position().y) {
            p.y = bottomUnderPos->position().y;
        }
    } else {
        if (leftLandPos && p.x < leftLandPos->position().x)
            p.x = leftLandPos->position().x;
        else if (rightLandPos && p.x > rightLandPos->position().x)
            p.x = rightLandPos->position().x;
        // On land the top marker is the smallest z allowed, and underPosZ is the far side, where
        // the rig goes underground. The comparison with underPosZ is strict, so a rig that has
        // just come up while standing exactly on it does not flip straight back.
        if (topLandPos && p.z < topLandPos->position().z) {
            p.z = topLandPos->position().z;
        } else if (p.z > underPosZ) {
            p.z = underPosZ;
            SwitchView();
        }
    }
    transform()->SetPosition(p);
}

void AntCameraRangeControl::SettleZoom() {
    // preDistance is what the pinch asked for and distance is what is allowed. With a range of 5
    // to 10, a preDistance of 12 gives a distance of 10 and starts the bounce.
    distance = std::clamp(preDistance, minDistance, maxDistance);
    engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    // Exact comparison works here, because clamp returns a value inside the range unchanged.
    if (preDistance == distance) {
        camera->orthoSize = distance;
        return;
    }
    // This runs every free frame, so without the flag each frame of a bounce would start another
    // one.
    if (isScaleTween) return;
    // The bounce: the pinch's last step runs out, then the zoom settles into range.
    isScaleTween = true;
    // Two stages. First addDistance fades to 0 in 0.3 seconds while each step takes it off
    // orthoSize; then orthoSize runs to distance in 0.25 seconds. Both stages use _tweenerCore, so
    // killing that handle stops whichever is running.
    _tweenerCore = platform::Tweens::To(
                       this, [](AntCameraRangeControl& c) { return c.addDistance; },
                       [](AntCameraRangeControl& c, float v) { c.addDistance = v; }, 0.f, 0.3f)
                       .Unscaled()
                       .OnStep([this] {
                           engine::Camera* rig = m_Camera.Get();
                           if (rig && rig->orthoSize >= minOffsetDistance) rig->orthoSize -= addDistance;
                       })
                       .OnComplete([this] {
                           engine::Camera* rig = m_Camera.Get();
                           if (!rig) return;
                           _tweenerCore =
                               platform::Tweens::To(
                                   rig, [](engine::Camera& c) { return c.orthoSize; },
                                   [](engine::Camera& c, float v) { c.orthoSize = v; }, distance, 0.25f)
                                   .Unscaled()
                                   .OnComplete([this] {
                                       if (engine::Camera* settled = m_Camera.Get())
                                           settled->orthoSize = distance;
                                       isScaleTween = false;
                                       // Closes the gap that started the bounce, so the next
                                       // SettleZoom takes the plain branch.
                                       preDistance = distance;
                                   });
                       });
}

// A toggle, with any mode other than dragMouseXY leading to it. The speed is dropped because it
// belongs to the plane being left: a y speed carried onto land would lift the rig.
void AntCameraRangeControl::SwitchView() {
    SetMoveType(m_MoveType == CameraMoveType::dragMouseXY ? CameraMoveType::dragMouseXZ
                                                          : CameraMoveType::dragMouseXY);
    dragSpeed = glm::vec3(0.f);
}

void AntCameraRangeControl::OnGuideStart(const void*, GuideStartEventArgs&) {
    // Move and MoveTo keep no handle to their tweens, so those are stopped through the transform
    // they act on.
    platform::Tweens::KillTarget(transform());
    if (engine::Camera* view = mainCamera.Get()) platform::Tweens::KillTarget(view);
    Kill(_sequence);
    Kill(_tweenerCore);
    Kill(_tweenerCore2);
    ClearFocusState(false);
    // Must come after ClearFocusState, which clears _pause when a focus was active and would hand
    // control back to the player during the guide.
    _pause = true;
    m_OpeningPoseHeld = false;
}

void AntCameraRangeControl::OnGuideEnd(const void*, GuideEndEventArgs&) {
    ClearFocusState(false);
    // Set again here because ClearFocusState returns early, without touching _pause, when there is
    // no focus.
    _pause = false;
}

// ---- focus and scripted moves ------------------------------------------------------

void AntCameraRangeControl::ChangeToDistance(float toDistance, float duration, Callback callback) {
    // Nothing in this method lifts the pause; the caller does so when its own move is over.
    _pause = true;
    engine::Camera* rig = m_Camera.Get();
    engine::Camera* view = mainCamera.Get();
    // During a guide the zoom jumps at once. With distance and preDistance equal and in range,
    // SettleZoom later copies the value to orthoSize when free control resumes.
    if (GameEntry::IsGuide()) {
        distance = preDistance = toDistance;
        if (view) view->fov = toDistance;
        if (callback) callback();
        return;
    }
    // Both numbers are set together at the end, so that SettleZoom sees no difference between them
    // and starts no bounce.
    auto done = [this, toDistance, callback] {
        distance = preDistance = toDistance;
        if (callback) callback();
    };
    if (rig)
        _tweenerCore = platform::Tweens::To(
                           rig, [](engine::Camera& c) { return c.orthoSize; },
                           [](engine::Camera& c, float v) { c.orthoSize = v; }, toDistance, duration)
                           .Unscaled()
                           .OnComplete(done);
    if (view)
        _tweenerCore2 = platform::Tweens::To(
                            view, [](engine::Camera& c) { return c.fov; },
                            [](engine::Camera& c, float v) { c.fov = v; }, toDistance, duration)
                            .Unscaled()
                            .OnComplete(done);
}

void AntCameraRangeControl::RoomFocus(CameraMoveType moveType, const std::string& jsonInfo, bool isLand) {
    (void)isLand;
    // A focus must be cancelled or cleared before the next one is accepted; until then a further
    // request is ignored.
    if (_isFocus) return;
    _isFocus = true;
    MoveAndRotate(moveType, jsonInfo, 0.5f, 0.5f);
}

void AntCameraRangeControl::MoveAndRotate(CameraMoveType moveType, const std::string& jsonInfo,
                                          float posDuration, float disDuration) {
    _pause = true;
    const bool underground = moveType == CameraMoveType::dragMouseXY;
    FocusPose pose;
    try {
        pose = ParseFocus(jsonInfo, !underground);
    } catch (const std::exception& e) {
        // The camera stays paused: the form that asked keeps the player's control off.
        engine::Log::Error("AntCameraRangeControl: bad focus text '" + jsonInfo + "': " + e.what());
        return;
    }
    m_OpeningPoseHeld = false; // placed now: the pose it leaves no longer matters
    toRoomPosition = {pose.pos.x, pose.pos.y, underground ? underPosZ : pose.pos.z};
    toRoomRotation = pose.angle;
    // The three values describe the state before the focus and must be read before the mode and
    // the transform change below.
    preFocusMoveType = m_MoveType;
    preFocusPosition = transform()->position();
    preFocusAngle = transform()->euler();
    SetMoveType(moveType);
    distance = pose.distance;
    // The zoom runs on its own tweens beside the sequence below, so disDuration and posDuration
    // may differ.
    ChangeToDistance(distance, disDuration, nullptr);
    if (GameEntry::IsGuide()) {
        m_CameraOffset = toRoomPosition;
        transform()->SetPosition(toRoomPosition);
        transform()->SetLocalEuler(toRoomRotation);
        return;
    }
    _sequence = platform::Tweens::Sequence();
    _sequence.Append(platform::Tweens::Move(transform(), toRoomPosition, posDuration));
    // Joined, so the turn runs alongside the move. On land the tweened path leaves the rig's turn
    // alone.
    if (underground) _sequence.Join(platform::Tweens::Rotate(transform(), toRoomRotation, posDuration));
    _sequence.Target(transform()).OnComplete([this] { m_CameraOffset = toRoomPosition; });
}

platform::Task<int> AntCameraRangeControl::RoomFocusCancel() {
    platform::Task<int> task = CancelFocus();
    // The wait dies with the rig instead of resuming into it.
    task.BindTo(engine::Ref<AntCameraRangeControl>(this));
    return task;
}

platform::Task<int> AntCameraRangeControl::CancelFocus() {
    // A second cancel returns at once and does not wait for the first one to finish.
    if (isCancelFocus) co_return 0;
    isCancelFocus = true;
    _pause = true;
    glm::vec3 p = transform()->position();
    if (p.z > underPosZ) {
        p.z = underPosZ;
        transform()->SetPosition(p);
        SwitchView();
        toRoomPosition = p;
    }
    // On land the rig keeps x, z and its turn and goes to height 31.8: from (2, 20, 5) to (2,
    // 31.8, 5). Underground it keeps its place and only turns back to originalAngle.
    if (m_MoveType == CameraMoveType::dragMouseXZ) {
        toRoomPosition = {p.x, 31.8f, p.z};
        toRoomRotation = transform()->euler();
    } else {
        toRoomPosition = p;
        toRoomRotation = originalAngle;
    }
    distance = originalDistance;
    // Halts a focus move still under way, which would otherwise pull the same transform towards
    // the old goal.
    platform::Tweens::PauseTarget(transform());
    ChangeToDistance(distance, 0.5f, nullptr);
    if (GameEntry::IsGuide()) {
        m_CameraOffset = toRoomPosition;
    } else {
        platform::CompletionSource<void> moved;
        _sequence = platform::Tweens::Sequence();
        _sequence.Append(platform::Tweens::Move(transform(), toRoomPosition, 0.5f))
            .Join(platform::Tweens::Rotate(transform(), toRoomRotation, 0.5f))
            .Target(transform())
            .OnComplete([this] { m_CameraOffset = toRoomPosition; })
            // Completed or killed (a clear of the focus), the cancel goes on.
            .OnKill([moved]() mutable { moved.TrySetResult(); });
        co_await moved.Task();
    }
    isCancelFocus = false;
    // During a guide the pause stays on, and OnGuideEnd lifts it.
    if (!GameEntry::IsGuide()) _pause = false;
    _isFocus = false;
    co_return 0;
}

void AntCameraRangeControl::ClearFocusState(bool move) {
    if (!_isFocus) return;
    // With move, the mode, turn and zoom return to their resting values in one step while the
    // position stays. Without it the rig keeps its pose, and only the flags and tweens are
    // dropped.
    if (move) {
        toRoomPosition = transform()->position();
        toRoomRotation = originalAngle;
        distance = originalDistance;
        SetMoveType(CameraMoveType::dragMouseXY);
        if (engine::Camera* rig = m_Camera.Get()) rig->orthoSize = distance;
        if (engine::Camera* view = mainCamera.Get()) view->fov = distance;
        transform()->SetPosition(toRoomPosition);
        transform()->SetEuler(toRoomRotation);
        m_CameraOffset = toRoomPosition;
    }
    _pause = false;
    _isFocus = false;
    isCancelFocus = false;
    Kill(_sequence);
    Kill(_tweenerCore);
    Kill(_tweenerCore2);
}

void AntCameraRangeControl::MoveToTargetPos(const glm::vec3& pos, float dst, float posDuration,
                                            float disDuration) {
    _isFocus = true;
    m_OpeningPoseHeld = false;
    toRoomRotation = originalAngle;
    // A dst of 0 stands for the resting zoom.
    distance = dst != 0.f ? dst : originalDistance;
    // The height of the target picks the mode: above 26 it is a land target. Lower ones are faced
    // from underPosZ, so (3, 10, 7) leads to (3, 10, underPosZ).
    if (pos.y > 26.f) {
        toRoomPosition = LandGoal(pos, topUnderPos ? topUnderPos->position().y : pos.y);
        SetMoveType(CameraMoveType::dragMouseXZ);
    } else {
        SetMoveType(CameraMoveType::dragMouseXY);
        toRoomPosition = {pos.x, pos.y, underPosZ};
    }
    _pause = true;
    const bool underground = m_MoveType == CameraMoveType::dragMouseXY;
    _sequence = platform::Tweens::Sequence();
    _sequence.InsertCall(0.f, [this, disDuration] { ChangeToDistance(distance, disDuration, nullptr); });
    _sequence.Append(platform::Tweens::Move(transform(), toRoomPosition, posDuration));
    if (underground) _sequence.Join(platform::Tweens::Rotate(transform(), toRoomRotation, posDuration));
    // Only the pause ends here. _isFocus stays set, so dragging remains off until the focus is
    // cancelled or cleared.
    _sequence.Target(transform()).OnComplete([this] {
        if (!GameEntry::IsGuide()) _pause = false;
        m_CameraOffset = toRoomPosition;
    });
}

glm::vec3 AntCameraRangeControl::LandGoal(const glm::vec3& pos, float height) const {
    // Stood back by a fixed run when the land view is not known.
    glm::vec3 goal{pos.x, height, pos.z + 33.5f};
    ChangeMoveType* view = changeMoveType.Get();
    glm::vec3 offset;
    glm::quat look;
    if (!view || !view->LandPose(offset, look)) return goal;
    // The rig keeps its turn over the land; the view camera takes its land pose under it.
    // The rig stands where that camera's line of sight meets the target.
    const glm::quat turn = transform()->rotation();
    const glm::vec3 lift = turn * offset;
    const glm::vec3 sight = turn * look * glm::vec3(0.f, 0.f, 1.f);
    // A line of sight that is level or rising gives no usable meeting point with a target below,
    // so the fixed run is used.
    if (sight.y > -0.05f) return goal;
    // The length along the sight line from the view camera down to the target's height. With
    // height 30, no lift, a target at y 27 and a sight of (0, -0.6, -0.8), run is -3 / -0.6 = 5,
    // and the rig stands 4 units behind the target in z.
    const float run = (pos.y - (height + lift.y)) / sight.y;
    if (run <= 0.f) return goal; // the view would stand below the target
    return {pos.x - lift.x - run * sight.x, height, pos.z - lift.z - run * sight.z};
}

// Sets the pose and nothing else: outside a pause or focus, the next Bounds call may still clamp
// it.
void AntCameraRangeControl::LookAt(const glm::vec3& pos, const glm::vec3& angle) {
    transform()->SetPosition(pos);
    transform()->SetEuler(angle);
}

void AntCameraRangeControl::LookAtTarget(engine::Transform* target) {
    if (target) transform()->LookAt(target->position());
}

void AntCameraRangeControl::Move(const glm::vec3& startPos, const glm::vec3& endPos, const glm::vec3& angle,
                                 float duration, Callback callback) {
    transform()->SetEuler(angle);
    transform()->SetPosition(startPos);
    platform::Tweens::Move(transform(), endPos, duration).OnComplete([callback] {
        if (callback) callback();
    });
}

void AntCameraRangeControl::Move(engine::Transform* target, float curdistance, float duration,
                                 Callback callback) {
    engine::Log::Debug(Format(">>>>>>>>distance:{0}", curdistance));
    // Without a target there is no move, and the callback is not called.
    if (!target) return;
    const glm::vec3 goal = target->position();
    transform()->LookAt(goal);
    const glm::vec3 from = transform()->position();
    // Stops curdistance short of the target on the straight line to it: from z 0 towards z 10 with
    // 3 it ends at z 7. A rig already closer than that backs away. The target's position is read
    // once, so a moving target is not followed.
    const glm::vec3 end = goal - engine::Vec::Normalized(goal - from) * curdistance;
    platform::Tweens::Move(transform(), end, duration).OnComplete([callback] {
        if (callback) callback();
    });
}

void AntCameraRangeControl::MoveTo(const glm::vec3& endPos, const glm::vec3& angle, float duration,
                                   Callback callback) {
    // Turn and move start together and last equally long, so the callback hangs on the move alone.
    platform::Tweens::Rotate(transform(), angle, duration);
    platform::Tweens::Move(transform(), endPos, duration).OnComplete([callback] {
        if (callback) callback();
    });
}

} // namespace Moru
