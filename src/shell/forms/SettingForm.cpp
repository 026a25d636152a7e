/*
 * Connects the settings widgets to the sound service and the localization, and gives buttons their
 * hover and press feedback. OnInit registers the listeners once, and OnOpen then loads the current
 * state into the same widgets. Sound changes apply at once, whereas a language choice is only
 * remembered until submit stores it and restarts. CommonButton is independent of the form and
 * works on the alpha of its own fade group.
 */
#include "shell/forms/SettingForm.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/Time.h"
#include "framework/Base.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
constexpr const char* kLanguageSetting = "Setting.Language";
} // namespace

void SettingForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    // These three lists are matched by index with SoundGroups and Languages, so a change of order
    // in one needs the same change in the other.
    const DeclaredWidget<WidgetKind::Toggle>* mutes[] = {&kMusicMute, &kSoundMute, &kUISoundMute};
    const DeclaredWidget<WidgetKind::Slider>* volumes[] = {&kMusicVolume, &kSoundVolume, &kUISoundVolume};
    const DeclaredWidget<WidgetKind::Toggle>* languages[] = {&kEnglish, &kChineseSimplified,
                                                             &kChineseTraditional, &kKorean};
    for (size_t i = 0; i < SoundGroups.size(); ++i) {
        m_MuteToggles[i] = Widget(*mutes[i]);
        m_VolumeSliders[i] = Widget(*volumes[i]);
        // Copied into the listeners, which outlive this loop.
        const std::string group = SoundGroups[i];
        if (m_MuteToggles[i])
            m_MuteToggles[i]->OnChanged().Add([this, i, group](bool on) {
                if (auto* sound = framework::Svc<framework::SoundService>())
                    SoundExtension::Mute(*sound, group, !on);
                if (m_VolumeSliders[i]) m_VolumeSliders[i]->gameObject()->SetActive(on);
            });
        if (m_VolumeSliders[i])
            m_VolumeSliders[i]->OnChanged().Add([group](float value) {
                if (auto* sound = framework::Svc<framework::SoundService>())
                    SoundExtension::SetVolume(*sound, group, value);
            });
    }
    for (size_t i = 0; i < Languages.size(); ++i) {
        m_LanguageToggles[i] = Widget(*languages[i]);
        const framework::Language language = Languages[i];
        if (m_LanguageToggles[i])
            m_LanguageToggles[i]->OnChanged().Add([this, language](bool on) {
                // Switching to another language may also report the toggle that goes off; only the
                // one going on sets the selection.
                if (!on) return;
                m_SelectedLanguage = language;
                RefreshLanguageTips();
            });
    }
    m_LanguageTips = Widget(kLanguageTips);
    if (auto* submit = Widget(kSubmit)) submit->OnClick().Add([this] { OnSubmitButtonClick(); });
}

void SettingForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    if (auto* sound = framework::Svc<framework::SoundService>())
        for (size_t i = 0; i < SoundGroups.size(); ++i) {
            const bool on = !SoundExtension::IsMuted(*sound, SoundGroups[i]);
            if (m_MuteToggles[i]) m_MuteToggles[i]->SetOn(on);
            if (m_VolumeSliders[i]) {
                // Visibility is set here directly, so it is right even if setting the toggle to
                // the value it already has raises no event.
                m_VolumeSliders[i]->gameObject()->SetActive(on);
                m_VolumeSliders[i]->SetValue(SoundExtension::GetVolume(*sound, SoundGroups[i]));
            }
        }
    auto* dictionary = framework::Svc<framework::Localization>();
    // Every opening starts again from the running language, dropping a choice that was not
    // submitted. Without a dictionary the selection is Unspecified, which matches no toggle.
    m_SelectedLanguage = dictionary ? dictionary->Language() : framework::Language::Unspecified;
    for (size_t i = 0; i < Languages.size(); ++i)
        if (Languages[i] == m_SelectedLanguage && m_LanguageToggles[i]) m_LanguageToggles[i]->SetOn(true);
    RefreshLanguageTips();
}

void SettingForm::RefreshLanguageTips() {
    auto* dictionary = framework::Svc<framework::Localization>();
    // The hint shows only while the selection differs from the language in use.
    const bool differs = dictionary && m_SelectedLanguage != dictionary->Language();
    if (m_LanguageTips) m_LanguageTips->gameObject()->SetActive(differs);
}

void SettingForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (m_LanguageTips && m_LanguageTips->gameObject()->IsActiveInTree())
        m_LanguageTips->alpha = 0.5f + 0.5f * std::sin(glm::pi<float>() * engine::Time::time);
}

void SettingForm::OnSubmitButtonClick() {
    auto* dictionary = framework::Svc<framework::Localization>();
    // With no change of language there is nothing to store, and the form closes without a restart.
    if (!dictionary || m_SelectedLanguage == dictionary->Language()) {
        Close();
        return;
    }
    if (auto* setting = framework::Svc<framework::Setting>()) {
        setting->SetString(kLanguageSetting, framework::LanguageName(m_SelectedLanguage));
        // Saved before the shutdown request below, so the choice is written out before the restart
        // begins.
        setting->Save();
    }
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::StopMusic(*sound);
    if (auto* base = framework::Svc<framework::Base>()) base->Shutdown(framework::ShutdownType::Restart);
}

// ---- common button ----

void CommonButton::OnCreate() {
    engine::FadeGroup* group = gameObject()->Get<engine::FadeGroup>();
    // An existing fade group is reused; one is added only when the widget has none.
    if (!group) group = gameObject()->AddComponent<engine::FadeGroup>();
    m_CanvasGroup = group;
}

void CommonButton::OnDisabled() {
    // Restores full opacity, since a widget disabled under the pointer would otherwise come back
    // still dimmed.
    if (m_CanvasGroup) m_CanvasGroup->alpha = 1.f;
}

void CommonButton::OnPointerEnter(engine::PointerEvent& e) {
    if (e.button != 0) return;
    // Stops the opposite fade first; two routines running together would both write the same
    // alpha.
    engine::StopAllRoutines(this);
    engine::StartRoutine(this, UIExtension::FadeToAlpha(m_CanvasGroup.Get(), OnHoverAlpha, FadeTime));
    m_OnHover.Invoke();
}

void CommonButton::OnPointerExit(engine::PointerEvent& e) {
    if (e.button != 0) return;
    engine::StopAllRoutines(this);
    engine::StartRoutine(this, UIExtension::FadeToAlpha(m_CanvasGroup.Get(), 1.f, FadeTime));
}

void CommonButton::OnPointerDown(engine::PointerEvent& e) {
    if (e.button != 0) return;
    // The press shows at once, without a fade, and the click listeners run on press rather than on
    // release.
    if (m_CanvasGroup) m_CanvasGroup->alpha = OnClickAlpha;
    m_OnClick.Invoke();
}

void CommonButton::OnPointerUp(engine::PointerEvent& e) {
    if (e.button != 0) return;
    // Returns to the hover alpha, not to 1, because full opacity is restored by the pointer
    // leaving.
    if (m_CanvasGroup) m_CanvasGroup->alpha = OnHoverAlpha;
}

} // namespace Moru
