/*
 * Opens queued forms one after another, driven by the event sent when a form has closed. Enqueue
 * fills two parallel queues, ids and their data, which must stay the same length. The close
 * handler picks the next head and OpenHead opens it a frame later. Once the queue runs out, a flag
 * in the archive marks the sequence as finished, and the handler then ignores further closes.
 */
#include "shell/forms/GameStartPopupMgr.h"

#include "engine/Log.h"
#include "framework/AssetEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/UIService.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/GameEntry.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/UIExtension.h"

namespace Moru {

namespace {
constexpr const char* kBoostPopup = "UIMainBoostPopup";

// Form assets are named after their ids; UIColony and UIBossBattle share a value.
bool NamesId(const std::string& assetName, UIFormId id) {
    // Compares against every enum entry, since a lookup by value could give only one of two names
    // that share it.
    for (const auto& e : EnumEntries<UIFormId>)
        if (e.value == int(id) && e.name == assetName) return true;
    return false;
}
} // namespace

void GameStartPopupMgr::Enqueue(UIFormId id, framework::UserData data) {
    idQueue.push_back(id);
    dataQueue.push_back(std::move(data));
}

void GameStartPopupMgr::ClearQueue() {
    idQueue.clear();
    dataQueue.clear();
}

bool GameStartPopupMgr::IsRunning() const {
    auto* archive = ArchiveMgr::Existing();
    // The finished flag wins over a filled queue. Otherwise waiting entries count as running, and
    // with none left the boost popup does while it is open or loading.
    if (archive && archive->isGameStartPopupFinish) return false;
    if (!idQueue.empty()) return true;
    auto* ui = framework::Svc<framework::UIService>();
    if (!ui) return false;
    const auto* row = UIExtension::GetUIFormRow(int(UIFormId::UIMainBoostPopup));
    if (!row) return false;
    const std::string asset = UIExtension::UIFormAssetOf(*row);
    return ui->HasUIForm(asset) || ui->IsLoadingUIForm(asset);
}

void GameStartPopupMgr::OnStart() {
    auto* events = framework::Svc<framework::EventPool>();
    if (!events || m_Subscribed) return;
    events->Subscribe<framework::CloseUIFormCompleteEventArgs>(this, &GameStartPopupMgr::OnCloseUIForm);
    m_Subscribed = true;
}

void GameStartPopupMgr::OnDestroyed() {
    // Unsubscribing keeps the event pool from calling a destroyed object; it is skipped if OnStart
    // never subscribed.
    if (auto* events = framework::Svc<framework::EventPool>(); events && m_Subscribed)
        events->Unsubscribe<framework::CloseUIFormCompleteEventArgs>(this, &GameStartPopupMgr::OnCloseUIForm);
    m_Subscribed = false;
}

void GameStartPopupMgr::OnCloseUIForm(const void*, framework::CloseUIFormCompleteEventArgs& e) {
    ArchiveMgr* archive = ArchiveMgr::Instance();
    if (archive->isGameStartPopupFinish || GameEntry::IsGuide()) return;
    const std::string name = framework::SceneService::SceneNameOf(e.assetName);
    const bool isBoost = name == kBoostPopup;
    bool matches = isBoost;
    for (UIFormId id : idQueue)
        matches = matches || NamesId(name, id);
    if (!matches || idQueue.empty() || dataQueue.empty()) return;
    // The boost popup opens the head; a queued form's close drops it.
    if (!isBoost) {
        idQueue.pop_front();
        dataQueue.pop_front();
    }
    if (!idQueue.empty() && !dataQueue.empty()) {
        // The head is copied into members because OpenHead reads them a frame later, when the
        // queue may have changed. The entry itself stays queued until its form closes.
        uIFormId = idQueue.front();
        userData = dataQueue.front();
        engine::StartRoutine(this, OpenHead());
    } else {
        archive->isGameStartPopupFinish = true;
    }
}

engine::Routine GameStartPopupMgr::OpenHead() {
    co_await engine::NextFrame();
    if (GameUIMgr* mgr = GameUIMgr::Instance())
        mgr->OpenUI(uIFormId, userData);
    else
        engine::Log::Error("GameStartPopupMgr: no form manager to open " + std::string(EnumName(uIFormId)));
    // If the queue was cleared during the wait, the close handler would return early and never set
    // the flag, so it is set here.
    if (idQueue.empty() || dataQueue.empty()) ArchiveMgr::Instance()->isGameStartPopupFinish = true;
}

} // namespace Moru
