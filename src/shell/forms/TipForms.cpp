/*
 * Implements the small overlay forms: the purchase cover, the timed tip, the confirm dialog, the
 * progress bar over a world object and the screen mask. Each one fetches its widgets in OnInit,
 * and those that take data read it from the open argument in OnOpen. The timed tip counts down
 * frame time, while the dialog and the progress bar compare an absolute finish time with the
 * current clock. The timed tip and the progress bar close themselves from OnUpdate, guarded by a
 * flag so that one opening asks to close once.
 */
#include "shell/forms/TipForms.h"

#include <any>

#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/KeptMemory.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "shell/scenes/SceneWorldUtils.h"

namespace Moru {

namespace {

// The open argument, a std::shared_ptr<T> or a KeptRef of one; none (logged, under the
// form's type name, when something else came).
template <class T>
std::shared_ptr<T> DataOf(const framework::UserData& userData, const engine::Component& form) {
    if (!userData.has_value()) return nullptr;
    // The pointer form of any_cast yields null on a mismatch instead of throwing, so the types can
    // be tried in turn. The match is exact: a shared_ptr to a derived type would not be accepted.
    if (const auto* ref = std::any_cast<engine::KeptRef<T>>(&userData)) return ref->Get();
    if (const auto* data = std::any_cast<std::shared_ptr<T>>(&userData)) return *data;
    engine::Log::Error(form.TypeName() + ": the open argument is not this form's data");
    return nullptr;
}

std::string TipDictionary(const std::string& key) {
    auto* dictionary = framework::Svc<framework::Localization>();
    // Without a dictionary the key itself is shown.
    return dictionary ? dictionary->GetString(key) : key;
}

} // namespace

// The default position is the middle of the screen in pixels: 1920 by 1080 gives (960, 540).
UICommonTipData::UICommonTipData()
    : position(float(engine::Screen::Width()) / 2.f, float(engine::Screen::Height()) / 2.f, 0.f) {}

// ---- purchase cover ----

void UIPurchaseBlack::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Text = Widget<engine::Text>(kText);
}

void UIPurchaseBlack::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Looked up at each opening, so the text follows the dictionary's current content.
    if (m_Text) m_Text->SetText(TipDictionary("95000"));
}

// ---- little tip ----

void UILittleTip::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Background = Widget(kBackground);
    m_MessageText = Widget(kMessageText);
}

void UILittleTip::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    auto data = DataOf<UICommonTipData>(userData, *this);
    if (!data) return;
    m_IsClose = false;
    // Restarts the countdown for each opening, as the form object can be opened again.
    curTime = data->duration;
    if (m_MessageText) m_MessageText->SetText(data->Message);
    m_UserData = data->UserData;

    // Centred across the screen, at the requested height.
    auto* rect = dynamic_cast<engine::RectTransform*>(transform());
    engine::GameObject* parent = gameObject()->parent();
    engine::Canvas* canvas = parent ? parent->FindInParents<engine::Canvas>() : nullptr;
    // The canvas above the form is preferred; the form's own one serves when there is no parent
    // canvas.
    if (!canvas) canvas = m_CachedCanvas.Get();
    if (rect && canvas && m_Background) {
        const glm::vec3 local =
            SceneWorldUtils::ScreenPointToLocalPoint({data->position.x, data->position.y}, *rect, *canvas);
        // Only the converted height is used; the requested x has no effect.
        m_Background->SetLocalPosition({0.f, local.y, 0.f});
    }
}

void UILittleTip::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_IsClose) return;
    curTime -= elapseSeconds;
    // Strictly below zero: a duration of 0 still lasts until the first update with elapsed time.
    if (curTime < 0.f) {
        m_IsClose = true;
        Close();
    }
}

void UILittleTip::OnClose(bool isShutdown, const framework::UserData& userData) {
    if (m_MessageText) m_MessageText->SetText({});
    // Releases whatever the caller attached, so a closed tip does not keep it alive.
    m_UserData.clear();
    UGuiForm::OnClose(isShutdown, userData);
}

// ---- tips form ----

void UITips::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    msgTF01 = Widget(kMsg01);
    msgTF02 = Widget(kMsg02);
    msgText02 = Widget(kMsg02Text);
    timeText = Widget(kTimeText);
    button01 = Widget(kButton01);
    button01Text = Widget(kButton01Text);
    button02 = Widget(kButton02);
    nameTxt = Widget(kNameTxt);
    if (auto* close = Widget(kClose)) close->OnClick().Add([this] { OnCloseClick(); });
    // The second button only closes, so its listener is added once here; the first one depends on
    // the data and is rebound in Refresh.
    if (button02) button02->OnClick().Add([this] { Close(); });
}

void UITips::OnCloseClick() {
    // The close button works only when the data allows it, which lets a caller force a choice
    // between the buttons.
    if (tipsData && tipsData->isCanClose) Close();
}

void UITips::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    const auto* data = std::any_cast<std::shared_ptr<UITipsData>>(&userData);
    // Only a shared_ptr to the tip data is taken; anything else leaves the form without data, and
    // Refresh and OnUpdate then do nothing.
    tipsData = data ? *data : nullptr;
    Refresh();
}

void UITips::Refresh() {
    if (!tipsData) return;
    const UITipsData& data = *tipsData;
    if (nameTxt) nameTxt->SetText(data.Name);
    if (data.btnCount > 0 && button01Text)
        button01Text->SetText(data.ConfirmText ? *data.ConfirmText : TipDictionary("25500"));
    // A finish time of 0 means no countdown, which selects the plain message layout instead of the
    // one with the timer.
    isCD = data.finishTime != 0;
    if (isCD) {
        if (msgTF01) msgTF01->gameObject()->SetActive(false);
        if (msgTF02) msgTF02->SetActive(true);
        if (msgText02) msgText02->SetText(data.Msg);
        if (timeText)
            timeText->SetText(
                GameDataUtils::GetDownTimeStr(data.finishTime - GameDataUtils::GetCurDayTotalSeconds(), ""));
    } else {
        if (msgTF01) {
            msgTF01->gameObject()->SetActive(true);
            msgTF01->SetText(data.Msg);
        }
        if (msgTF02) msgTF02->SetActive(false);
    }
    if (button01) {
        // The button outlives a single opening; without the clear, the confirm actions of earlier
        // openings would run as well.
        button01->OnClick().Clear();
        std::function<void()> confirm = data.ConfirmEvt;
        button01->OnClick().Add([this, confirm] {
            // The action runs before the form closes, and an empty action simply closes it.
            if (confirm) confirm();
            Close();
        });
    }
    auto show = [](const engine::Ref<engine::Button>& button, bool on) {
        if (button) button->gameObject()->SetActive(on);
    };
    switch (data.btnCount) {
    case 2:
        show(button01, true);
        show(button02, true);
        break;
    case 1:
        show(button01, true);
        show(button02, false);
        break;
    case 0:
        show(button01, false);
        show(button02, false);
        break;
    // For other counts the buttons keep the visibility they had.
    default:
        break;
    }
}

void UITips::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!isCD || !tipsData) return;
    timeNow = GameDataUtils::GetCurDayTotalSeconds();
    if (timeText) {
        auto* dictionary = framework::Svc<framework::Localization>();
        const std::string left = GameDataUtils::GetDownTimeStr(tipsData->finishTime - timeNow, "");
        // Replaces the bare time written by Refresh with the dictionary's sentence around it.
        timeText->SetText(dictionary ? dictionary->GetString("20290", left) : left);
    }
    // Reaching the finish time only stops the refresh; the form stays open for the player to
    // answer.
    if (timeNow >= tipsData->finishTime) isCD = false;
}

void UITips::OnClose(bool isShutdown, const framework::UserData& userData) {
    UGuiForm::OnClose(isShutdown, userData);
}

// ---- progress bar ----

void UIProgressBar::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    proImg = Widget(kProImg);
}

void UIProgressBar::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    isClose = false;
    auto data = DataOf<UIProgressBarData>(userData, *this);
    if (!data) return;
    trans = data->transform;
    needTime = data->needTime;
    finishTime = data->finishTime;
    if (engine::GameObject* first = gameObject()->Child(0))
        first->transform()->SetLocalScale(data->scale != glm::vec3(0.f) ? data->scale : glm::vec3(0.5f));
    offset = data->offset != glm::vec3(0.f) ? data->offset : glm::vec3(0.f, 30.f, 0.f);
    // Placed at once, so the bar does not wait for the first update to reach its target.
    Follow();
}

// The bar sits at the followed object's screen point, moved by the offset, in the
// coordinates of the form canvas (origin at its centre).
void UIProgressBar::Follow() {
    engine::Transform* target = trans.Get();
    engine::Camera* camera = engine::Cameras::Main();
    if (!target || !camera || !m_CachedCanvas) return;
    // The root canvas supplies the size that screen pixels are scaled to.
    engine::Canvas* root = m_CachedCanvas->Root();
    const engine::Rect area = root->rectTransform() ? root->rectTransform()->rect() : engine::Rect{};
    width = area.width;
    height = area.height;
    const glm::vec3 screen = camera->WorldToScreen(target->position());
    // On a 1920 by 1080 canvas and a 960 by 540 screen, the point (240, 270) becomes (480, 540).
    // Taking off half the canvas gives (-480, 0), and the default offset moves the bar to (-480,
    // 30).
    x = width * screen.x / float(engine::Screen::Width());
    y = height * screen.y / float(engine::Screen::Height());
    transform()->SetLocalPosition({offset.x + x - width / 2.f, y - height / 2.f + offset.y, offset.z});
}

void UIProgressBar::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Worked out from the clock each frame rather than summed up, so skipped frames cause no
    // drift. With 15 of 60 seconds left the fill is 0.75.
    remainTime = finishTime - double(GameDataUtils::GetCurDayTotalSeconds());
    // A bar without a duration counts as full.
    const float fill = needTime > 0.0 ? 1.f - float(remainTime) / float(needTime) : 1.f;
    if (proImg) proImg->SetFill(fill);
    // Follows the target while it exists; once it is gone the bar stays where it was until its
    // time is up.
    if (trans) Follow();
    if (remainTime <= 0.0 && !isClose) {
        isClose = true;
        Close();
    }
}

// ---- screen mask and baffle ----

void UIScreenMaskPanel::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Image = gameObject()->Get<engine::Image>();
    if (!m_Image) engine::Log::Error(TypeName() + ": the mask form has no image");
}

void UIScreenMaskPanel::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    // Opening without an argument is allowed and keeps the image's present colour.
    if (!userData.has_value()) return;
    // The argument must be exactly a float; a double or an int does not match and is logged.
    const auto* alpha = std::any_cast<float>(&userData);
    if (!alpha) {
        engine::Log::Error(TypeName() + ": the open argument must be the mask's alpha (a float)");
        return;
    }
    // The mask is black, and the argument sets only how opaque it is.
    if (m_Image) m_Image->color = {0.f, 0.f, 0.f, *alpha};
}

} // namespace Moru
