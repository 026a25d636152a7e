/*
 * Runs three invasion forms: a banner that moves the camera to the gathering point, a button that
 * drives the invaders off after repeated taps, and a notice that takes food after a failed
 * defence. Each sets its state afresh in OnOpen, since a form object can be opened more than once,
 * while button handlers are added in OnInit. The banner and the drive-off button limit taps with a
 * flag and a countdown, and drop their event subscriptions on closing. The drive-off button ends
 * by firing the withdraw event, which it also listens to in order to close itself.
 */
#include "battles/invade/UIInvadeForms.h"

#include <any>
#include <cmath>

#include "core/Format.h"
#include "core/Port.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/Framework.h"
#include "framework/UIService.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveBagMgr.h"
#include "shell/GameMgr.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/PointMgr.h"

namespace Moru {

namespace {
void OnTapOf(engine::Button* button, std::function<void()> fn) {
    if (button) button->OnClick().Add(std::move(fn));
}
// With no GameMgr yet, this counts as no fight.
bool FightRuns() {
    GameMgr* game = GameMgr::Existing();
    return game && game->isFighting;
}
} // namespace

// ---- the banner ----

void UIBannerTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OnTapOf(Widget(kButton), [this] { OnClick(); });
}

void UIBannerTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // isClick means taps are blocked, so the banner opens blocked and accepts its first tap only
    // after FirstTapWait.
    isClick = true;
    // Has to come before the Display call at the end, which does nothing while the form is not
    // open.
    isOpen = true;
    remainTime = FirstTapWait;
    if (auto* text = Widget(kText)) text->SetText(FormTips::Text("50100"));
    FormWidgets::SetShown(Widget<engine::GameObject>(kButton), !FightRuns());
    // Subscribes only if not already subscribed, so opening again without a close does not double
    // the handlers.
    if (!m_OnEnterFight.Active())
        m_OnEnterFight.Subscribe<EnterFightEventArgs>([this](EnterFightEventArgs&) { Display(false); });
    if (!m_OnExitFight.Active())
        m_OnExitFight.Subscribe<ExitFightSceneEventArgs>([this](ExitFightSceneEventArgs&) { Display(true); });
    auto* ui = framework::Svc<framework::UIService>();
    if (FightRuns() || (ui && UIExtension::HasUIForm(*ui, int(UIFormId::UISpecialAntRaise)))) Display(false);
}

void UIBannerTips::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isClick) return;
    remainTime -= engine::Time::dt;
    if (remainTime <= 0.f) {
        // Loads the wait for the next tap in advance, as OnClick only sets the flag. After
        // opening, taps are blocked for 1 second; after that each accepted tap blocks the next for
        // 5.
        remainTime = TapInterval;
        isClick = false;
    }
}

void UIBannerTips::OnClick() {
    if (isClick) return;
    // The tap is recorded and the wait starts even if there is no point or camera to move to.
    isClick = true;
    Port<IGameRecord>::Get().NormalRecord("DriveOut_Skip");
    PointMgr* points = PointMgr::Existing();
    AntCameraRangeControl* camera = AntCameraRangeControl::Instance();
    if (!points || !points->invadePoint01 || !camera) return;
    camera->MoveToTargetPos(points->invadePoint01->position() + glm::vec3(0.f, 0.f, GatherShiftZ),
                            CameraDistance, CameraSeconds, CameraSeconds);
}

void UIBannerTips::Display(bool isDisplay) {
    // Callers can reach this through IBannerTipsView or a fight event, so a closed banner must
    // ignore them.
    if (!isOpen) return;
    FormWidgets::SetShown(Widget<engine::GameObject>(kEffect), isDisplay);
    FormWidgets::SetShown(Widget<engine::GameObject>(kButton), isDisplay);
}

void UIBannerTips::OnClose(bool isShutdown, const framework::UserData& userData) {
    isOpen = false;
    m_OnEnterFight.Unsubscribe();
    m_OnExitFight.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// ---- the drive-off button ----

void UIInvadeDrive::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OnTapOf(Widget(kBtn), [this] { OnClick(); });
}

void UIInvadeDrive::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Opened without a position (as the guide opens it), it aims at the gathering anchor.
    if (const auto* pos = std::any_cast<glm::vec3>(&userData))
        targetPos = *pos;
    else if (PointMgr* points = PointMgr::Existing(); points && points->invadePoint01)
        targetPos = points->invadePoint01->position();
    count = needCount;
    isPause = false;
    remainTime = 0.f;
    if (auto* num = Widget(kNumTxt)) num->SetText(Format("{0}", count));
    if (auto* bar = Widget(kBar)) bar->SetFill((needCount - count) / needCount);
    if (auto* btn = Widget<engine::GameObject>(kBtn)) {
        // The pulse loops forever, so one left from an earlier opening is stopped and the scale
        // put back to 1; otherwise the new pulse would start from a half-scaled button.
        platform::Tweens::KillTarget(btn->transform());
        btn->transform()->SetLocalScale(glm::vec3(1.f));
        platform::Tweens::PunchScale(btn->transform(), glm::vec3(0.1f), 1.f, 10, 1.f).Loops(-1);
    }
    entLst.clear();
    if (!m_OnWithdraw.Active())
        m_OnWithdraw.Subscribe<InvadeWithdrawEventArgs>([this](InvadeWithdrawEventArgs&) { Close(); });
    Place();
}

void UIInvadeDrive::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
}

// After every unit has moved this frame, so the button sits on the invaders as drawn.
void UIInvadeDrive::OnLateUpdate() {
    // While the form is hidden or unavailable, the pause between taps does not run down either.
    if (!Available() || !Visible()) return;
    Place();
    if (!isPause) return;
    remainTime -= engine::Time::dt;
    if (remainTime <= 0.f) {
        isPause = false;
        remainTime = interval;
    }
}

// Turns the world target into a canvas position measured from the centre. On a 1000 by 2000 canvas
// and a 500 by 1000 screen, the screen point (125, 750) becomes (250, 1500) and then (-250, 500).
// It runs every late frame because a camera move shifts the screen point even when targetPos stays
// put.
void UIInvadeDrive::Place() {
    auto* btn = Widget<engine::GameObject>(kBtn);
    engine::Camera* camera = engine::Cameras::Main();
    engine::Canvas* root = m_CachedCanvas ? m_CachedCanvas->Root() : nullptr;
    if (!btn || !camera || !root || !root->rectTransform()) return;
    const engine::Rect area = root->rectTransform()->rect();
    const glm::vec3 screen = camera->WorldToScreen(targetPos);
    const float x = area.width * (screen.x / float(engine::Screen::Width()));
    const float y = area.height * (screen.y / float(engine::Screen::Height()));
    btn->transform()->SetLocalPosition({x - area.width / 2.f, y - area.height / 2.f, 0.f});
}

void UIInvadeDrive::OnClick() {
    if (isPause) return;
    isPause = true;
    // Records the count before this tap: 5 for the first tap, 1 for the fifth.
    Port<IGameRecord>::Get().NormalRecord(Format("DriveOut_Click_{0}", count));
    count -= 1.f;
    remainTime = interval;
    if (auto* num = Widget(kNumTxt)) num->SetText(Format("{0}", count));
    // The bar fills as the count falls: after the first tap (5 - 4) / 5 = 0.2, after the fifth 1.
    if (auto* bar = Widget(kBar))
        platform::Tweens::ImageFill(bar, (needCount - count) / needCount, BarSeconds);
    if (count <= 0.f) {
        Port<IGameRecord>::Get().NormalRecord("DriveOut_Insect");
        // No Close here: the subscription made in OnOpen answers the event and closes the form.
        FireEventNow<InvadeWithdrawEventArgs>(this);
    }
    if (engine::Camera* camera = engine::Cameras::Main())
        platform::Tweens::ShakePosition(camera->transform(), 1.f, 0.2f, 10, 90.f, false, true);
    FormTips::Sound(HitSound);
}

void UIInvadeDrive::OnClose(bool isShutdown, const framework::UserData& userData) {
    m_OnWithdraw.Unsubscribe();
    UGuiForm::OnClose(isShutdown, userData);
}

// ---- the failed defence ----

void UIDefenseFailureTips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    OnTapOf(Widget(kClosePanel), [this] { Close(); });
    OnTapOf(Widget(kButton), [this] { Close(); });
}

void UIDefenseFailureTips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    time = ShowSeconds;
    SaveBagMgr& bag = SaveBagMgr::Instance();
    // Both losses are worked out before anything is taken, and the texts show those same amounts.
    // Since this happens in OnOpen, every opening takes another third of what is left.
    const IdleNum plantLoss = bag.GetPlant() / 3;
    const IdleNum meatLoss = bag.GetMeat() / 3;
    bag.UsePlant(plantLoss, true);
    bag.UseMeat(meatLoss, true);
    if (auto* txt = Widget(kFoodNumTxt)) txt->SetText(plantLoss.ToString());
    if (auto* txt = Widget(kMeatNumTxt)) txt->SetText(meatLoss.ToString());
    // The meat entry is hidden if no meat was lost; the plant entry stays even at nothing.
    FormWidgets::SetShown(Widget<engine::GameObject>(kMeat), meatLoss > IdleNum::zero());
    RefreshButton();
}

// In effect this rounds up: 9.2 becomes 9.7 and shows 10. Whole values follow the half-to-even
// rule, so 9 becomes 9.5 and shows 10, 10 becomes 10.5 and shows 10, and 0 shows 0.
int UIDefenseFailureTips::ShownSeconds(float time) {
    return int(std::nearbyint(time + 0.5f));
}

void UIDefenseFailureTips::RefreshButton() {
    if (auto* txt = Widget(kButtonTxt)) txt->SetText(Format(FormTips::Text("50102"), ShownSeconds(time)));
}

void UIDefenseFailureTips::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    time -= engine::Time::dt;
    RefreshButton();
    // The flag makes the countdown ask for a close once, even if updates go on arriving after it.
    if (time <= 0.f && !isClose) {
        isClose = true;
        Close();
    }
}

} // namespace Moru
