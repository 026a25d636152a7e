#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Framework.h"
#include "framework/Fsm.h"

namespace framework {

class ProcedureManager;
using ProcedureOwner = StateMachine<ProcedureManager>;

// A step of the start-up chain: a state of the procedure machine. Procedures move on
// by changing state from their OnUpdate, so the chain advances one step per frame.
class ProcedureBase : public FsmState<ProcedureManager> {};

// Owns the procedure objects and the one machine they are the states of. Ticks in its
// own slot, before every other state machine.
class ProcedureManager : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::Procedures; }

    // Once; runs every procedure's OnInit in list order.
    void Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures);
    template <class... P> void Initialize() {
        std::vector<std::unique_ptr<ProcedureBase>> list;
        (list.push_back(std::make_unique<P>()), ...);
        Initialize(std::move(list));
    }
    template <class T> void StartEntrance() { Require("StartEntrance").template Start<T>(); }

    ProcedureBase* CurrentProcedure() const {
        return m_Machine ? static_cast<ProcedureBase*>(m_Machine->Current()) : nullptr;
    }
    float CurrentProcedureTime() const { return m_Machine ? m_Machine->CurrentTime() : 0.f; }
    template <class T> bool HasProcedure() const { return m_Machine && m_Machine->template HasState<T>(); }
    template <class T> T* GetProcedure() const {
        return m_Machine ? m_Machine->template GetState<T>() : nullptr;
    }
    // The machine, for its data ("NextSceneId" and the like); null before Initialize.
    ProcedureOwner* Machine() const { return m_Machine.get(); }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    ProcedureOwner& Require(const char* what) {
        if (!m_Machine)
            throw std::logic_error(std::string("ProcedureManager::") + what + " before Initialize");
        return *m_Machine;
    }
    std::vector<std::unique_ptr<ProcedureBase>> m_Procedures;
    std::unique_ptr<ProcedureOwner> m_Machine;
};

} // namespace framework
