/*
 * Shows or hides the objects of game systems by their saved unlock state, keeps the bottom
 * buttons' lock backgrounds in step and plays the fly-in of a newly unlocked button.
 * RegisterSystem fills the shared maps, keyed by system type or by slot; UnlockSystem writes the
 * save first and then works on those maps, and UpdateLockUI redraws from them. An animated unlock
 * goes on through a timer into PlayUnlockAni, which leaves the redraw to its end.
 */
#include "shell/SystemMgr.h"

#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/RefRemap.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "platform/WidgetTweens.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

void BottomButtonBg::ReadFields(const engine::FieldReader& f) {
    orderIndex = f.Int("orderIndex", orderIndex);
    m_BgPath = f.String("Bg", m_BgPath);
}

void BottomButtonBg::OnCreate() {
    ResolveBg();
}

// Keeps the handle once the path is found. OnCreate tries first and RegisterSystem calls again, so
// a background missing at creation gets a second chance. An empty path gives null without an error
// line.
engine::GameObject* BottomButtonBg::ResolveBg() {
    if (!Bg && !m_BgPath.empty()) {
        Bg = engine::FindRelative(gameObject(), m_BgPath);
        if (!Bg)
            engine::Log::Error("BottomButtonBg of \"" + gameObject()->name() + "\": no object at \"" +
                               m_BgPath + "\"");
    }
    return Bg.Get();
}

// A cloned button has to point at the background inside its own copy, not at the source's.
void BottomButtonBg::RemapReferences(const engine::CloneMap& map) {
    engine::RemapRef(Bg, map);
}

namespace {
void SetChildActive(engine::GameObject* obj, const char* name, bool active) {
    if (auto* child = obj ? obj->FindChild(name) : nullptr) child->SetActive(active);
}

void PlayUISound(int id) {
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::PlayUISound(*sound, id);
}

engine::GameObject* CanvasRoot() {
    if (auto* canvas = engine::Query::FindByTag("UICanvas")) return canvas;
    auto* ui = framework::Svc<framework::UIService>();
    return ui ? ui->InstanceRoot() : nullptr;
}

// A screen point in the space of the root canvas the object sits under (origin at its
// centre); the point itself when there is no canvas.
glm::vec2 CanvasPoint(engine::GameObject* under, glm::vec2 screen) {
    auto* canvas = under ? under->FindInParents<engine::Canvas>() : nullptr;
    if (canvas) canvas = canvas->Root();
    glm::vec2 out = screen;
    if (canvas) engine::UiMath::ScreenToCanvas(*canvas, screen, out);
    return out;
}
} // namespace

void SystemMgr::RegisterSystem(SystemType type, engine::GameObject* obj) {
    // The first object registered for a type wins; a later one is ignored and its active state is
    // left alone.
    if (!obj || systemObjDic.count(type)) return;
    systemObjDic[type] = obj;
    const bool unlocked = SaveSystemMgr::Instance().IsUnlockState(type);
    if (auto* bg = obj->Get<BottomButtonBg>()) {
        bottomLockObjDic[bg->orderIndex] = engine::Ref<engine::GameObject>(bg->ResolveBg());
        bottomLockStateDic[bg->orderIndex] = unlocked;
        // A new slot can change its group's count, and with it the look of other slots, so all
        // backgrounds are redrawn.
        UpdateLockUI();
    }
    obj->SetActive(unlocked);
}

// Slots 0 to 2 form one group, slots from 3 up another. How many slots of a group are unlocked,
// not which ones, decides how many backgrounds are filled, counted from its lowest slot. With 1
// and 2 unlocked and 0 locked, firstGroup is 2, so 0 and 1 are filled and 2 keeps its overlay.
void SystemMgr::UpdateLockUI() {
    int firstGroup = 0;
    int secondGroup = 0;
    for (const auto& [slot, unlocked] : bottomLockStateDic) {
        if (!unlocked) continue;
        if (slot <= 2)
            ++firstGroup;
        else
            ++secondGroup;
    }
    for (const auto& [slot, bgRef] : bottomLockObjDic) {
        engine::GameObject* bg = bgRef.Get();
        if (!bg) continue;
        const bool filled = (slot <= 2 && slot < firstGroup) || (slot >= 3 && slot - 3 < secondGroup);
        // The overlay is found by position, so it must stay the background's first child.
        if (auto* overlay = bg->Child(0)) overlay->SetActive(!filled);
        if (filled)
            if (auto* button = bg->Get<engine::Button>()) button->SetEnabled(false);
    }
}

void SystemMgr::UnlockSystem(SystemType type, bool PlayAni) {
    auto& save = SaveSystemMgr::Instance();
    if (save.IsUnlockState(type)) return;
    // Saved before the object is looked up, so a system not registered yet still unlocks;
    // RegisterSystem later shows it from the save.
    save.UnlockSystem(type);
    FireEvent<UnlockSystemEventArgs>(this, type);
    auto it = systemObjDic.find(type);
    if (it == systemObjDic.end() || !it->second) return;
    engine::GameObject* obj = it->second.Get();
    obj->SetActive(true);
    if (auto* bg = obj->Get<BottomButtonBg>()) bottomLockStateDic[bg->orderIndex] = true;
    if (!PlayAni) {
        UpdateLockUI();
        return;
    }
    SetChildActive(obj, "Button", false);
    SetChildActive(obj, "TitleImage", false);
    SetChildActive(obj, "RedPoint", false);
    // The manager may go within the 0.3 seconds, so the timer holds a handle and not the bare
    // pointer.
    engine::Ref<SystemMgr> self(this);
    TimerTool::OpenOnce(0.3f, [self, type] {
        if (auto* mgr = self.Get()) mgr->PlayUnlockAni(type);
    });
}

void SystemMgr::PlayUnlockAni(SystemType systemType) {
    PlayUISound(10021);
    auto it = systemObjDic.find(systemType);
    engine::GameObject* obj = it == systemObjDic.end() ? nullptr : it->second.Get();
    engine::GameObject* source = obj ? obj->FindChild("Button") : nullptr;
    engine::GameObject* root = CanvasRoot();
    if (!source || !root) {
        engine::Log::Error("SystemMgr: no button to fly in for " + std::string(EnumName(systemType)));
        // UnlockSystem left the redraw to the animation, so it has to happen here when none can
        // play.
        UpdateLockUI();
        return;
    }

    // Where the copy lands: the source button as the UI camera sees it.
    const glm::vec2 screenTarget =
        engine::UiMath::WorldToScreen(engine::UiMath::CameraFor(source), source->transform()->position());

    engine::GameObject* copy = engine::Clone(*source, root, false);
    // UnlockSystem has hidden the source button by now, so the copy is switched on explicitly.
    copy->SetActive(true);
    auto* canvas = copy->Get<engine::Canvas>();
    if (!canvas) canvas = copy->AddComponent<engine::Canvas>();
    canvas->ownSorting = true;
    canvas->sortOrder = 10000;

    const float width = float(engine::Screen::Width());
    const float height = float(engine::Screen::Height());
    auto* rect = copy->UseTransform<engine::RectTransform>();
    // CanvasPoint measures from the canvas centre, so the anchors must sit there for its results
    // to serve as anchor positions.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetAnchorPos(CanvasPoint(root, glm::vec2(0.5f * width, 0.55f * height)));
    const glm::vec2 target = CanvasPoint(root, screenTarget);
    // Read before the scale is set to zero, since the tweens take their sizes from it.
    const glm::vec3 s = copy->transform()->localScale();
    const float y = rect->anchorPos().y;
    copy->transform()->SetLocalScale(glm::vec3(0.f));
    source->SetActive(false);

    namespace T = platform::Tweens;
    engine::Ref<SystemMgr> self(this);
    engine::Ref<engine::GameObject> copyRef(copy), sourceRef(source), objRef(obj);
    // Timeline in seconds: 0 to 0.3 pop up and rise, then a wait until 1.2; 1.2 to 1.8 fly to the
    // target; 1.8 to 2.6 grow back to normal size. The shrink is inserted at 1.0, so it starts
    // during the wait and ends at 1.6, before the flight does.
    T::Sequence()
        .Append(T::Scale(copy->transform(), s * 2.7f, 0.3f).Ease(platform::Ease::OutBounce))
        .Insert(0.f, T::AnchorPosY(rect, y + 0.15f * height, 0.3f).Ease(platform::Ease::OutSine))
        .AppendWait(0.9f)
        .Append(T::AnchorPos(rect, target, 0.6f).Ease(platform::Ease::OutSine))
        .Insert(1.0f, T::Scale(copy->transform(), s * 0.3f, 0.6f).Ease(platform::Ease::InSine))
        .Append(T::Scale(copy->transform(), s, 0.8f).Ease(platform::Ease::OutBounce))
        .OnComplete([self, copyRef, sourceRef, objRef] {
            // The real button returns as the copy goes. Each handle is checked because its object
            // may have been destroyed while the sequence ran.
            if (auto* c = copyRef.Get()) engine::Destroy(c);
            if (auto* src = sourceRef.Get()) src->SetActive(true);
            SetChildActive(objRef.Get(), "Button", true);
            SetChildActive(objRef.Get(), "TitleImage", true);
            if (auto* mgr = self.Get()) mgr->UpdateLockUI();
            PlayUISound(10003);
        });
}

} // namespace Moru
