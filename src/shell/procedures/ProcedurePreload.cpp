/*
 * Opens the loading view, then on the first update initialises the main tasks, closes the view and
 * changes to the scene loading. The next scene's id travels as fsm data, so it has to be stored
 * before the state changes.
 */
#include "shell/procedures/ProcedurePreload.h"

#include "core/Constant.h"
#include "engine/Log.h"
#include "save/archive/SavePlayerMgr.h"
#include "shell/GameEntry.h"
#include "shell/ShellPorts.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/procedures/ProcedureChangeScene.h"

namespace Moru {

void ProcedurePreload::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    m_LoadedFlag.clear();
    m_CurLoadCount = 0;
    havaChangeScene = false;
    m_UILoadingView.Reset();
    if (auto* loadUI = GameEntry::LoadUI())
        if (auto* view = loadUI->OpenLoadingView()) {
            view->Init("Loading resources {0}");
            m_UILoadingView = view;
        }
}

void ProcedurePreload::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // An empty map has nothing to wait for, so the loop falls through at once.
    for (auto& [asset, loaded] : m_LoadedFlag)
        if (!loaded) return;
    // Keeps the hand-over to a single run per entry; OnEnter rearms it.
    if (havaChangeScene) return;
    havaChangeScene = true;
    InitData();
    if (auto* loadUI = GameEntry::LoadUI()) loadUI->CloseUILoad();
    fsm.SetData<int>(std::string(Constant::Game::NextSceneId), SavePlayerMgr::Instance().WorldId());
    ChangeState<ProcedureChangeScene>(fsm);
}

void ProcedurePreload::InitData() {
    Port<ITaskMainMgr>::Get().Init();
}

} // namespace Moru
