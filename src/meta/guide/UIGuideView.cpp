/*
 * Runs a group of guide steps on a full-screen form and darkens the screen around the control a
 * step points at. OnOpen picks the first step and NextChildGuide starts it; the step's actions,
 * arrow and dialog each raise waitControlCount, Completed lowers it, and the next step starts once
 * it is back at zero. Late callbacks carry the m_Step number they were made under, so they cannot
 * push a later step on. GuideMask sits on the form's parent and moves its hole through the
 * material's _Origin vector, while EventPenetrate lets presses through over the target. UIFinger
 * places an arrow over a world point, and CircleGuidanceController shrinks a circle onto a rect by
 * a spring.
 */
#include "meta/guide/UIGuideView.h"

#include <algorithm>
#include <cmath>

#include "core/AsciiText.h"
#include "core/CommonUtils.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "core/TimerTool.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "framework/Asset.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "framework/UIService.h"
#include "meta/guide/GuideBaseAction.h"
#include "meta/guide/GuideCompoment.h"
#include "meta/tasks/UITalkDialog.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveGuideMgr.h"
#include "shell/GameEntry.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/input/InputComponent.h"
#include "shell/scenes/SceneWorldUtils.h"
#include "tables/managers/TaskGuideMgrs.h"

namespace Moru {

namespace {

std::string TrimmedCell(const std::string& cell) {
    return std::string(Ascii::Trim(cell));
}

// One bad part empties the whole result: "5|abc|2" gives no numbers at all, not {5, 2}. Callers
// can therefore test the size alone to catch both short and malformed cells.
std::vector<float> GuideFloats(const std::string& cell) {
    std::vector<float> out;
    for (std::string_view part : Ascii::Split(cell, "|", false)) {
        float f = 0.f;
        if (!TryParseFloat(Ascii::Trim(part), f)) return {};
        out.push_back(f);
    }
    return out;
}

engine::GameObject* GuideTargetObject(const std::string& tag, const std::string& path) {
    engine::Transform* t = CommonUtils::GetTarget(tag, path);
    return t ? t->gameObject() : nullptr;
}

// These actions wait for a press on the world highlight area. CreateGuideAction hands them that
// area's button and closes the mask when they report back.
bool IsWorldClickAction(const std::string& name) {
    return name == "HallFoodClickAction" || name == "HatchEggClickAction" ||
           name == "OpenUIClickWolrdEntityAction" || name == "OpenUIBossClickEntityAction" ||
           name == "OpenSceneUIClickEntityAction";
}

} // namespace

// ---- UIGuideView ----

void UIGuideView::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    if (auto* dialog = Widget(kTalkDialog)) talkDialog = dialog->gameObject()->Get<UITalkDialog>();
    if (auto* area = Widget(kWorldHighlightArea)) worldHighlightArea = area->gameObject();
    arrowTr = Widget(kArrow);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
        rect->SetInsetMin({-1.f, -1.f});
        rect->SetInsetMax({1.f, 1.f});
    }
    // An image that is already on the object keeps its own colour and hit setting; the values
    // below apply to one added here.
    if (!gameObject()->Get<engine::Image>()) {
        // The fade actions' full-screen image; transparent and letting presses through
        // until a step asks otherwise.
        auto* image = gameObject()->AddComponent<engine::Image>();
        image->color = {0.f, 0.f, 0.f, 0.f};
        image->hitTarget = false;
    }
}

engine::Image* UIGuideView::BackGround() const {
    return gameObject()->Get<engine::Image>();
}

std::string UIGuideView::StepName() const {
    return "GuideConfig " + (curGuideConfig ? std::to_string(curGuideConfig->Id()) : std::string("?"));
}

// A button or toggle counts only while its listener id is set, so a target that has had its last
// needed click is no longer returned. The world area comes last and only while its button is
// interactable, which SetWorldHighlightArea switches per step.
engine::GameObject* UIGuideView::ClickTarget() const {
    if (isClose) return nullptr;
    if (m_BtnListener)
        if (auto* button = targetBtn.Get()) return button->gameObject();
    if (m_ToggleListener)
        if (auto* toggle = targetToggle.Get()) return toggle->gameObject();
    if (engine::GameObject* area = worldHighlightArea.Get())
        if (auto* button = area->Get<engine::Button>(); button && button->interactable()) return area;
    return nullptr;
}

// Targets under these tags are placed through the main camera onto the canvas. For other tags the
// code works from the target's own transform.
bool UIGuideView::IsWorldTag(const std::string& tag) {
    return tag == "RootWorldUI" || tag == "RootEntity" || tag == "MainMap";
}

// The path "UI Group - Popup/ShopForm(Clone)/Button" gives "ShopForm(Clone)". OnOpen compares that
// with the form object's name letter for letter, so the "(Clone)" ending has to stay. Duplicates
// may occur and do no harm, since the list is only searched.
std::vector<std::string> UIGuideView::PointedForms() const {
    std::vector<std::string> out;
    if (!_guideGroupData) return out;
    // A screen path reads "UI Group - NAME/FORM(Clone)/...": its second part names the form.
    auto add = [&out](const std::string& tag, const std::string& path) {
        if (TrimmedCell(tag) != "RootUI") return;
        const auto parts = Ascii::Split(path, "/", false);
        if (parts.size() >= 2) out.emplace_back(parts[1]);
    };
    for (const Rows::DRGuideConfig* step : _guideGroupData->guideLst) {
        add(step->HighlightRootTag(), step->HighlightPath());
        add(step->ClickRootTag(), step->ClickPath());
    }
    return out;
}

// Expects userData to hold a shared_ptr<GuideGroupData>. The pointer form of any_cast gives null
// for another type instead of throwing, and the form then logs an error and closes itself. The
// group has to be stored before PointedForms is called, which reads it.
void UIGuideView::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    const auto* group = std::any_cast<std::shared_ptr<GuideGroupData>>(&userData);
    _guideGroupData = group ? *group : nullptr;
    if (auto* ui = framework::Svc<framework::UIService>()) ui->CloseAllLoadingUIForms();
    if (GameUIMgr* mgr = GameUIMgr::Instance()) {
        // The screen is cleared for the guide, but for the forms its steps point into (a
        // group started by a form's opening leads the player through that form).
        const std::vector<std::string> pointed = PointedForms();
        auto keep = [&pointed](const framework::UIForm& form) {
            return std::find(pointed.begin(), pointed.end(), form.gameObject()->name()) != pointed.end();
        };
        for (const char* g : {"Middle", "Popup", "PopupHigh"})
            mgr->CloseAllOfGroup(g, UIFormId::Undefined, keep);
    }
    // The mask component goes on the parent, where GuideMask::Instance and the step code look for
    // it. Setting host to this form makes the mask object a child of the form, so it can be drawn
    // beneath the arrow and the dialog.
    if (engine::GameObject* parent = gameObject()->parent()) {
        GuideMask* mask = parent->Get<GuideMask>();
        if (!mask) mask = parent->AddComponent<GuideMask>();
        mask->host = gameObject();
    }
    waitControlCount = 0;
    // One before the first step, because NextChildGuide raises the index before reading it.
    curGuideIndex = -1;
    saveData = SaveGuideMgr::Instance().SaveData();
    if (!_guideGroupData) {
        engine::Log::Error("UIGuideView: opened without a guide group; closing");
        Close(true);
        return;
    }
    // Resumes a group that was broken off. A missing, unreadable or zero save point starts at the
    // first step, and so does a row of another group.
    int point = 0;
    if (saveData && TryParseInt(saveData->executingConfigPointId.value_or("0"), point) && point > 0)
        if (const Rows::DRGuideConfig* row = DTGuideConfigMgr::Instance().GetDataById(point);
            row && row->GuideGroupId() == _guideGroupData->guideGroupId) {
            const auto& steps = _guideGroupData->guideLst;
            // This compares row pointers, so it relies on guideLst holding the same row objects
            // that the table manager returns.
            auto it = std::find(steps.begin(), steps.end(), row);
            if (it != steps.end()) {
                // With the save point at index 3 this stores 2, and NextChildGuide then raises it
                // to 3 and starts that step.
                curGuideIndex = int(it - steps.begin()) - 1;
                // The save point is stored as its step starts, with what the step pays:
                // it has paid, whether or not the save lists it (saves before the list).
                NoteRewarded(row->Id());
            }
        }
    // Has to follow NoteRewarded above: NextChildGuide looks the step up in rewardedStepLst to set
    // m_PaidBefore, which tells the step's actions that the reward was already given.
    NextChildGuide();
}

// Does nothing while a control is still pending. A step with two actions and an arrow holds the
// count at 3; two Completed calls bring it to 1 and change nothing, and the third brings it to 0
// and moves on. Running past the last step finishes the group.
void UIGuideView::NextChildGuide() {
    if (waitControlCount > 0 || isClose || !_guideGroupData) return;
    ResetUI();
    ++curGuideIndex;
    // Counts started steps and is not set back by OnOpen, so a timer or dialog callback left from
    // an earlier opening does not match the current number.
    ++m_Step;
    if (curGuideIndex >= int(_guideGroupData->guideLst.size())) {
        GuideGroupFinish();
        return;
    }
    curGuideConfig = _guideGroupData->guideLst[size_t(curGuideIndex)];
    const Rows::DRGuideConfig& step = *curGuideConfig;
    // CreateGuideAction can re-enter this method when an action completes at once. The local copy
    // lets the outer call notice that and stop, or it would add the old step's arrow and dialog to
    // the new step.
    const int stepNo = m_Step;
    // Read before any action starts, because CreateGuideAction enters the step in the same list
    // and the step would then look paid from the beginning.
    m_PaidBefore = saveData && std::find(saveData->rewardedStepLst.begin(), saveData->rewardedStepLst.end(),
                                         step.Id()) != saveData->rewardedStepLst.end();
    Port<IGameRecord>::Get().NormalRecord(Format("GuideStep_{0}", step.Id()));
    // The cell holds the id of the step to resume at, which OnOpen reads back. Steps with an empty
    // cell leave the earlier save point standing.
    if (saveData && !TrimmedCell(step.SavePoint()).empty())
        saveData->executingConfigPointId = TrimmedCell(step.SavePoint());
    if (saveData && step.Id() == 10107) saveData->cameraSet = true;
    if (!TrimmedCell(step.NextGroundId()).empty())
        if (GuideCompoment* guide = GuideCompoment::Get())
            guide->AddTriggerGrounpId(TrimmedCell(step.NextGroundId()));
    if (!TrimmedCell(step.InputParam()).empty()) SetInput();
    if (!TrimmedCell(step.ActionClass()).empty()) {
        const auto classes = Ascii::Split(step.ActionClass(), "#", true);
        const auto params = Ascii::Split(step.ActionParam(), "#", true);
        for (size_t i = 0; i < classes.size(); ++i) {
            // A row with fewer parameters than classes gives the rest empty ones.
            CreateGuideAction(TrimmedCell(std::string(classes[i])),
                              i < params.size() ? std::string(params[i]) : "", int(i));
            if (stepNo != m_Step) return; // an action completed at once and the step moved on
        }
    }
    if (!TrimmedCell(step.HighlightPath()).empty()) CreateHighlight();
    if (!TrimmedCell(step.ArrowParam()).empty()) {
        // Every way through SetArrowAndClick leads to one Completed, either from the last needed
        // click or from ClickTargetMissing, and that call takes this count off again.
        ++waitControlCount;
        SetArrowAndClick();
    }
    if (stepNo != m_Step) return;
    if (!TrimmedCell(step.DialogTxtParam()).empty()) {
        ++waitControlCount;
        OpenDialogView();
    }
}

// The count stops at zero, so a surplus call cannot drive it negative and let a later step move on
// before its controls are done.
void UIGuideView::Completed() {
    if (isClose) return;
    waitControlCount = std::max(0, waitControlCount - 1);
    NextChildGuide();
}

// The listeners go first: RemoveTargetListeners reaches the controls through targetBtn and
// targetToggle, and once those are reset the handlers could no longer be taken off.
void UIGuideView::ResetUI() {
    RemoveTargetListeners();
    needClickCount = 0;
    curClickCount = 0;
    targetBtn.Reset();
    targetToggle.Reset();
    if (talkDialog) talkDialog->gameObject()->SetActive(false);
    if (arrowTr) arrowTr->gameObject()->SetActive(false);
    SetWorldHighlightArea(false, 0.f, 0.f, 100.f, 100.f);
}

// Moves and sizes the area in canvas units. Switching the button off also stops ClickTarget from
// offering the area.
void UIGuideView::SetWorldHighlightArea(bool buttonOn, float x, float y, float width, float height) {
    engine::GameObject* area = worldHighlightArea.Get();
    if (!area) return;
    if (auto* rect = area->Get<engine::RectTransform>()) {
        rect->SetAnchorPos({x, y});
        rect->SetSizeOffset({width, height});
    }
    if (auto* button = area->Get<engine::Button>()) button->SetInteractable(buttonOn);
}

// InputParam reads "reader|flag": "2|1" lets rayInput take input, while "2|0" or a plain "2"
// blocks it. An unknown reader code changes nothing.
void UIGuideView::SetInput() {
    const auto parts = Ascii::Split(curGuideConfig->InputParam(), "|", true);
    InputComponent* input = GameEntry::Input();
    if (parts.empty() || !input) return;
    IInput* reader = nullptr;
    const std::string_view code = Ascii::Trim(parts[0]);
    if (code == "0")
        reader = input->mouseInput;
    else if (code == "1")
        reader = input->worldUIInput;
    else if (code == "2")
        reader = input->rayInput;
    else if (code == "3")
        reader = input->guideInput;
    if (reader) reader->SetAllowInput(parts.size() > 1 && Ascii::Trim(parts[1]) == "1");
}

// Leaves out untouched when there is no main camera or no canvas. The callers start it at zero, so
// in that case they place things at the canvas origin.
bool UIGuideView::WorldToCanvas(const glm::vec3& world, glm::vec2& out) const {
    engine::Camera* camera = engine::Cameras::Main();
    engine::Canvas* canvas = gameObject()->FindInParents<engine::Canvas>();
    if (!camera || !canvas) return false;
    const glm::vec3 p = SceneWorldUtils::GetSceenPointFrom3D(*camera, world, canvas->camera.Get(), *canvas);
    out = {p.x, p.y};
    return true;
}

// MaskType "1|10" draws a circle and "1|11" a rectangle; a first part other than 1 draws nothing.
// The highlight adds nothing to waitControlCount, so the early returns here leave the step waiting
// only on its other controls.
void UIGuideView::CreateHighlight() {
    const Rows::DRGuideConfig& step = *curGuideConfig;
    const auto maskType = Ascii::Split(step.MaskType(), "|", true);
    if (maskType.empty() || Ascii::Trim(maskType[0]) != "1") return;
    const std::string tag = TrimmedCell(step.HighlightRootTag());
    const std::string path = TrimmedCell(step.HighlightPath());
    engine::GameObject* target = GuideTargetObject(tag, path);
    if (!target) {
        engine::Log::Error(
            Format(">>>>>>can not find target HighlightRootTag:{0} HighlightPath:{1}", tag, path));
        return;
    }
    float alpha = GuideMask::kDefaultAlpha;
    if (!TrimmedCell(step.MaskAlpha()).empty() && !TryParseFloat(TrimmedCell(step.MaskAlpha()), alpha)) {
        engine::Log::Error("guide: " + StepName() + " MaskAlpha is no number");
        // Set again so that the default holds whatever the failed parse left in alpha.
        alpha = GuideMask::kDefaultAlpha;
    }
    engine::GameObject* parent = gameObject()->parent();
    GuideMask* mask = parent ? parent->Get<GuideMask>() : nullptr;
    if (!mask) return;
    const std::string_view shape = maskType.size() > 1 ? Ascii::Trim(maskType[1]) : std::string_view();
    if (shape == "10") {
        // The order is x, y, radius: "10|-5|20" shifts the circle by (10, -5) and adds 20 to its
        // radius.
        const auto offsets = GuideFloats(step.HighlightOffset());
        if (offsets.size() < 3) {
            engine::Log::Error("guide: " + StepName() + " HighlightOffset needs three numbers");
            return;
        }
        engine::GameObject* circle = target;
        // The circle is measured from a RectTransform, so for a world target the highlight area is
        // moved over the target's canvas position and measured instead. A range of "200|150" gives
        // a 200 by 150 area that can be pressed, and "200|150|0" gives the same area with its
        // button off.
        if (IsWorldTag(tag)) {
            const auto range = Ascii::Split(step.HighlightRangeReplace(), "|", true);
            float w = 100.f, h = 100.f;
            if (range.size() < 2 || !TryParseFloat(Ascii::Trim(range[0]), w) ||
                !TryParseFloat(Ascii::Trim(range[1]), h))
                engine::Log::Error("guide: " + StepName() +
                                   " HighlightRangeReplace needs a width and a height");
            glm::vec2 at{0.f};
            WorldToCanvas(target->transform()->position(), at);
            SetWorldHighlightArea(range.size() < 3 || Ascii::Trim(range[2]) != "0", at.x, at.y, w, h);
            circle = worldHighlightArea.Get();
        }
        mask->CreateCircleMaskOffset(circle, offsets[2], offsets[0], offsets[1], nullptr, alpha);
    } else if (shape == "11") {
        mask->CreateRectangleMask(target, nullptr, alpha);
    }
}

// ArrowParam reads "direction|clicks": "2|3" points the arrow in direction 2 and asks for three
// clicks, with the second number parsed straight into needClickCount. A bad cell, a missing target
// or a target with neither button nor toggle ends in ClickTargetMissing, so the step is not left
// waiting.
void UIGuideView::SetArrowAndClick() {
    const Rows::DRGuideConfig& step = *curGuideConfig;
    if (arrowTr) arrowTr->gameObject()->SetActive(true);
    const std::string tag = TrimmedCell(step.ClickRootTag());
    const std::string path = TrimmedCell(step.ClickPath());
    engine::GameObject* target = GuideTargetObject(tag, path);
    const auto arrow = Ascii::Split(step.ArrowParam(), "|", true);
    int direction = 0;
    if (arrow.size() < 2 || !TryParseInt(Ascii::Trim(arrow[0]), direction) ||
        !TryParseInt(Ascii::Trim(arrow[1]), needClickCount)) {
        engine::Log::Error("guide: " + StepName() + " ArrowParam needs two integers");
        ClickTargetMissing();
        return;
    }
    if (!target) {
        // Nothing to wait on: the step goes on instead of waiting for ever.
        engine::Log::Error(Format(">>>>>>can not find target ClickRootTag:{0} ClickPath:{1}", tag, path));
        ClickTargetMissing();
        return;
    }
    SwitchArrowAni(direction);
    auto offset = GuideFloats(step.ArrowOffset());
    // An unusable offset cell arrives here as an empty list and becomes (0, 0); a single number
    // keeps its x and gets a y of 0.
    offset.resize(2, 0.f);
    if (arrowTr) {
        // A world target's canvas position goes in as the arrow's anchored position. A UI target's
        // position is turned into the local space of the arrow's parent.
        if (IsWorldTag(tag)) {
            glm::vec2 at{0.f};
            WorldToCanvas(target->transform()->position(), at);
            arrowTr->SetAnchorPos(at + glm::vec2(offset[0], offset[1]));
        } else if (engine::Transform* parent = arrowTr->parent()) {
            const glm::vec3 local = parent->WorldToLocal(target->transform()->position());
            arrowTr->SetLocalPosition(local + glm::vec3(offset[0], offset[1], 0.f));
        }
    }
    targetBtn = target->Get<engine::Button>();
    targetToggle = target->Get<engine::Toggle>();
    // A target carrying both controls is followed through its button only. The handlers capture
    // this directly, so they must be removed before the view goes away; ResetUI and OnClose both
    // see to that.
    if (auto* button = targetBtn.Get()) {
        m_BtnListener = button->OnClick().Add([this] { TargetUIBtnClickEvent(); });
    } else if (auto* toggle = targetToggle.Get()) {
        m_ToggleListener = toggle->OnChanged().Add([this](bool) { TargetUIBtnClickEvent(); });
    } else {
        // The log text says that no click target was found and that the step moves on by itself.
        engine::Log::Warn(">>>>>>>找不到点击目标，自动下一步");
        ClickTargetMissing();
    }
}

// Completes the step a little later instead of at once. The callers run inside NextChildGuide,
// where an immediate Completed could bring the count to zero before the step's other controls are
// counted. The Ref and the step number make the timer do nothing if the view is gone or has moved
// on.
void UIGuideView::ClickTargetMissing() {
    const int stepNo = m_Step;
    engine::Ref<UIGuideView> self(this);
    TimerTool::OpenOnce(GuideBaseAction::kDeferFrames * engine::Time::dt, [self, stepNo] {
        if (UIGuideView* view = self.Get(); view && view->m_Step == stepNo) view->Completed();
    });
}

void UIGuideView::SwitchArrowAni(int direction) {
    if (auto* image = Widget(kArrowImage))
        if (auto* animator = image->gameObject()->Get<engine::Animator>())
            animator->SetInteger("Direction", direction);
}

// With needClickCount at 3 the first two clicks return early and the third goes on; a value of 0
// or 1 is met by the first click. When ClickCheckDrag is "1", a press that guideInput does not
// report as a mouse click is not counted.
void UIGuideView::TargetUIBtnClickEvent() {
    if (!curGuideConfig) return;
    if (TrimmedCell(curGuideConfig->ClickCheckDrag()) == "1") {
        InputComponent* input = GameEntry::Input();
        if (!input || !input->guideInput || !input->guideInput->IsMouseClick()) return;
    }
    // Kept in saveData, this count is not cleared by ResetUI, so clicks made before the guide was
    // broken off still count. It is one counter shared by the steps that save clicks, so it goes
    // back to zero when the number is reached.
    if (TrimmedCell(curGuideConfig->NeedSaveClickCount()) == "1" && saveData) {
        if (++saveData->clickCount < needClickCount) return;
        saveData->clickCount = 0;
    } else {
        if (++curClickCount < needClickCount) return;
    }
    // Taken off here and not left to ResetUI, since Completed may return with a dialog or action
    // still pending. A further click would otherwise lower the count on behalf of that other
    // control.
    RemoveTargetListeners();
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* mask = parent->Get<GuideMask>()) mask->CloseGuideMask();
    Completed();
}

// The ids are cleared even if the control is already gone; zero means not listening, which
// ClickTarget depends on.
void UIGuideView::RemoveTargetListeners() {
    if (m_BtnListener)
        if (auto* button = targetBtn.Get()) button->OnClick().Remove(m_BtnListener);
    if (m_ToggleListener)
        if (auto* toggle = targetToggle.Get()) toggle->OnChanged().Remove(m_ToggleListener);
    m_BtnListener = m_ToggleListener = 0;
}

// An unusable position is logged and the dialog opens at (0, 0), or at (120, 0) for a cell of just
// "120". Only result 1 completes the step, and only if the same step is still running.
void UIGuideView::OpenDialogView() {
    const Rows::DRGuideConfig& step = *curGuideConfig;
    auto pos = GuideFloats(step.DialogPosParam());
    if (pos.size() < 2) {
        engine::Log::Error("guide: " + StepName() + " DialogPosParam needs two numbers");
        pos.resize(2, 0.f);
    }
    if (!talkDialog) {
        engine::Log::Error("UIGuideView: no talk dialog; " + StepName() + " goes on without it");
        // NextChildGuide has already counted the dialog, so the count has to be taken off even
        // though none was opened.
        ClickTargetMissing();
        return;
    }
    const int stepNo = m_Step;
    engine::Ref<UIGuideView> self(this);
    talkDialog->StartDialog(
        true,
        [self, stepNo](int result) {
            UIGuideView* view = self.Get();
            if (result == 1 && view && view->m_Step == stepNo) view->Completed();
        },
        step.DialogTxtParam(), pos[0], pos[1]);
}

// Raises the count first, because the action may call back from inside ActionStart. For the same
// reason the step is noted as paid and the camera as set before the start: afterwards
// curGuideConfig may already be the next step's row.
void UIGuideView::CreateGuideAction(const std::string& className, const std::string& param, int column) {
    ++waitControlCount;
    const std::string where = StepName() + " ActionParam " + std::to_string(column) + " (" + className + ")";
    auto action = GuideBaseAction::Create(className);
    engine::Ref<UIGuideView> self(this);
    const bool worldClick = IsWorldClickAction(className);
    if (!action) {
        // An unknown class must not hold the step for ever.
        engine::Log::Error("guide: " + StepName() + " names no step action " + className);
        ClickTargetMissing();
        return;
    }
    GuideParam p;
    p.text = param;
    p.where = where;
    p.paidBefore = m_PaidBefore;
    if (className == "ScreenFadeAction" || className == "SetBackGroundAction") p.image = BackGround();
    if (worldClick)
        if (engine::GameObject* area = worldHighlightArea.Get()) p.area = area->Get<engine::Button>();
    // Only weak references are kept, and they stay over step changes, so OnClose can cancel
    // whichever actions are still alive.
    m_Started.push_back(action);
    if (action->PaysRewards() && curGuideConfig) NoteRewarded(curGuideConfig->Id());
    if (action->PlacesCamera() && saveData) saveData->cameraSet = true;
    // An action must call back exactly once. Each call lowers waitControlCount by one, so a second
    // call would use up the place of another control.
    action->ActionStart(
        [self, worldClick](const std::string&) {
            UIGuideView* view = self.Get();
            if (!view) return;
            if (worldClick)
                if (engine::GameObject* parent = view->gameObject()->parent())
                    if (auto* mask = parent->Get<GuideMask>()) mask->CloseGuideMask();
            view->Completed();
        },
        p);
}

// Enters each step id once, so resuming or repeating a step does not make the saved list grow.
void UIGuideView::NoteRewarded(int stepId) {
    if (!saveData) return;
    auto& paid = saveData->rewardedStepLst;
    if (std::find(paid.begin(), paid.end(), stepId) == paid.end()) paid.push_back(stepId);
}

// isClose is set first, so a Completed call arriving during the teardown does not start another
// step. The group is copied to keep its data for GuideFinish, which runs after the form has been
// told to close.
void UIGuideView::GuideGroupFinish() {
    if (isClose) return;
    isClose = true;
    if (engine::GameObject* parent = gameObject()->parent())
        if (auto* mask = parent->Get<GuideMask>()) {
            mask->CloseGuideMask();
            engine::Destroy(mask);
        }
    auto group = _guideGroupData;
    Close(true);
    if (GuideCompoment* guide = GuideCompoment::Get()) guide->GuideFinish(group);
}

void UIGuideView::OnClose(bool isShutdown, const framework::UserData& userData) {
    RemoveTargetListeners();
    // Without the cancel, a running action could still carry out its work after the guide form has
    // closed.
    for (const auto& started : m_Started)
        if (auto action = started.lock()) action->Cancel();
    m_Started.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

void UIGuideView::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    InputComponent* input = GameEntry::Input();
    // A press anywhere on the screen drives the dialog, but only while the dialog is showing.
    if (input && input->guideInput && input->guideInput->IsMouseDown() && talkDialog &&
        talkDialog->gameObject()->IsActiveInTree())
        talkDialog->MouseClick();
}

// ---- EventPenetrate ----

bool EventPenetrate::AcceptsHit(glm::vec2 screenPoint, const engine::Camera*) const {
    // The test is inverted: inside the target's rect the mask refuses the hit, so the press
    // reaches the control below, and outside it the mask takes the press. With no target, or one
    // without a RectTransform, the whole mask takes presses. The rect decides even when the
    // visible hole is a circle.
    engine::GameObject* t = target.Get();
    auto* rect = t ? t->Get<engine::RectTransform>() : nullptr;
    if (!rect) return true;
    return !engine::UiMath::RectContainsScreenPoint(*rect, screenPoint, engine::UiMath::CameraFor(t));
}

// ---- GuideMask ----

GuideMask* GuideMask::Instance() {
    // Found through the open guide form, so this gives null when that form is not there, even if a
    // GuideMask exists on some other object.
    auto* ui = framework::Svc<framework::UIService>();
    framework::UIFormLogic* form = ui ? UIExtension::GetUIForm(*ui, UIFormId::UIGuideView) : nullptr;
    engine::GameObject* parent = form ? form->gameObject()->parent() : nullptr;
    return parent ? parent->Get<GuideMask>() : nullptr;
}

// The search starts at host when one is set, because the mask object is created under it. The
// result is kept and looked up again only once the reference is empty.
engine::Canvas* GuideMask::Canvas() {
    engine::GameObject* on = host ? host.Get() : gameObject();
    if (!_canvas) _canvas = on->FindInParents<engine::Canvas>();
    return _canvas.Get();
}

// Goes from world to screen with the canvas's own camera and from there to canvas coordinates, the
// space in which the mask material's _Origin is given. Without a canvas the world x and y come
// back unchanged.
glm::vec2 GuideMask::WorldToCanvasPos(const glm::vec3& world) {
    engine::Canvas* canvas = Canvas();
    if (!canvas) return glm::vec2(world);
    const engine::Camera* camera = canvas->camera.Get();
    const glm::vec2 screen = engine::UiMath::WorldToScreen(camera, world);
    glm::vec2 local{0.f};
    engine::UiMath::ScreenToCanvas(*canvas, screen, local);
    return local;
}

// Keeps the order of WorldCorners, which the centre and radius code relies on: 0 and 3 differ
// along the width, 0 and 1 along the height, and 0 and 2 are opposite. A null rect gives four zero
// points.
std::array<glm::vec2, 4> GuideMask::CanvasCorners(engine::RectTransform* rect) {
    std::array<glm::vec2, 4> out{};
    if (!rect) return out;
    const auto world = rect->WorldCorners();
    for (size_t i = 0; i < 4; ++i)
        out[i] = WorldToCanvasPos(world[i]);
    return out;
}

// With corner 0 at (100, 50), corner 3 at x 300 and corner 1 at y 110, the middle is (200, 80)
// before the offsets are added.
glm::vec2 GuideMask::GetTargetCenter(engine::RectTransform* rect, float xOffset, float yOffset) {
    const auto c = CanvasCorners(rect);
    return {c[0].x + (c[3].x - c[0].x) / 2.f + xOffset, c[0].y + (c[1].y - c[0].y) / 2.f + yOffset};
}

// Half the diagonal, so the circle passes through the corners and encloses the whole rect: 60 by
// 80 gives 50.
float GuideMask::GetTargetRad(engine::RectTransform* rect) {
    const auto c = CanvasCorners(rect);
    return glm::length(c[2] - c[0]) / 2.f;
}

// Makes the mask object if there is none and then runs action, which sets the hole up, before
// returning. An existing mask is reused and only set up anew. If the resource does not load,
// action is not run. Stopping the tween first keeps an earlier circle from shrinking on; the
// circle's action turns it back on.
void GuideMask::ShowGuideMask(const Action& action) {
    ShowTween = false;
    if (_rectTrans) {
        engine::Log::Debug(">>>>>>>>>>>>>>>high light 07");
        if (action) action();
        return;
    }
    engine::Log::Debug(">>>>>>>>>>>>>>>high light 06");
    auto* resources = framework::Svc<framework::ResourceService>();
    auto asset = resources ? resources->LoadBuiltin<framework::TemplateAsset>(kResource,
                                                                              framework::AssetType::Template)
                           : nullptr;
    if (!asset) {
        engine::Log::Error(std::string("GuideMask: the mask resource ") + kResource + " did not load");
        return;
    }
    engine::GameObject* made = engine::Clone(asset->Root(), host ? host.Get() : gameObject(), false);
    made->transform()->MakeFirstSibling(); // under the guide form: the arrow and the dialog stay bright
    guide = made;
    _rectTrans = made->Get<engine::RectTransform>();
    _rawImage = made->Get<engine::RawImage>();
    ev = made->Get<EventPenetrate>();
    // Without this component the mask would have nothing to pass presses on to the highlighted
    // control.
    if (!ev) ev = made->AddComponent<EventPenetrate>();
    if (_rawImage) {
        _rawImage->color = glm::vec4(1.f);
        _materia =
            std::make_shared<engine::Material>(engine::Shaders::ByName(engine::kHoleMaskShader), "GuideMask");
        _rawImage->material = _materia;
    }
    if (action) action();
}

void GuideMask::CreateCircleMaskOffset(engine::GameObject* target, float radOffset, float xOffset,
                                       float yOffset, Action complete, float alpha) {
    auto* rect = target ? target->Get<engine::RectTransform>() : nullptr;
    if (!rect) return;
    const glm::vec2 centre = GetTargetCenter(rect, xOffset, yOffset);
    CreateCircleMask(centre.x, centre.y, GetTargetRad(rect) + radOffset, target, alpha);
    // Stored after the mask is set up, which is early enough because only OnUpdate runs it. When
    // the target has no RectTransform the method has already returned and complete is dropped.
    Tweencallback = std::move(complete);
}

// _Origin holds the centre in x and y and the radius in z. The radius starts kCircleStart wider
// than wanted, and OnUpdate draws it in to CurRadNum. The target travels as a Ref, so the lambda
// holds no bare pointer.
void GuideMask::CreateCircleMask(float x, float y, float rad, engine::GameObject* target, float alpha) {
    engine::Ref<engine::GameObject> keep(target);
    ShowGuideMask([this, x, y, rad, keep, alpha] {
        ShowTween = true;
        CurRadNum = rad;
        if (ev) ev->SetTargetImage(keep.Get());
        if (_rectTrans) _rectTrans->SetSizeOffset({0.f, 0.f});
        if (_materia) {
            _materia->SetInt("_MaskType", 0);
            _materia->SetColor("_Color", {0.f, 0.f, 0.f, alpha});
            _materia->SetVector("_Origin", {x, y, rad + kCircleStart, 20.f});
        }
    });
}

// Corners 0 and 2 are opposite and are enough to describe the rectangle. Without a RectTransform
// both are zero, and the mask is still made, with a hole of no size.
void GuideMask::CreateRectangleMask(engine::GameObject* target, Action complete, float alpha) {
    auto* rect = target ? target->Get<engine::RectTransform>() : nullptr;
    const auto c = CanvasCorners(rect);
    CreateRectangleMaskRect(c[0], c[2], target, alpha);
    Tweencallback = std::move(complete);
}

void GuideMask::CreateRectangleMaskRect(glm::vec2 corner1, glm::vec2 corner2, engine::GameObject* target,
                                        float alpha) {
    engine::Ref<engine::GameObject> keep(target);
    ShowGuideMask([this, corner1, corner2, keep, alpha] {
        // A rectangle has no tween, so this flag makes OnUpdate run Tweencallback once at its next
        // call.
        callback = true;
        if (ev) ev->SetTargetImage(keep.Get());
        if (_rectTrans) _rectTrans->SetSizeOffset({0.f, 0.f});
        if (_materia) {
            _materia->SetInt("_MaskType", 1);
            _materia->SetColor("_Color", {0.f, 0.f, 0.f, alpha});
            _materia->SetVector("_Origin", {corner1.x, corner1.y, corner2.x, corner2.y});
        }
    });
}

// Covers the screen without a hole: both corners are zero and no target is set, so the mask takes
// each press itself. It is opaque black or, with black off, fully transparent. Here complete runs
// at once and does not go through Tweencallback.
void GuideMask::CreateMaskClick(Action click, Action complete, bool black) {
    ShowGuideMask([this, click = std::move(click), complete = std::move(complete), black] {
        SetTargetNil();
        if (_materia) {
            _materia->SetInt("_MaskType", 1);
            _materia->SetVector("_Origin", glm::vec4(0.f));
            _materia->SetColor("_Color",
                               black ? glm::vec4(0.f, 0.f, 0.f, 1.f) : glm::vec4(1.f, 1.f, 1.f, 0.f));
        }
        if (engine::GameObject* g = guide.Get())
            if (auto* button = g->Get<engine::Button>()) {
                // The mask object may be reused from an earlier call, and without the clear one
                // press would run the old handlers as well.
                button->OnClick().Clear();
                button->OnClick().Add(click);
            }
        if (complete) complete();
    });
}

// _rectTrans marks whether a mask exists, so a second call returns at once, as when
// GuideGroupFinish closes the mask and OnDestroyed follows. Pending completions are dropped: both
// flags go off and Tweencallback is not run.
void GuideMask::CloseGuideMask() {
    if (!_rectTrans) return;
    _rectTrans.Reset();
    _rawImage.Reset();
    if (_materia) {
        _materia->SetInt("_MaskType", 1);
        _materia->SetVector("_Origin", glm::vec4(0.f));
    }
    ShowTween = false;
    callback = false;
    if (engine::GameObject* g = guide.Get()) engine::Destroy(g);
    guide.Reset();
}

void GuideMask::SetTargetNil() {
    if (ev) ev->SetTargetImage(nullptr);
}

// Gives 0 when no mask is up. The result is a radius only for a circle; for a rectangle the same
// slot holds the x of the second corner.
float GuideMask::CurrentRadius() const {
    return _materia && _rectTrans ? _materia->GetVector("_Origin").z : 0.f;
}

// Each frame closes a share of the remaining distance: at dt 0.02 the share is 0.3, so 100 units
// left become 70. The steps get ever smaller, which is why the circle counts as done within
// kCircleDone of the goal. The clamp keeps a frame longer than 1/15 second from overshooting.
void GuideMask::OnUpdate() {
    if (ShowTween && _materia) {
        glm::vec4 origin = _materia->GetVector("_Origin");
        if (origin.z <= CurRadNum + kCircleDone) {
            ShowTween = false;
            // Runs a copy, because the callback may start another mask and replace Tweencallback
            // while it is still running. The flag is cleared beforehand for the same reason, so a
            // tween started there stays on.
            if (auto done = Tweencallback) done();
            return;
        }
        const float t = std::clamp(15.f * engine::Time::dt, 0.f, 1.f);
        origin.z += (CurRadNum - origin.z) * t;
        _materia->SetVector("_Origin", origin);
    }
    if (callback) {
        callback = false;
        if (auto done = Tweencallback) done();
    }
}

// The mask object hangs under host and not necessarily under this object, so it has to be removed
// explicitly when the component goes.
void GuideMask::OnDestroyed() {
    CloseGuideMask();
}

// ---- UIFinger ----

void UIFinger::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    arrow = Widget(kArrow);
}

// User data of another type leaves the data from before in place. The drag mode is chosen first,
// because Place compares it with the camera's current mode.
void UIFinger::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (const auto* d = std::any_cast<UIFingerData>(&userData)) data = *d;
    moveType = data.isLand ? CameraMoveType::dragMouseXZ : CameraMoveType::dragMouseXY;
    Place();
}

void UIFinger::OnClose(bool isShutdown, const framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
}

void UIFinger::SetFinger(int direction) {
    // Skips repeats, so the animator is set only when the direction changes.
    if (direction == m_LastDirection) return;
    m_LastDirection = direction;
    if (auto* image = Widget(kArrowImage))
        if (auto* animator = image->gameObject()->Get<engine::Animator>())
            animator->SetInteger("Direction", direction);
}

void UIFinger::Place() {
    engine::RectTransform* a = arrow.Get();
    if (!a) return;
    AntCameraRangeControl* control = AntCameraRangeControl::Instance();
    engine::Camera* camera = engine::Cameras::Main();
    // The finger shows only while the camera is in the drag mode this form was opened for:
    // dragMouseXZ for land, dragMouseXY otherwise.
    if (!camera || !control || control->MoveType() != moveType) {
        a->gameObject()->SetActive(false);
        return;
    }
    a->gameObject()->SetActive(true);
    const glm::vec3 screen = camera->WorldToScreen(data.pos);
    engine::GameObject* parent = gameObject()->parent();
    engine::Canvas* canvas = parent ? parent->FindInParents<engine::Canvas>() : nullptr;
    auto* canvasRect = canvas ? canvas->gameObject()->Get<engine::RectTransform>() : nullptr;
    const glm::vec2 size = canvasRect
                               ? canvasRect->Size()
                               : glm::vec2(float(engine::Screen::Width()), float(engine::Screen::Height()));
    width = size.x;
    height = size.y;
    // Scales pixels to canvas units and moves the origin to the middle. With a 1920 wide canvas on
    // a 960 pixel screen, a point at pixel 720 gives 1440 - 960 = 480. The max guards against
    // dividing by a screen size of zero.
    x = size.x * screen.x / float(std::max(1, engine::Screen::Width())) - size.x / 2.f + data.offest.x;
    y = size.y * screen.y / float(std::max(1, engine::Screen::Height())) - size.y / 2.f + data.offest.y;
    a->SetLocalPosition({x, y, 0.f});
}

// ---- CircleGuidanceController ----

void CircleGuidanceController::SetTarget(engine::RectTransform* rect) {
    target = rect;
    RefreshMask();
}

// Measures the target and opens the circle wide enough to reach the canvas's farthest corner, from
// where OnUpdate shrinks it. Without a target or a canvas tagged "UICanvas" it returns early and
// the earlier circle stays as it was.
void CircleGuidanceController::RefreshMask() {
    if (!canvas)
        if (engine::GameObject* tagged = engine::Query::FindByTag("UICanvas"))
            canvas = tagged->Get<engine::Canvas>();
    engine::RectTransform* rect = target.Get();
    engine::Canvas* c = canvas.Get();
    if (!rect || !c) return;
    if (!_material)
        if (auto* image = gameObject()->Get<engine::Image>()) {
            _material = std::make_shared<engine::Material>(engine::Shaders::ByName("UI/CircleGuidance"),
                                                           "CircleGuidance");
            image->material = _material;
        }
    const auto world = rect->WorldCorners();
    for (size_t i = 0; i < 4; ++i) {
        glm::vec2 local{0.f};
        engine::UiMath::ScreenToCanvas(*c, engine::UiMath::WorldToScreen(c->camera.Get(), world[i]), local);
        _corners[i] = local;
    }
    // Half the diagonal, so at rest the circle still encloses the target's corners.
    _radius = glm::length(_corners[2] - _corners[0]) / 2.f;
    const float cx = _corners[0].x + (_corners[3].x - _corners[0].x) / 2.f;
    const float cy = _corners[0].y + (_corners[1].y - _corners[0].y) / 2.f;
    _center = {cx, cy, 0.f, 0.f};
    if (_material) _material->SetVector("_Center", _center);
    auto* canvasRect = c->gameObject()->Get<engine::RectTransform>();
    const glm::vec2 half = canvasRect ? canvasRect->Size() / 2.f : glm::vec2(0.f);
    // With an 800 by 600 canvas and the target in the middle the farthest corner is 500 away. The
    // max also includes the present radius, so a refresh can widen the circle but does not narrow
    // it.
    for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(-half.x, half.y),
                             glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y)})
        _currentRadius = std::max(_currentRadius, glm::length(corner - glm::vec2(cx, cy)));
    if (_material) _material->SetFloat("_Slider", _currentRadius);
}

void CircleGuidanceController::OnUpdate() {
    const float dt = engine::Time::dt;
    // With no time passed, as in a pause, the spring has nothing to do.
    if (dt <= 0.f) return;
    // Critically damped spring towards the radius.
    const float omega = 2.f / std::max(0.0001f, _shrinkTime);
    const float xk = omega * dt;
    // Approximates exp(-xk) with a polynomial. For _shrinkTime 0.5 and dt 0.02, omega is 4, xk
    // 0.08 and e about 0.923. Starting at rest 100 units too wide, temp is 8 and the new distance
    // 108 * 0.923, about 99.7: the circle starts slowly and gathers speed through _shrinkVelocity.
    const float e = 1.f / (1.f + xk + 0.48f * xk * xk + 0.235f * xk * xk * xk);
    const float change = _currentRadius - _radius;
    const float temp = (_shrinkVelocity + omega * change) * dt;
    _shrinkVelocity = (_shrinkVelocity - omega * temp) * e;
    const float next = _radius + (change + temp) * e;
    // The material is written only while the radius still changes.
    if (next != _currentRadius) {
        _currentRadius = next;
        if (_material) _material->SetFloat("_Slider", _currentRadius);
    }
}

#if ANT_DEVELOPER_TOOLS
// ---- GuideTest ----

void GuideTest::OnStart() {
    // Chains four buttons by hand: each of the first three highlights the next one, the last of
    // them with a rectangle, and the fourth closes the mask. The mask is looked up at each click,
    // in the parents first, and added to this object if none is found.
    engine::Ref<GuideTest> self(this);
    auto mask = [self]() -> GuideMask* {
        GuideTest* t = self.Get();
        if (!t) return nullptr;
        GuideMask* m = t->gameObject()->FindInParents<GuideMask>();
        return m ? m : t->gameObject()->AddComponent<GuideMask>();
    };
    auto objectOf = [](engine::Ref<engine::Button>& b) { return b ? b->gameObject() : nullptr; };
    if (auto* b = button1.Get())
        b->OnClick().Add([this, mask, objectOf] {
            engine::Log::Debug("GuideTest 1");
            if (GuideMask* m = mask())
                m->CreateCircleMaskOffset(objectOf(button2), 0.f, nullptr, GuideMask::kDefaultAlpha);
        });
    if (auto* b = button2.Get())
        b->OnClick().Add([this, mask, objectOf] {
            engine::Log::Debug("GuideTest 2");
            if (GuideMask* m = mask())
                m->CreateCircleMaskOffset(objectOf(button3), 0.f, nullptr, GuideMask::kDefaultAlpha);
        });
    if (auto* b = button3.Get())
        b->OnClick().Add([this, mask, objectOf] {
            engine::Log::Debug("GuideTest 3");
            if (GuideMask* m = mask())
                m->CreateRectangleMask(objectOf(button4), nullptr, GuideMask::kDefaultAlpha);
        });
    if (auto* b = button4.Get())
        b->OnClick().Add([mask] {
            engine::Log::Debug("GuideTest 4");
            if (GuideMask* m = mask()) m->CloseGuideMask();
        });
}
#endif

} // namespace Moru
