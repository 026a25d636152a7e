#include "framework/Fsm.h"

#include <algorithm>

#include "engine/Log.h"

namespace framework {

StateMachineBase* Fsm::Find(const std::type_info& owner, const std::string& name) const {
    for (auto& m : m_Machines)
        if (m->OwnerType() == std::type_index(owner) && m->Name() == name) return m.get();
    return nullptr;
}

bool Fsm::DestroyMachine(StateMachineBase& machine) {
    auto it =
        std::find_if(m_Machines.begin(), m_Machines.end(), [&](auto& m) { return m.get() == &machine; });
    if (it == m_Machines.end()) return false;
    // Keep it alive across its own callbacks: a tick snapshot may also hold it.
    auto keep = *it;
    m_Machines.erase(it);
    keep->Shutdown();
    return true;
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
    auto snapshot = m_Machines;
    for (auto& m : snapshot) {
        if (m->IsDestroyed()) continue;
        engine::RunGuarded([&] { m->Update(elapseSeconds, realElapseSeconds); },
                           [&] { return "State machine '" + m->Name() + "' in " + m->CurrentStateName(); });
    }
}

void Fsm::Shutdown() {
    auto all = std::move(m_Machines);
    m_Machines.clear();
    for (auto& m : all)
        m->Shutdown();
}

} // namespace framework
