#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "events/EventSubscription.h"
#include "framework/UIForm.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFingerData.h"
#include "tables/TableEnums.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Material;
class RawImage;
class RectTransform;
class Toggle;
class Transform;
} // namespace engine

namespace Moru {

class GuideBaseAction;
class SaveGuideData;
class UITalkDialog;
struct GuideGroupData;
class AntCameraRangeControl;
namespace Rows {
class DRGuideConfig;
}

// clang-format off
#define MORU_UI_GUIDE_VIEW_WIDGETS(W)                                                                        \
    W(kTalkDialog, "TalkDialog", Rect)                                                                       \
    W(kMsgTxt, "TalkDialog/msgTxt", Text)                                                                    \
    W(kIcon01, "TalkDialog/Icon01", Image)                                                                   \
    W(kIcon02, "TalkDialog/Icon02", Image)                                                                   \
    W(kWorldHighlightArea, "WorldHighlightAreaButton", Button)                                               \
    W(kArrow, "Arrow", Rect)                                                                                 \
    W(kArrowImage, "Arrow/ArrowImage", Image)
// clang-format on

// The guide form (401): runs one group step by step. Each step stores its save point,
// opens further groups, switches readers, starts its actions, darkens the screen around
// its target, points the arrow at a control and waits for its clicks, and talks; it is
// over when everything it waits for has completed.
class UIGuideView : public engine::ComponentT<UIGuideView, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_GUIDE_VIEW_WIDGETS);

    engine::Ref<UITalkDialog> talkDialog;
    std::shared_ptr<GuideGroupData> _guideGroupData;
    const Rows::DRGuideConfig* curGuideConfig = nullptr;
    int curGuideIndex = -1;
    engine::Ref<engine::GameObject> worldHighlightArea;
    engine::Ref<engine::RectTransform> arrowTr;
    int waitControlCount = 0;
    int needClickCount = 0;
    int curClickCount = 0;
    engine::Ref<engine::Button> targetBtn;
    engine::Ref<engine::Toggle> targetToggle;
    std::shared_ptr<SaveGuideData> saveData;
    bool isClose = false;

    void NextChildGuide();
    void ResetUI();
    void SetWorldHighlightArea(bool buttonOn, float x, float y, float width, float height);
    void SetInput();
    void CreateHighlight();
    void SetArrowAndClick();
    void OpenDialogView();
    void SwitchArrowAni(int direction);
    void TargetUIBtnClickEvent();
    void GuideGroupFinish();
    void CreateGuideAction(const std::string& className, const std::string& param, int column);
    // The actions this form started, cancelled when it closes.
    std::vector<std::weak_ptr<GuideBaseAction>> m_Started;

    // The full-screen image on the form's root (the fade actions work on it).
    engine::Image* BackGround() const;
    // The step being set up or waited on, for the log ("GuideConfig 10001").
    std::string StepName() const;
    // What a press goes on with now: the control the arrow points at while the step waits
    // for its clicks, or the world highlight area while it takes a tap; else null.
    engine::GameObject* ClickTarget() const;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // One thing the step waited for completed.
    void Completed();
    // The canvas point of a world target through the main camera, in the canvas of the
    // form's parent; false without camera or canvas.
    bool WorldToCanvas(const glm::vec3& world, glm::vec2& out) const;
    static bool IsWorldTag(const std::string& tag);
    // The forms the running group's steps point into: opening the guide leaves them open.
    std::vector<std::string> PointedForms() const;
    void RemoveTargetListeners();
    void ClickTargetMissing();
    // Notes in the save that the step has paid its rewards (once a paying action starts).
    void NoteRewarded(int stepId);

    int m_BtnListener = 0;
    int m_ToggleListener = 0;
    // Bumped at every step, so a completion of an old step's action is still counted.
    int m_Step = 0;
    // The step being run paid its rewards before a restart.
    bool m_PaidBefore = false;
};

// The mask's click filter: presses inside the highlighted control pass through the mask to
// what lies below; every other press is stopped.
class EventPenetrate : public engine::ComponentT<EventPenetrate>, public engine::IHitFilter {
public:
    engine::Ref<engine::GameObject> target;
    void SetTargetImage(engine::GameObject* go) { target = go; }
    // True: the mask takes the press.
    bool AcceptsHit(glm::vec2 screenPoint, const engine::Camera* camera) const override;
};

// The darkened screen with a hole around the target, on the guide form's parent (a form
// group with its canvas). The mask object is made from "GuideMode/GuideSystem" when first
// needed; a circle shrinks onto its target, a rectangle shows at once.
class GuideMask : public engine::ComponentT<GuideMask> {
public:
    using Action = std::function<void()>;

    // The mask resource, loaded from the content's built-in folder.
    static constexpr const char* kResource = "GuideMode/GuideSystem";
    static constexpr float kDefaultAlpha = 0.72f;
    // A circle starts this much wider than its radius.
    static constexpr float kCircleStart = 1000.f;
    // The shrink ends once within this of its radius.
    static constexpr float kCircleDone = 25.f;

    engine::Ref<engine::GameObject> guide;
    // What the mask object is made under: the guide form's root, whose canvas covers the
    // screen (the form group itself has no rectangle); the component's own object without one.
    engine::Ref<engine::GameObject> host;
    engine::Ref<engine::RectTransform> _rectTrans;
    engine::Ref<engine::RawImage> _rawImage;
    std::shared_ptr<engine::Material> _materia;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<EventPenetrate> ev;
    bool ShowTween = false;
    float CurRadNum = 0.f;
    bool callback = false;
    Action Tweencallback;

    void ShowGuideMask(const Action& action);
    void CreateCircleMaskOffset(engine::GameObject* target, float radOffset, float xOffset, float yOffset,
                                Action complete, float alpha);
    void CreateCircleMaskOffset(engine::GameObject* target, float radOffset, Action complete, float alpha) {
        CreateCircleMaskOffset(target, radOffset, 0.f, 0.f, std::move(complete), alpha);
    }
    void CreateCircleMask(float x, float y, float rad, engine::GameObject* target, float alpha);
    void CreateRectangleMask(engine::GameObject* target, Action complete, float alpha);
    void CreateRectangleMaskOffset(engine::GameObject* target, Action complete, float alpha) {
        CreateRectangleMask(target, std::move(complete), alpha);
    }
    void CreateRectangleMaskRect(glm::vec2 corner1, glm::vec2 corner2, engine::GameObject* target,
                                 float alpha);
    void CreateMaskClick(Action click, Action complete, bool black);
    void CloseGuideMask();
    void SetTargetNil();

    glm::vec2 GetTargetCenter(engine::RectTransform* rect, float xOffset = 0.f, float yOffset = 0.f);
    float GetTargetRad(engine::RectTransform* rect);
    glm::vec2 WorldToCanvasPos(const glm::vec3& world);
    // The current hole radius (the third value of "_Origin"), 0 without a mask.
    float CurrentRadius() const;

    // The live mask of the guide form's group, or null.
    static GuideMask* Instance();

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Canvas* Canvas();
    std::array<glm::vec2, 4> CanvasCorners(engine::RectTransform* rect);
    int m_ClickListener = 0;
};

// The tap hint (402): an arrow over a world point, shown only while the colony camera is in
// the view the hint belongs to (land or underground).
class UIFinger : public engine::ComponentT<UIFinger, UGuiForm> {
public:
    // clang-format off
#define MORU_UI_FINGER_WIDGETS(W)                                                                            \
    W(kArrow, "Arrow", Rect)                                                                                 \
    W(kArrowImage, "Arrow/ArrowImage", Image)
    // clang-format on
    MORU_FORM_WIDGETS(MORU_UI_FINGER_WIDGETS);

    engine::Ref<engine::RectTransform> arrow;
    UIFingerData data;
    CameraMoveType moveType = CameraMoveType::dragMouseXZ;
    float width = 0.f, height = 0.f, x = 0.f, y = 0.f;

    void SetFinger(int direction);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

    // Placed after every frame's updates (the camera has moved by then).
    void Place();
    void OnLateUpdate() override {
        Place();
    }

private:
    int m_LastDirection = -1;
};

// A spotlight on an image: the material's circle shrinks from the canvas corners onto the
// target by smooth damping.
class CircleGuidanceController : public engine::ComponentT<CircleGuidanceController> {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> target;
    std::array<glm::vec2, 4> _corners{};
    glm::vec4 _center{0.f};
    float _radius = 0.f;
    std::shared_ptr<engine::Material> _material;
    float _currentRadius = 0.f;
    float _shrinkTime = 0.5f;
    float _shrinkVelocity = 0.f;

    void SetTarget(engine::RectTransform* rect);
    void RefreshMask();
    void OnUpdate() override;
};

#if ANT_DEVELOPER_TOOLS
// A developer bench for the mask: button 1 circles button 2, 2 circles 3, 3 boxes 4, and 4
// closes the mask.
class GuideTest : public engine::ComponentT<GuideTest> {
public:
    engine::Ref<engine::Button> button1, button2, button3, button4;
    void OnStart() override;
};
#endif

} // namespace Moru
