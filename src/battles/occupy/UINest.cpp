/*
 * Keeps the guard buttons and lock of one nest position in step with the save and with fight
 * events. OnStart resolves the widgets, wires both buttons to OpenGuardView and subscribes to four
 * events. The handlers end in ShowUI, either directly with a mode or through UpdateLockUI, which
 * derives the mode from the save. OnDestroyed drops the subscriptions, whose handlers capture
 * this.
 */
#include "battles/occupy/UINest.h"

#include "shell/forms/FormTips.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/FightEvents.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "framework/Framework.h"
#include "framework/Localization.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/WidgetPart.h"

namespace Moru {

void UINest::ReadFields(const engine::FieldReader& f) {
    nestPosId = f.Int("nestPosId", nestPosId);
    guardPosType = static_cast<GuardPosType>(f.Int("guardPosType", int(guardPosType)));
}

void UINest::OnStart() {
    engine::GameObject* root = gameObject();
    auto child = [root](const WidgetPath& widget) {
        engine::GameObject* o = WidgetPart<engine::GameObject>(root, widget);
        if (!o) engine::Log::Warn(std::string("UINest: no ") + widget.path + " under " + root->name());
        return engine::Ref<engine::GameObject>(o);
    };
    m_Common = child(kCommonButton);
    m_Unlock = child(kUnlockButton);
    m_Lock = child(kLockImg);
    if (auto* text = WidgetPart(root, kCommonText))
        if (auto* dict = framework::Svc<framework::Localization>()) text->SetText(dict->GetString(LabelKey));
    for (const auto* widget : {&kCommonButton, &kUnlockButton})
        if (auto* button = WidgetPart(root, *widget)) button->OnClick().Add([this] { OpenGuardView(); });

    // isFirst hides the buttons, while any other monster created at this position makes them
    // available again.
    m_CreateMonster.Subscribe<CreateMonsterEventArgs>([this](CreateMonsterEventArgs& args) {
        if (args.posId == nestPosId) ShowUI(args.isFirst ? Hidden : Available);
    });
    // Hunt state 1 alone hides the buttons; other states leave the mode as it is until a kill or
    // another event changes it.
    m_Hunt.Subscribe<HuntEventAgrs>([this](HuntEventAgrs& args) {
        if (args.nestPosId == nestPosId && args.huntState == 1) ShowUI(Hidden);
    });
    m_Kill.Subscribe<KillInsectEventAgrs>([this](KillInsectEventAgrs& e) {
        if (e.nestPosId == nestPosId) ShowUI(Available);
    });
    // The event's arguments are ignored: ShowUI asks again whether Hunt is unlocked, whichever
    // system was opened.
    m_Unlocked.Subscribe<UnlockSystemEventArgs>([this](UnlockSystemEventArgs&) { UpdateLockUI(); });
    UpdateLockUI();
}

void UINest::OnDestroyed() {
    m_CreateMonster.Unsubscribe();
    m_Hunt.Unsubscribe();
    m_Kill.Unsubscribe();
    m_Unlocked.Unsubscribe();
}

void UINest::UpdateLockUI() {
    int mode = Available;
    const auto& data = SaveMonsterMgr::Instance().saveData;
    // An index past the end of the saved nests, or no save data yet, keeps Available; an entry
    // within range that comes back null counts as Locked.
    if (data && nestPosId < int(data->nestMonsterDic.size())) {
        const auto nest = SaveMonsterMgr::Instance().GetSaveNestData(nestPosId);
        mode = nest && nest->isUnLock ? Available : Locked;
    }
    ShowUI(mode);
}

void UINest::ShowUI(int mode) {
    m_Mode = mode;
    const bool hunt = SaveSystemMgr::Instance().IsUnlockState(SystemType::Hunt);
    // The hunt feature outranks the mode: without it the lock shows even for Hidden. With it,
    // Hidden shows neither the buttons nor the lock.
    const bool buttons = hunt && mode == Available;
    const bool lock = !hunt || mode == Locked;
    if (m_Unlock) m_Unlock->SetActive(buttons);
    if (m_Common) m_Common->SetActive(buttons);
    if (m_Lock) m_Lock->SetActive(lock);
}

void UINest::OpenGuardView() {
    FormTips::UISound(TapSoundId);
    if (GameUIMgr* ui = GameUIMgr::Instance())
        ui->OpenUI(UIFormId::UIGuardView, framework::UserData(guardPosType));
}

} // namespace Moru
