/*
 * Builds one state machine over a list of owned procedures, forwards ticks to it and takes it down
 * before the procedures it points to.
 */
#include "framework/Procedure.h"

namespace framework {

void ProcedureManager::Initialize(std::vector<std::unique_ptr<ProcedureBase>> procedures) {
    if (m_Machine) throw std::logic_error("ProcedureManager::Initialize called twice");
    std::vector<FsmState<ProcedureManager>*> states;
    for (auto& p : procedures)
        states.push_back(p.get());
    // Moving the list leaves the procedure objects where they are, so the plain pointers in states
    // stay valid.
    m_Procedures = std::move(procedures);
    m_Machine = std::make_unique<ProcedureOwner>("Procedure", this, std::move(states));
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (m_Machine) m_Machine->Update(elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
    if (m_Machine) m_Machine->Shutdown();
    m_Machine.reset();
    m_Procedures.clear();
}

} // namespace framework
