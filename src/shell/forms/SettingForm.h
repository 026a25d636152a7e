/*
 * Declares the settings form and a separate feedback component for buttons. The form keeps
 * references to its toggles and sliders in arrays that run parallel to the sound group and
 * language lists, so one index links a name, its widgets and its listeners. The selected language
 * is a pending choice that takes effect only through submit. The button component turns pointer
 * events into alpha changes and two listener lists.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "framework/Localization.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// clang-format off
#define MORU_SETTING_FORM_WIDGETS(W)                                                                         \
    W(kMusicMute, "Music/MuteToggle", Toggle)                                                                \
    W(kMusicVolume, "Music/VolumeSlider", Slider)                                                            \
    W(kSoundMute, "Sound/MuteToggle", Toggle)                                                                \
    W(kSoundVolume, "Sound/VolumeSlider", Slider)                                                            \
    W(kUISoundMute, "UISound/MuteToggle", Toggle)                                                            \
    W(kUISoundVolume, "UISound/VolumeSlider", Slider)                                                        \
    W(kEnglish, "Languages/English", Toggle)                                                                 \
    W(kChineseSimplified, "Languages/ChineseSimplified", Toggle)                                             \
    W(kChineseTraditional, "Languages/ChineseTraditional", Toggle)                                           \
    W(kKorean, "Languages/Korean", Toggle)                                                                   \
    W(kLanguageTips, "LanguageTips", FadeGroup)                                                              \
    W(kSubmit, "Submit", Button)
// clang-format on

// Sound mutes and volumes of the three sound groups, and the language (a change of
// language is stored and restarts the game).
class SettingForm : public engine::ComponentT<SettingForm, UGuiForm> {
public:
    // These names are passed to the sound service as group names. The length must match the mute
    // and volume arrays below.
    static constexpr std::array<const char*, 3> SoundGroups = {"Music", "Sound", "UISound"};
    // The position of a language here is also the index of its toggle in m_LanguageToggles.
    static constexpr std::array<framework::Language, 4> Languages = {
        framework::Language::English, framework::Language::ChineseSimplified,
        framework::Language::ChineseTraditional, framework::Language::Korean};
    // A mute toggle and a volume slider per sound group, a toggle per language, in the
    // orders above.
    MORU_FORM_WIDGETS(MORU_SETTING_FORM_WIDGETS);

    // The choice made in the form, which can differ from the running language until it is
    // submitted.
    framework::Language SelectedLanguage() const { return m_SelectedLanguage; }
    // Closes the form when the language is unchanged; otherwise stores it, stops the music and
    // asks for a restart.
    void OnSubmitButtonClick();

    void OnInit(const framework::UserData& userData) override;
    // Reloads sound state and language each time, so the widgets show current values rather than
    // those of the last visit.
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    // Called on opening and after each new choice, to show or hide the language hint.
    void RefreshLanguageTips();
    // An entry may be empty when its widget is not found, so each use checks it first.
    std::array<engine::Ref<engine::Toggle>, 3> m_MuteToggles;
    std::array<engine::Ref<engine::Slider>, 3> m_VolumeSliders;
    std::array<engine::Ref<engine::Toggle>, 4> m_LanguageToggles;
    engine::Ref<engine::FadeGroup> m_LanguageTips;
    // Stays Unspecified when the form opens without a localization service.
    framework::Language m_SelectedLanguage = framework::Language::Unspecified;
};

// Hover and press feedback on a widget: fades to 0.7 under the pointer, 0.6 while
// pressed; back to 1 when the pointer leaves or the component is disabled.
class CommonButton : public engine::ComponentT<CommonButton>,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    // Seconds for the fades on entering and leaving; press and release change the alpha at once.
    static constexpr float FadeTime = 0.3f;
    static constexpr float OnHoverAlpha = 0.7f;
    static constexpr float OnClickAlpha = 0.6f;

    engine::Listeners<>& OnHover() { return m_OnHover; }
    // Raised when button 0 goes down, before it is released.
    engine::Listeners<>& OnClick() { return m_OnClick; }
    engine::FadeGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }

    void OnCreate() override;
    void OnDisabled() override;
    void OnPointerEnter(engine::PointerEvent& e) override;
    void OnPointerExit(engine::PointerEvent& e) override;
    void OnPointerDown(engine::PointerEvent& e) override;
    void OnPointerUp(engine::PointerEvent& e) override;

private:
    engine::Listeners<> m_OnHover;
    engine::Listeners<> m_OnClick;
    // Taken from the widget or added to it in OnCreate, so it is empty before that.
    engine::Ref<engine::FadeGroup> m_CanvasGroup;
};

} // namespace Moru
