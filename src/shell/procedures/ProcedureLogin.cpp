/*
 * Logs the device in to the game server and then syncs the save, each in a coroutine that OnEnter
 * starts and OnUpdate polls through plain flags. A successful login leads to ProcedureDataAsync
 * and from there to ProcedurePreload; a refused or late one goes straight to ProcedurePreload. The
 * coroutines never change state themselves, since only OnUpdate holds the fsm.
 */
#include "shell/procedures/ProcedureLogin.h"

#include <exception>
#include <string>

#include "engine/Log.h"
#include "save/archive/SaveBaseArchiveData.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/cloud/ClientSaveDataMgr.h"
#include "save/cloud/GameServerClient.h"
#include "save/sidechannel/SideChannelMain.h"
#include "shell/procedures/ProcedurePreload.h"

namespace Moru {

namespace {
const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}
} // namespace

void ProcedureLogin::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    loginSuccess = false;
    loginEnded = false;
    waitedSeconds = 0.f;
    // The side channel runs its own login from here on: the configuration is loaded.
    SideChannelMain::Instance();
    platform::Tasks::Run(LoginServer(m_Alive), "login");
}

platform::Task<void> ProcedureLogin::LoginServer(std::weak_ptr<bool> alive) {
    engine::Log::Debug(">>>>>>>>>开始登录");
    GameServerClient* client = GameServerClient::Instance();
    // A missing client counts as a refused login, so the game goes offline on the next update
    // instead of waiting for the timeout.
    const bool success = client ? co_await client->LoginServer() : false;
    engine::Log::Debug(std::string(">>>>>>>>>登录完成：") + TrueFalse(success));
    // The members may be touched after the await only while the procedure still exists; the weak
    // pointer expires with it.
    if (alive.expired()) co_return;
    loginSuccess = success;
    loginEnded = true;
}

void ProcedureLogin::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    // Success is tested before the clock, so a login that arrives in the very frame the limit is
    // reached still counts.
    if (loginSuccess) {
        ChangeState<ProcedureDataAsync>(fsm);
        return;
    }
    // With frames of 0.5 s the twentieth update brings the sum to 10.0 and ends the wait.
    waitedSeconds += realElapseSeconds;
    if (loginEnded || waitedSeconds >= LoginTimeoutSeconds) {
        // With no game server set up, offline is the plan, not a fault.
        if (loginEnded && GameServerClient::BaseAddress().empty())
            engine::Log::Info("no game server is set up: the game plays offline with the local save");
        else
            engine::Log::Warn(loginEnded
                                  ? "the login was refused: the game goes on offline with the local save"
                                  : "the login timed out: the game goes on offline with the local save");
        ChangeState<ProcedurePreload>(fsm);
    }
}

void ProcedureLogin::OnLeave(ProcedureOwner& fsm, bool isShutdown) {
    ProcedureBase::OnLeave(fsm, isShutdown);
}

void ProcedureDataAsync::OnEnter(ProcedureOwner& fsm) {
    ProcedureBase::OnEnter(fsm);
    platform::Tasks::Run(Sync(m_Alive), "data sync");
}

platform::Task<void> ProcedureDataAsync::Sync(std::weak_ptr<bool> alive) {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // A missing save root is treated like a fresh save and takes the download branch.
    if (root && root->saveGuideData.isStart) {
        engine::Log::Debug(">>>>>老玩家上传存档数据");
        co_await ClientSaveDataMgr::Instance().SendAllToServer();
    } else {
        engine::Log::Debug(">>>>>开始加载存档数据");
        bool loaded = false;
        try {
            loaded = co_await ClientSaveDataMgr::Instance().LoadAllFromServer();
        } catch (const std::exception& e) {
            // The download swaps nothing in until it has every record: the local save stays.
            engine::Log::Error(std::string("the cloud download failed, the local save is kept: ") + e.what());
        }
        engine::Log::Debug(std::string(">>>>>数据同步完成:") + TrueFalse(loaded));
        // The records are decoded only after a complete download; otherwise the local save stays
        // as it is.
        if (loaded) SaveRecordRegistry::Decode(this);
    }
    // Set after a caught download failure too, because OnUpdate waits for this flag alone.
    if (!alive.expired()) asyncComplete = true;
}

void ProcedureDataAsync::OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) {
    ProcedureBase::OnUpdate(fsm, elapseSeconds, realElapseSeconds);
    if (asyncComplete) ChangeState<ProcedurePreload>(fsm);
}

} // namespace Moru
