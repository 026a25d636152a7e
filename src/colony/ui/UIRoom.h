#pragma once
#include <string>

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"

namespace Moru {

// Below the marker; a marker may lack any of them (the plant room has only its button).
// clang-format off
#define MORU_UI_ROOM_WIDGETS(W)                                                                              \
    W(kButton, "Button", Button)                                                                             \
    W(kOtherButton, "OtherButton", Button)                                                                   \
    W(kUpgrading, "Upgrading", Object)                                                                       \
    W(kBar, "Upgrading/progressImg", Image)                                                                  \
    W(kCountdown, "Upgrading/Image", Image)                                                                  \
    W(kCountdownText, "Upgrading/Text (TMP)", Text)                                                          \
    W(kNameText, "Name/Text", Text)                                                                          \
    W(kNameImage, "Name/Image", Image)                                                                       \
    W(kCdTimeText, "CdTimeText", Text)
// clang-format on

// One room's marker on the nest map overlay: its name (a text while the map rests, an
// image while it is dragged), the room button, the other button (dig, or the clean
// button of the three first rooms), the "Upgrading" panel with its bar and countdown,
// and for the mines a cooldown text.
class UIRoom : public engine::ComponentT<UIRoom> {
public:
    // The bar's most rise per second toward a higher target.
    static constexpr float BarRiseSpeed = 0.7f;
    MORU_FORM_WIDGETS(MORU_UI_ROOM_WIDGETS);

    RoomType roomType = RoomType::None;
    bool isCanUpgrad = false;

    engine::Button* roomBtn() const { return m_RoomBtn.Get(); }
    engine::Button* otherBtn() const { return m_OtherBtn.Get(); }
    engine::Text* cdTimeText() const { return m_CdTimeText.Get(); }

    void DisplayUpgrad(bool show);
    void DisplayButton(bool show);
    void DisplayOtherButton(bool show);
    std::string RoomName() const;
    void SetUpgradTime(bool on);
    bool UpgradTimeOn() const { return m_IsUpgradTime; }
    // Rises toward a higher target by the frame's seconds x 0.7, takes a lower one at
    // once; full, it ends the upgrade of its room.
    void SetLvUpBar(float target);
    float BarFill() const { return m_Fill; }
    void SetLvUpTime(double seconds);
    void SetDisplayName(bool sliding);
    // A tap (not a drag) on the room button opens the room's menu or form.
    void OnClickButton();

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;
    void OnStart() override;

private:
    void OnOtherButton();
    engine::Ref<engine::Button> m_RoomBtn;
    engine::Ref<engine::Button> m_OtherBtn;
    engine::Ref<engine::GameObject> m_Upgrading;
    engine::Ref<engine::Image> m_Bar;
    engine::Ref<engine::Image> m_Countdown;
    engine::Ref<engine::Text> m_CountdownText;
    engine::Ref<engine::Text> m_NameText;
    engine::Ref<engine::Image> m_NameImage;
    engine::Ref<engine::Text> m_CdTimeText;
    float m_Fill = 0.f;
    bool m_IsUpgradTime = true; // the countdown shows until an upgrade's end switches it off
    bool m_Sliding = false;
    bool m_NameKnown = false;
    void ShowCountdown(bool show);
};

} // namespace Moru
