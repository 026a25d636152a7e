/*
 * Takes the game from its start to the point where tables can be loaded. ProcedureLaunch sets the
 * number locale, subscribes the helpers and settles language, resource variant and sound, then
 * leaves on its first update. ProcedureSplash chooses the next procedure by resource mode:
 * straight to the table loading in the editor, to the version check when resources are updatable,
 * otherwise through ProcedureInitResources. The last one waits for a callback before it goes on to
 * the table loading.
 */
#include "shell/procedures/ProcedureLaunch.h"

#include <clocale>
#include <locale>

#include "engine/App.h"
#include "engine/Log.h"
#include "framework/Base.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "framework/ResourceService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "shell/AwaitableExtensions.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/procedures/ProcedureResourceUpdate.h"
#include "shell/GameEntry.h"
#include "shell/entities/EntityExtension.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

using framework::Language;

namespace {
constexpr const char* kLanguageKey = "Setting.Language";
} // namespace

void ProcedureLaunch::OnEnter(ProcedureOwner& fsm) {
    // Numbers in tables, settings and saves are read and written with '.' everywhere.
    std::setlocale(LC_ALL, "C");
    // Streams created from here on take this locale; a stream that already exists keeps the one it
    // has.
    std::locale::global(std::locale::classic());

    // Made here, at the head of the chain, so a restart of the framework makes them again.
    AwaitableExtensions::SubscribeEvent();
    if (auto* events = framework::Svc<framework::EventPool>()) EntityExtension::SubscribeEvent(*events);

    engine::Log::Info("-------------------- ProcedureLaunch: the game starts --------------------");
    ProcedureBase::OnEnter(fsm);

    if (auto* builtin = GameEntry::BuiltinData()) builtin->InitBuildInfo();
    // The order matters: InitCurrentVariant derives the variant from the language that
    // InitLanguageSettings has just set.
    InitLanguageSettings();
    InitCurrentVariant();
    InitSoundSettings();
}

void ProcedureLaunch::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    ChangeState<ProcedureSplash>(fsm);
}

Language ProcedureLaunch::LanguageOfSystem() {
    // The device may name plain "Chinese", which the framework's list does not carry.
    if (engine::App::systemLanguage == "Chinese") return Language::ChineseSimplified;
    auto* loc = framework::Svc<framework::Localization>();
    // With no localisation service the system language counts as Unspecified and the result is
    // English. A Korean device also gets English here, although VariantOf knows Korean.
    const Language system = loc ? loc->SystemLanguage() : Language::Unspecified;
    if (system == Language::ChineseSimplified || system == Language::ChineseTraditional)
        return Language::ChineseSimplified;
    return Language::English;
}

// LanguageOfSystem yields only simplified Chinese or English, so the other cases serve a language
// that came from elsewhere, such as the saved setting. The results are string literals and need no
// owner.
const char* ProcedureLaunch::VariantOf(Language language) {
    switch (language) {
    case Language::ChineseSimplified:
        return "zh-cn";
    case Language::ChineseTraditional:
        return "zh-tw";
    case Language::English:
        return "en-us";
    case Language::Korean:
        return "ko-kr";
    default:
        return "zh-cn";
    }
}

// Picks the language in order of precedence: the editor's choice, then the saved setting, then the
// device. A device language is saved at once, so later launches take the setting branch and no
// longer follow the device. For example, a first launch on a French device stores the name of
// English.
void ProcedureLaunch::InitLanguageSettings() {
    auto* base = framework::Svc<framework::Base>();
    auto* loc = framework::Svc<framework::Localization>();
    auto* setting = framework::Svc<framework::Setting>();
    if (!loc) return;
    // Leaves before anything is set or saved, so a language picked in the editor does not end up
    // in the player's settings.
    if (base && base->EditorResourceMode() && base->EditorLanguage() != Language::Unspecified) return;

    // The fallback for a saved name that does not parse. That setting is not overwritten, so the
    // warning comes back on the next launch.
    Language language = loc->Language();
    if (setting && setting->HasSetting(kLanguageKey)) {
        const std::string name = setting->GetString(kLanguageKey);
        if (auto parsed = framework::ParseLanguage(name))
            language = *parsed;
        else
            engine::Log::Warn("Setting.Language '" + name + "' names no language; keeping " +
                              framework::LanguageName(language));
    } else {
        language = LanguageOfSystem();
        if (setting) {
            setting->SetString(kLanguageKey, framework::LanguageName(language));
            setting->Save();
        }
    }
    loc->SetLanguage(language);
    engine::Log::Debug(std::string("Init language settings complete, current language is '") +
                       framework::LanguageName(language) + "'.");
}

void ProcedureLaunch::InitCurrentVariant() {
    auto* base = framework::Svc<framework::Base>();
    auto* resources = framework::Svc<framework::ResourceService>();
    auto* loc = framework::Svc<framework::Localization>();
    if (!resources || !loc) return;
    // In editor resource mode no variant is chosen, whatever the language is.
    if (base && base->EditorResourceMode()) return;
    resources->SetCurrentVariant(VariantOf(loc->Language()));
}

void ProcedureLaunch::InitSoundSettings() {
    auto* sound = framework::Svc<framework::SoundService>();
    if (!sound) return;
    // Every group from its two settings; music starts muted on a first launch.
    SoundExtension::InitSoundSettings(*sound);
    engine::Log::Debug("Init sound settings complete.");
}

void ProcedureSplash::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    auto* base = framework::Svc<framework::Base>();
    // Tested first, so editor mode wins even when the resource service reports Updatable.
    if (base && base->EditorResourceMode()) {
        engine::Log::Debug("Editor resource mode detected.");
        ChangeState<ProcedureLoadConfig>(fsm);
        // Each branch returns after its ChangeState, so one update asks for one change only.
        return;
    }
    auto* resources = framework::Svc<framework::ResourceService>();
    if (resources && resources->Mode() == framework::ResourceMode::Updatable) {
        engine::Log::Debug("Updatable resource mode detected.");
        ChangeState<ProcedureCheckVersion>(fsm);
        return;
    }
    engine::Log::Debug("Package resource mode detected.");
    ChangeState<ProcedureInitResources>(fsm);
}

void ProcedureInitResources::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Cleared before InitResources is called: if the callback ran within that call, clearing
    // afterwards would wipe its result and OnUpdate would wait for good.
    m_InitResourcesComplete = false;
    if (auto* resources = framework::Svc<framework::ResourceService>())
        resources->InitResources([this] {
            // The callback holds a plain this, so the procedure has to outlive the initialisation.
            // It only sets the flag; OnUpdate makes the state change.
            m_InitResourcesComplete = true;
            engine::Log::Debug("Init resources complete.");
        });
}

void ProcedureInitResources::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (!m_InitResourcesComplete) return;
    ChangeState<ProcedureLoadConfig>(fsm);
}

} // namespace Moru
