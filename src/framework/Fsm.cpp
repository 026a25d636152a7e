#include "framework/Fsm.h"

#include <algorithm>

#include "engine/Log.h"

namespace framework {

StateMachineBase* Fsm::Find(const std::type_info& owner, const std::string& name) const {
    for (auto& m : m_Machines)
        if (!m->IsDestroyed() && m->OwnerType() == std::type_index(owner) && m->Name() == name)
            return m.get();
    return nullptr;
}

bool Fsm::DestroyMachine(StateMachineBase& machine) {
    auto it = std::find_if(m_Machines.begin(), m_Machines.end(),
                           [&](auto& m) { return m.get() == &machine && !m->IsDestroyed(); });
    if (it == m_Machines.end()) return false;
    if (m_Ticking > 0) {
        // The tick may be inside this machine: it stays in its slot, stopped, until the
        // tick ends.
        ++m_Stopped;
        (*it)->Shutdown();
        return true;
    }
    // Keep it alive across its own callbacks.
    auto keep = std::move(*it);
    m_Machines.erase(it);
    keep->Shutdown();
    return true;
}

void Fsm::Update(float elapseSeconds, float realElapseSeconds) {
    // The machines as the tick began: those made during it are beyond the end, those
    // destroyed during it stay in their slots until it ends.
    const size_t count = m_Machines.size();
    ++m_Ticking;
    for (size_t i = 0; i < count; ++i) {
        StateMachineBase* m = m_Machines[i].get();
        if (m->IsDestroyed()) continue;
        engine::RunGuarded([&] { m->Update(elapseSeconds, realElapseSeconds); },
                           [&] { return "State machine '" + m->Name() + "' in " + m->CurrentStateName(); });
    }
    if (--m_Ticking == 0 && m_Stopped > 0) {
        std::erase_if(m_Machines, [](const auto& m) { return m->IsDestroyed(); });
        m_Stopped = 0;
    }
}

void Fsm::Shutdown() {
    auto all = std::move(m_Machines);
    m_Machines.clear();
    m_Stopped = 0;
    for (auto& m : all)
        m->Shutdown();
}

} // namespace framework
