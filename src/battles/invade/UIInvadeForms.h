#pragma once
#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "platform/TreeValues.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_UI_BANNER_TIPS_WIDGETS(W)                                                                       \
    W(kButton, "Button", Button)                                                                             \
    W(kEffect, "Effect", Image)                                                                              \
    W(kText, "Button/Text (TMP)", Text)
// clang-format on

// The invasion banner (308): its button takes the colony camera to where the invaders
// gather. Hidden while a fight runs or the hero raise showcase is open.
class UIBannerTips : public engine::ComponentT<UIBannerTips, UGuiForm>, public IBannerTipsView {
public:
    MORU_FORM_WIDGETS(MORU_UI_BANNER_TIPS_WIDGETS);
    static constexpr float FirstTapWait = 1.f;
    static constexpr float TapInterval = 5.f;
    static constexpr float CameraDistance = 45.f;
    static constexpr float CameraSeconds = 0.5f;
    static constexpr float GatherShiftZ = -5.f;

    bool isClick = false;
    bool isOpen = false;
    float remainTime = 0.f;

    void OnClick();
    void Display(bool isDisplay) override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    EventSubscription m_OnEnterFight;
    EventSubscription m_OnExitFight;
};

// clang-format off
#define MORU_UI_INVADE_DRIVE_WIDGETS(W)                                                                      \
    W(kBtn, "Button", Button)                                                                                \
    W(kBarBack, "Button/BarBack", Image)                                                                     \
    W(kBar, "Button/Bar", Image)                                                                             \
    W(kHint, "Button/Txt_50106", Text)                                                                       \
    W(kNumTxt, "Button/Text (TMP)", Text)
// clang-format on

// The drive-off button (433): it hovers over the invaders and sends them away after five
// taps, each at least half a second after the last.
class UIInvadeDrive : public engine::ComponentT<UIInvadeDrive, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_INVADE_DRIVE_WIDGETS);
    static constexpr int HitSound = 10119;
    static constexpr float BarSeconds = 0.5f;

    float needCount = 5.f;
    float interval = 0.5f;
    float remainTime = 0.f;
    float count = 0.f;
    bool isPause = false;
    glm::vec3 targetPos{0.f};
    // Units a tap would send back; the invaders are not entered, so a tap only shakes the
    // camera and sounds.
    platform::TransformList entLst;

    void OnClick();
    // The button over the target's screen point, in the root canvas's coordinates.
    void Place();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnLateUpdate() override;

private:
    EventSubscription m_OnWithdraw;
};

// clang-format off
#define MORU_UI_DEFENSE_FAILURE_TIPS_WIDGETS(W)                                                              \
    W(kClosePanel, "ClosePanel", Button)                                                                     \
    W(kFood, "BG/Grid/Food", Rect)                                                                           \
    W(kFoodIcon, "BG/Grid/Food/Icon", Image)                                                                 \
    W(kFoodNumTxt, "BG/Grid/Food/Text (TMP)", Text)                                                          \
    W(kMeat, "BG/Grid/Meat", Rect)                                                                           \
    W(kMeatIcon, "BG/Grid/Meat/Icon", Image)                                                                 \
    W(kMeatNumTxt, "BG/Grid/Meat/Text (TMP)", Text)                                                          \
    W(kTitle, "BG/Title_50101", Text)                                                                        \
    W(kButton, "BG/Button", Button)                                                                          \
    W(kButtonTxt, "BG/Button/Text (TMP)", Text)
// clang-format on

// The failed defence (310): the invaders take a third of the plants and of the meat as
// it opens; it shows what went and closes itself after ten seconds.
class UIDefenseFailureTips : public engine::ComponentT<UIDefenseFailureTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DEFENSE_FAILURE_TIPS_WIDGETS);
    static constexpr float ShowSeconds = 10.f;

    bool isClose = false;
    float time = 0.f;

    // The seconds the button shows: time + 0.5 rounded to nearest, a half to even.
    static int ShownSeconds(float time);
    void RefreshButton();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Moru
