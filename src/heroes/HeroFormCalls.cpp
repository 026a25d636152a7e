/*
 * Short calls from the hero forms into the shell, each looking its service up afresh. Without a
 * sound service no sound is played, without a UI service there is no main form, and a form that
 * fails to open is logged.
 */
#include "heroes/HeroFormCalls.h"

#include "colony/ui/MainForms.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru::HeroFormCalls {

void PlaySound(int soundId) {
    // The typed null keeps this call apart from the one that takes a position.
    if (auto* sound = framework::Svc<framework::SoundService>())
        SoundExtension::PlaySound(*sound, soundId, static_cast<EntityMoru*>(nullptr));
}

void OpenForm(UIFormId id, framework::UserData data) {
    GameUIMgr* ui = GameUIMgr::Instance();
    if (!ui || !ui->OpenUI(id, std::move(data)))
        engine::Log::Error(Format("hero forms: form {0} could not be opened", int(id)));
}

UIMain* MainForm() {
    auto* ui = GameEntry::UI();
    // A form of another class also gives null.
    return ui ? dynamic_cast<UIMain*>(UIExtension::GetUIForm(*ui, UIFormId::UIMain)) : nullptr;
}

void Record(const std::string& name) {
    Port<IGameRecord>::Get().NormalRecord(name);
}

} // namespace Moru::HeroFormCalls
