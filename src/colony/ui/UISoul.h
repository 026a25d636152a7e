#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveAntSoulInfo;
class UISoul;

// What a soul slot asks of the ant-soul form that holds it: the tip of a fallen soldier
// and the tip for buying a slot.
class ISoulSlotOwner {
public:
    virtual ~ISoulSlotOwner() = default;
    virtual void OpenTips(UISoul* slot, const std::shared_ptr<SaveAntSoulInfo>& info) = 0;
    virtual void OpenBuyTips() = 0;
};

// clang-format off
#define MORU_UI_SOUL_WIDGETS(W)                                                                              \
    W(kAnt, "Ant", Rect)                                                                                     \
    W(kStar, "Ant/Star", Rect)                                                                               \
    W(kBar, "Ant/BarTF", Rect)                                                                               \
    W(kProImg, "Ant/BarTF/proImg", Image)                                                                    \
    W(kTimeTxt, "Ant/BarTF/timeTxt", Text)                                                                   \
    W(kIcon, "Ant/Icon", Button)                                                                             \
    W(kSoul, "Soul", Button)                                                                                 \
    W(kNumTxt, "Soul/NumTxt", Text)                                                                          \
    W(kLock, "Lock", Button)
// clang-format on

// One slot of the ant-soul room: locked, empty, a fallen soldier with its stars and
// countdown, or souls to claim.
class UISoul : public engine::ComponentT<UISoul> {
public:
    static constexpr int soulId = 403;
    // Children by path below the slot.
    MORU_FORM_WIDGETS(MORU_UI_SOUL_WIDGETS);
    static constexpr float GrowTime = 0.5f;

    std::shared_ptr<SaveAntSoulInfo> info;
    ISoulSlotOwner* uiAntSoul = nullptr;
    bool isCD = false;
    double finishTime = 0, remainTime = 0;
    float needTime = 0.f;

    void SetInfo(ISoulSlotOwner* form, std::shared_ptr<SaveAntSoulInfo> record);
    void SetLock(ISoulSlotOwner* form);
    void PlayClaim();
    bool IsSoul() const;
    // Souls still owed: a slot shrinking away after its claim still shows its souls,
    // but its entry has left the room's list and pays nothing more.
    bool IsClaimable() const;
    const std::shared_ptr<SaveAntSoulInfo>& Info() const { return info; }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowAnt();
    void ShowTime();
    void Claim();
    engine::Ref<engine::GameObject> m_Ant, m_Soul, m_Lock, m_Star, m_Bar;
    engine::Ref<engine::Image> m_ProImg;
    engine::Ref<engine::Text> m_TimeTxt, m_NumTxt;
    engine::Ref<engine::Button> m_LockBtn;
    int m_LockListener = 0;
};

// clang-format off
#define MORU_UI_VARIATION_CENTER_WIDGETS(W)                                                                  \
    W(kClose, "BG/Close", Button)
// clang-format on

// The variation centre's form: an empty panel with a close button.
class UIVariationCenter : public engine::ComponentT<UIVariationCenter, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_VARIATION_CENTER_WIDGETS);
    void OnInit(const framework::UserData& userData) override;
};

} // namespace Moru
