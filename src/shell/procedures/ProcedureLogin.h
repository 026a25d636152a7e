#pragma once
#include <memory>

#include "platform/Task.h"
#include "shell/procedures/ProcedureBase.h"

namespace Moru {

// Logs the device in to the game server. A refused login, or one still unanswered
// after LoginTimeoutSeconds, goes on offline with the local save.
class ProcedureLogin : public ProcedureBase {
public:
    static constexpr float LoginTimeoutSeconds = 10.f;

    bool loginSuccess = false;
    bool loginEnded = false;
    float waitedSeconds = 0.f;

    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& fsm, bool isShutdown) override;

private:
    platform::Task<void> LoginServer(std::weak_ptr<bool> alive);
    // A login or sync still in flight when the procedure goes away writes nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

// Syncs the save with the server one way: a save whose tutorial has begun goes up, a
// fresh one is rebuilt from the server's copy. A failed download keeps the local save.
class ProcedureDataAsync : public ProcedureBase {
public:
    bool asyncComplete = false;

    bool UseNativeDialog() const override { return false; }
    void OnEnter(ProcedureOwner& fsm) override;
    void OnUpdate(ProcedureOwner& fsm, float elapseSeconds, float realElapseSeconds) override;

private:
    platform::Task<void> Sync(std::weak_ptr<bool> alive);
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Moru
