#pragma once
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/Framework.h"
#include "framework/ReferencePool.h"

namespace framework {

template <class TOwner> class StateMachine;

// A state of a machine owned by TOwner. The machine does not own its states: the game
// keeps them (often from the reference pool) and releases them after the machine is
// destroyed.
template <class TOwner> class FsmState : public IReference {
public:
    virtual void OnInit(StateMachine<TOwner>& /*fsm*/) {}
    virtual void OnEnter(StateMachine<TOwner>& /*fsm*/) {}
    virtual void OnUpdate(StateMachine<TOwner>& /*fsm*/, float /*elapseSeconds*/,
                          float /*realElapseSeconds*/) {}
    virtual void OnLeave(StateMachine<TOwner>& /*fsm*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(StateMachine<TOwner>& /*fsm*/) {}
    void Clear() override {}

protected:
    template <class TState> void ChangeState(StateMachine<TOwner>& fsm) {
        fsm.template ChangeState<TState>();
    }
};

// What the service needs of every machine, whatever its owner type.
class StateMachineBase {
public:
    virtual ~StateMachineBase() = default;
    const std::string& Name() const { return m_Name; }
    std::type_index OwnerType() const { return m_OwnerType; }
    bool IsRunning() const { return m_Running; }
    bool IsDestroyed() const { return m_Destroyed; }
    float CurrentTime() const { return m_CurrentTime; }
    virtual int StateCount() const = 0;
    virtual std::string CurrentStateName() const = 0;

    // Named data (int32, int64, float, bool, string or any object), read back by the
    // type it was stored with; a missing name or another type is a caller error.
    template <class T> void SetData(const std::string& name, T value) {
        m_Data[name] = std::any(std::move(value));
    }
    template <class T> T GetData(const std::string& name) const {
        auto it = m_Data.find(name);
        if (it == m_Data.end())
            throw std::logic_error("StateMachine '" + m_Name + "': no data named '" + name + "'");
        if (const T* v = std::any_cast<T>(&it->second)) return *v;
        throw std::logic_error("StateMachine '" + m_Name + "': data '" + name +
                               "' is not of the requested type");
    }
    bool HasData(const std::string& name) const { return m_Data.count(name) > 0; }
    bool RemoveData(const std::string& name) { return m_Data.erase(name) > 0; }

    virtual void Update(float elapseSeconds, float realElapseSeconds) = 0;
    // Current state's OnLeave(true), every state's OnDestroy; the machine stops.
    virtual void Shutdown() = 0;

protected:
    StateMachineBase(std::string name, std::type_index ownerType)
        : m_Name(std::move(name)), m_OwnerType(ownerType) {}
    std::string m_Name;
    std::type_index m_OwnerType;
    bool m_Running = false;
    bool m_Destroyed = false;
    float m_CurrentTime = 0.f;
    std::map<std::string, std::any> m_Data;
};

template <class TOwner> class StateMachine : public StateMachineBase {
public:
    using State = FsmState<TOwner>;

    // Runs every state's OnInit, in list order. Two states of one class are refused.
    StateMachine(std::string name, TOwner* owner, std::vector<State*> states)
        : StateMachineBase(std::move(name), std::type_index(typeid(TOwner))), m_Owner(owner) {
        if (states.empty()) throw std::logic_error("StateMachine '" + m_Name + "': no states");
        for (State* s : states) {
            if (!s) throw std::logic_error("StateMachine '" + m_Name + "': null state");
            std::type_index t(typeid(*s));
            for (auto& e : m_States)
                if (e.type == t)
                    throw std::logic_error("StateMachine '" + m_Name + "': state " + t.name() +
                                           " is listed twice");
            m_States.push_back({t, s});
        }
        for (auto& e : m_States)
            e.state->OnInit(*this);
    }

    TOwner* Owner() const { return m_Owner; }
    State* Current() const { return m_Current; }
    int StateCount() const override { return int(m_States.size()); }
    std::string CurrentStateName() const override {
        return m_Current ? typeid(*m_Current).name() : std::string();
    }

    template <class TState> TState* GetState() const { return static_cast<TState*>(Find(typeid(TState))); }
    template <class TState> bool HasState() const { return Find(typeid(TState)) != nullptr; }
    std::vector<State*> AllStates() const {
        std::vector<State*> out;
        for (auto& e : m_States)
            out.push_back(e.state);
        return out;
    }

    template <class TState> void Start() { Start(Require(typeid(TState), "Start")); }
    void Start(State* state) {
        if (m_Destroyed) throw std::logic_error("StateMachine '" + m_Name + "' is destroyed");
        if (m_Running) throw std::logic_error("StateMachine '" + m_Name + "' is already running");
        m_Running = true;
        m_Current = state;
        m_CurrentTime = 0.f;
        m_Current->OnEnter(*this);
    }

    // Synchronous: the old state has left and the new one entered when this returns.
    // Changing to the current state re-enters it.
    template <class TState> void ChangeState() { ChangeState(Require(typeid(TState), "ChangeState")); }
    void ChangeState(State* state) {
        if (!m_Running || !m_Current)
            throw std::logic_error("StateMachine '" + m_Name + "': ChangeState before Start");
        m_Current->OnLeave(*this, false);
        m_CurrentTime = 0.f;
        m_Current = state;
        m_Current->OnEnter(*this);
    }

    void Update(float elapseSeconds, float realElapseSeconds) override {
        if (!m_Running || m_Destroyed || !m_Current) return;
        m_CurrentTime += elapseSeconds;
        m_Current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    }

    void Shutdown() override {
        if (m_Destroyed) return;
        m_Destroyed = true;
        if (m_Current) m_Current->OnLeave(*this, true);
        for (auto& e : m_States)
            e.state->OnDestroy(*this);
        m_Current = nullptr;
        m_Running = false;
        m_CurrentTime = 0.f;
        m_Data.clear();
    }

private:
    struct Entry {
        std::type_index type;
        State* state;
    };
    State* Find(const std::type_info& t) const {
        for (auto& e : m_States)
            if (e.type == std::type_index(t)) return e.state;
        return nullptr;
    }
    State* Require(const std::type_info& t, const char* what) const {
        State* s = Find(t);
        if (!s)
            throw std::logic_error("StateMachine '" + m_Name + "': " + what + " to unknown state " +
                                   t.name());
        return s;
    }
    TOwner* m_Owner;
    std::vector<Entry> m_States;
    State* m_Current = nullptr;
};

// The state machine service. Machines tick once per framework update while running;
// machines created during the tick start ticking next frame, destroyed ones are skipped.
class Fsm : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::StateMachines; }

    // Names are unique per owner type; a duplicate throws.
    template <class TOwner>
    StateMachine<TOwner>& CreateMachine(const std::string& name, TOwner* owner,
                                        std::vector<FsmState<TOwner>*> states) {
        if (HasMachine<TOwner>(name))
            throw std::logic_error(std::string("Fsm: machine '") + name + "' already exists for owner type " +
                                   typeid(TOwner).name());
        auto m = std::make_shared<StateMachine<TOwner>>(name, owner, std::move(states));
        auto& ref = *m;
        m_Machines.push_back(std::move(m));
        return ref;
    }
    template <class TOwner, class... S>
    StateMachine<TOwner>& CreateMachine(const std::string& name, TOwner* owner, S*... states) {
        return CreateMachine<TOwner>(name, owner, std::vector<FsmState<TOwner>*>{states...});
    }

    template <class TOwner> bool HasMachine(const std::string& name) const {
        return Find(typeid(TOwner), name) != nullptr;
    }
    template <class TOwner> StateMachine<TOwner>* GetMachine(const std::string& name) const {
        return static_cast<StateMachine<TOwner>*>(Find(typeid(TOwner), name));
    }
    bool DestroyMachine(StateMachineBase& machine);
    template <class TOwner> bool DestroyMachine(const std::string& name) {
        auto* m = Find(typeid(TOwner), name);
        return m && DestroyMachine(*m);
    }
    int Count() const { return int(m_Machines.size()) - m_Stopped; }

    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

private:
    StateMachineBase* Find(const std::type_info& owner, const std::string& name) const;
    std::vector<std::shared_ptr<StateMachineBase>> m_Machines;
    int m_Ticking = 0; // ticks under way
    int m_Stopped = 0; // machines destroyed during the tick, still in their slots
};

// For owners whose states come from the reference pool: destroys the machine (when there
// is one and the service is still there), returns every state to the pool and clears both.
template <class TOwner>
void DestroyPooledMachine(Fsm* fsm, StateMachine<TOwner>*& machine, std::vector<FsmState<TOwner>*>& states) {
    if (machine && fsm) fsm->DestroyMachine(*machine);
    machine = nullptr;
    for (auto* state : states)
        ReferencePool::Release(state);
    states.clear();
}

} // namespace framework
