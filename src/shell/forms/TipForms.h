#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/DialogForm.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// The open argument of the common tip (203) and the little tip (206): the dialog's fields
// and, for the little tip, a screen point in pixels (the screen centre by default) and
// how long it stays (3 s by default).
struct UICommonTipData : DialogParams {
    UICommonTipData();
    glm::vec3 position{0.f};
    float duration = 3.f;
};

// The open argument of the tips form (428). ConfirmText none: the dictionary's "25500".
// finishTime: a moment on the seconds clock, 0 for no countdown.
struct UITipsData {
    std::string Name;
    std::string Msg;
    std::optional<std::string> ConfirmText;
    int btnCount = 0;
    int64_t finishTime = 0;
    bool isCanClose = true;
    std::function<void()> ConfirmEvt;
};

// The open argument of the progress bar (254): the whole duration, the moment it ends on
// the seconds clock, the world object it follows, its offset in screen pixels and scale
// (zero vectors give 30 pixels up and half size).
struct UIProgressBarData {
    double needTime = 0.0;
    double finishTime = 0.0;
    engine::Ref<engine::Transform> transform;
    glm::vec3 offset{0.f};
    glm::vec3 scale{0.f};
};

// The common tip dialog: the dialog form's behaviour with UICommonTipData.
class UICommonTip : public DialogFormBase<UICommonTip, UICommonTipData> {};

// clang-format off
#define MORU_UI_LITTLE_TIP_WIDGETS(W)                                                                        \
    W(kBackground, "Background", Rect)                                                                       \
    W(kMessageText, "Background/MessageText", RichText)
// clang-format on

// A short message centred across the screen at a requested height; it closes itself
// once its time is up.
class UILittleTip : public engine::ComponentT<UILittleTip, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_LITTLE_TIP_WIDGETS);

    bool IsClosing() const { return m_IsClose; }
    float curTime = 0.f; // seconds left

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Ref<engine::RichText> m_MessageText;
    engine::Ref<engine::RectTransform> m_Background;
    std::string m_UserData;
    bool m_IsClose = false;
};

// clang-format off
#define MORU_UI_PURCHASE_BLACK_WIDGETS(W)                                                                     \
    W(kMask, "Mask", Image)                                                                                  \
    W(kText, "Mask/Text", Text)
// clang-format on

// Covers the screen while the store works on a purchase, with a line saying so.
class UIPurchaseBlack : public engine::ComponentT<UIPurchaseBlack, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PURCHASE_BLACK_WIDGETS);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::Ref<engine::Text> m_Text;
};

// clang-format off
#define MORU_UI_TIPS_WIDGETS(W)                                                                              \
    W(kMsg01, "Panel/Msg01", Text)                                                                           \
    W(kMsg02, "Panel/Msg02", Object)                                                                         \
    W(kMsg02Text, "Panel/Msg02/MsgTxt", Text)                                                                \
    W(kTimeText, "Panel/Msg02/CD/TimeTxt", Text)                                                             \
    W(kButton01, "Panel/ButtonGrid/Button01", Button)                                                        \
    W(kButton01Text, "Panel/ButtonGrid/Button01/Text (TMP)", Text)                                           \
    W(kButton02, "Panel/ButtonGrid/Button02", Button)                                                        \
    W(kNameTxt, "Panel/NameTxt", Text)                                                                       \
    W(kClose, "Close", Button)
// clang-format on

// A titled message with up to two buttons and an optional countdown.
class UITips : public engine::ComponentT<UITips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_TIPS_WIDGETS);

    bool isCD = false;
    int64_t timeNow = 0;
    std::shared_ptr<UITipsData> tipsData;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void Refresh();
    void OnCloseClick();

    engine::Ref<engine::Text> msgTF01;
    engine::Ref<engine::GameObject> msgTF02;
    engine::Ref<engine::Text> msgText02;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Button> button01;
    engine::Ref<engine::Text> button01Text;
    engine::Ref<engine::Button> button02;
    engine::Ref<engine::Text> nameTxt;
};

// clang-format off
#define MORU_UI_PROGRESS_BAR_WIDGETS(W)                                                                      \
    W(kProImg, "Image/proImg", Image)
// clang-format on

// A bar that follows a world object on the screen and fills up until its end moment.
class UIProgressBar : public engine::ComponentT<UIProgressBar, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PROGRESS_BAR_WIDGETS);

    double finishTime = 0.0;
    double remainTime = 0.0;
    double needTime = 0.0;
    bool isClose = false;
    glm::vec3 offset{0.f};
    engine::Ref<engine::Transform> trans;
    float width = 0.f, height = 0.f, x = 0.f, y = 0.f;
    engine::Image* ProImg() const { return proImg.Get(); }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void Follow();
    engine::Ref<engine::Image> proImg;
};

// A full-screen darkening mask; the open argument (a float) is its opacity.
class UIScreenMaskPanel : public engine::ComponentT<UIScreenMaskPanel, UGuiForm> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    engine::Ref<engine::Image> m_Image;
};

// A blocking panel whose look is its template.
class UIBaffle : public engine::ComponentT<UIBaffle, UGuiForm> {};

} // namespace Moru
