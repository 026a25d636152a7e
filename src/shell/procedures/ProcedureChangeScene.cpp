/*
 * Moves the player between worlds with two procedures that hand over to each other. ProcedureLevel
 * answers a world-change event by storing the target scene id in the state machine's data and
 * switching to ProcedureChangeScene. That one clears sounds, entities, forms and scenes, starts
 * the load and waits for its event, then switches back to ProcedureLevel, which opens the main
 * forms. The id must be stored before the switch, and each procedure listens to its events only
 * between its OnEnter and OnLeave.
 */
#include "shell/procedures/ProcedureChangeScene.h"

#include "core/Constant.h"
#include "core/EnumInfo.h"
#include "engine/Log.h"
#include "events/GameEvents.h"
#include "framework/AssetEvents.h"
#include "framework/Base.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/SceneService.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "platform/Task.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/AssetUtility.h"
#include "shell/AwaitableExtensions.h"
#include "shell/GameEntry.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/forms/UIExtension.h"
#include "shell/scenes/SceneExtension.h"
#include "tables/managers/WorldTableMgrs.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

namespace {
// The writer in SceneChangeEvent and the reader in ProcedureChangeScene::OnEnter must agree on
// this key and on the type int.
const std::string kNextSceneId(Constant::Game::NextSceneId);
} // namespace

void ProcedureChangeScene::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Reset on each entry: a true left over from an earlier load would make OnUpdate leave before
    // the new scene is in.
    m_IsChangeSceneComplete = false;
    m_SceneAsset.clear();

    // The handlers are in place before LoadScene is called below, so its result cannot arrive
    // unheard. m_Subscribed keeps a handler from being added twice.
    if (auto* events = framework::Svc<framework::EventPool>(); events && !m_Subscribed) {
        events->Subscribe<framework::LoadSceneSuccessEventArgs>(this,
                                                                &ProcedureChangeScene::OnLoadSceneSuccess);
        events->Subscribe<framework::LoadSceneFailureEventArgs>(this,
                                                                &ProcedureChangeScene::OnLoadSceneFailure);
        events->Subscribe<framework::LoadSceneUpdateEventArgs>(this,
                                                               &ProcedureChangeScene::OnLoadSceneUpdate);
        events->Subscribe<framework::LoadSceneDependencyAssetEventArgs>(
            this, &ProcedureChangeScene::OnLoadSceneDependencyAsset);
        m_Subscribed = true;
    }

    if (auto* sound = framework::Svc<framework::SoundService>()) {
        sound->StopAllLoadingSounds();
        sound->StopAllLoadedSounds();
    }
    if (auto* entity = framework::Svc<framework::EntityService>()) {
        entity->HideAllLoadingEntities();
        entity->HideAllLoadedEntities();
    }
    if (auto* ui = framework::Svc<framework::UIService>()) {
        ui->CloseAllLoadedUIForms();
        ui->CloseAllLoadingUIForms();
    }
    auto* scene = framework::Svc<framework::SceneService>();
    if (scene)
        for (const auto& name : scene->LoadedSceneNames())
            scene->UnloadScene(name);
    if (auto* base = framework::Svc<framework::Base>()) base->ResetGameSpeed();

    // Without stored data the id is 0, which then has to pass the same row lookup as any other id.
    const int sceneId = fsm.HasData(kNextSceneId) ? fsm.GetData<int>(kNextSceneId) : 0;
    const Rows::DRScene* row = SceneExtension::SceneRow(sceneId);
    // The old world is already torn down at this point. On this return m_SceneAsset stays empty
    // and the completion flag false, so OnUpdate keeps waiting in this procedure.
    if (!row || !scene) {
        engine::Log::Error("ProcedureChangeScene: scene " + std::to_string(sceneId) +
                           " has no row in the scene table; no scene is loaded");
        return;
    }
    m_SceneAsset = AssetUtility::GetSceneAsset(row->AssetName());
    // The last argument marks the request as this object's own; the load handlers compare it with
    // this before they act.
    scene->LoadScene(m_SceneAsset, 0, this);
    if (auto* loadUI = GameEntry::LoadUI()) {
        loadUI->EnterGame(true);
        if (auto* view = loadUI->OpenLoadingView()) view->Init("Loading scene {0}");
    }
}

void ProcedureChangeScene::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // The success handler only raises the flag. The state change is made here, in the procedure's
    // own update, and not in the middle of event dispatch.
    if (!m_IsChangeSceneComplete) return;
    ChangeState<ProcedureLevel>(fsm);
}

void ProcedureChangeScene::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    Unsubscribe();
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureChangeScene::Unsubscribe() {
    if (!m_Subscribed) return;
    // Cleared before the pool is looked up, so the flag is right even when the pool is already
    // gone, and a later OnEnter subscribes again.
    m_Subscribed = false;
    auto* events = framework::Svc<framework::EventPool>();
    if (!events) return;
    events->Unsubscribe<framework::LoadSceneSuccessEventArgs>(this,
                                                              &ProcedureChangeScene::OnLoadSceneSuccess);
    events->Unsubscribe<framework::LoadSceneFailureEventArgs>(this,
                                                              &ProcedureChangeScene::OnLoadSceneFailure);
    events->Unsubscribe<framework::LoadSceneUpdateEventArgs>(this, &ProcedureChangeScene::OnLoadSceneUpdate);
    events->Unsubscribe<framework::LoadSceneDependencyAssetEventArgs>(
        this, &ProcedureChangeScene::OnLoadSceneDependencyAsset);
}

void ProcedureChangeScene::OnLoadSceneSuccess(const void*, framework::LoadSceneSuccessEventArgs& args) {
    // The pointer form of any_cast gives null for another type instead of throwing, so scene loads
    // started by other code are passed over. The match is on the exact type: a base-class pointer
    // in userData would not be recognised.
    auto* me = std::any_cast<ProcedureChangeScene*>(&args.userData);
    if (!me || *me != this) return;
    engine::Log::Debug("Load scene '" + args.assetName + "' OK.");
    m_IsChangeSceneComplete = true;
}

void ProcedureChangeScene::OnLoadSceneFailure(const void*, framework::LoadSceneFailureEventArgs& args) {
    auto* me = std::any_cast<ProcedureChangeScene*>(&args.userData);
    if (!me || *me != this) return;
    // The change cannot complete: say so where the player looks instead of a bar that
    // never moves again.
    engine::Log::Error("Load scene '" + args.assetName + "' failed: " + args.errorMessage);
    // The completion flag is left false, so the procedure stays current and the message stays the
    // last word of this load.
    if (auto* loadUI = GameEntry::LoadUI())
        if (auto* view = loadUI->uILoading.Get())
            view->ShowError("The scene " + args.assetName + " could not be loaded. " + args.errorMessage);
}

void ProcedureChangeScene::OnLoadSceneUpdate(const void*, framework::LoadSceneUpdateEventArgs&) {}
void ProcedureChangeScene::OnLoadSceneDependencyAsset(const void*,
                                                      framework::LoadSceneDependencyAssetEventArgs&) {}

namespace {
// The lower main form first, then the main form, each awaited. A form that does not
// open is logged and the next is still asked for.
platform::Task<void> OpenMainForms(ProcedureLevel* owner) {
    for (UIFormId id : {UIFormId::UIMainLow, UIFormId::UIMain}) {
        // Looked up again on each pass, because the co_await of the first form may resume after
        // the service has gone.
        auto* ui = framework::Svc<framework::UIService>();
        if (!ui) co_return;
        // The try sits inside the loop so that an exception from UIMainLow does not keep UIMain
        // from being asked for.
        try {
            framework::UIFormLogic* form = co_await AwaitableExtensions::OpenUIFormAsync(*ui, id, owner);
            if (!form)
                engine::Log::Warn(std::string("ProcedureLevel: ") + std::string(EnumName(id)) +
                                  " was not opened (no form row, or it is open already)");
        } catch (const std::exception& ex) {
            engine::Log::Error(std::string("ProcedureLevel: ") + std::string(EnumName(id)) +
                               " failed to open: " + ex.what());
        }
    }
}
} // namespace

void ProcedureLevel::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    // Kept for SceneChangeEvent, which is called by the event pool and gets no state machine as an
    // argument.
    procedureOwnerTemp = &fsm;
    if (auto* events = framework::Svc<framework::EventPool>(); events && !m_Subscribed) {
        events->Subscribe<FightSceneChangeEventArgs>(this, &ProcedureLevel::SceneChangeEvent);
        m_Subscribed = true;
    }
    // OnEnter does not wait for the forms; the procedure can be current while they are still
    // opening.
    platform::Tasks::Run(OpenMainForms(this), "ProcedureLevel main forms");
}

void ProcedureLevel::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    // Runs on every leave, a shutdown included, and before the base class is told of the leave.
    SaveWorldMgr::Instance().QuitScene();
    ProcedureBase::OnLeave(fsm, isShutdown);
    if (m_Subscribed) {
        if (auto* events = framework::Svc<framework::EventPool>())
            events->Unsubscribe<FightSceneChangeEventArgs>(this, &ProcedureLevel::SceneChangeEvent);
        m_Subscribed = false;
    }
}

void ProcedureLevel::SceneChangeEvent(const void*, FightSceneChangeEventArgs& args) {
    const int sceneId = DTSceneMgr::Instance().GetSceneIdBySceneType(args.changeSceneType);
    // Id 0 stands for "no scene of this kind". The test comes before the form is closed and the id
    // is stored, so a refused change leaves both untouched.
    if (sceneId == 0 || !procedureOwnerTemp) {
        engine::Log::Error("ProcedureLevel: no scene row of kind " +
                           std::string(EnumName(args.changeSceneType)) + " (" +
                           std::to_string(int(args.changeSceneType)) + "); staying in the current world");
        return;
    }
    // Only the main form is closed here; the other forms go when ProcedureChangeScene closes all
    // of them on entry.
    if (auto* ui = framework::Svc<framework::UIService>())
        UIExtension::CloseUIForm(*ui, UIExtension::GetUIForm(*ui, UIFormId::UIMain));
    // Must come before ChangeState, since ProcedureChangeScene reads the id in its OnEnter.
    procedureOwnerTemp->SetData<int>(kNextSceneId, sceneId);
    ChangeState<ProcedureChangeScene>(*procedureOwnerTemp);
}

} // namespace Moru
