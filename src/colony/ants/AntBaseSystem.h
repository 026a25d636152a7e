#pragma once
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntWorkEntity.h"
#include "shell/IAnt.h"
#include "engine/Ref.h"
#include "events/ColonyEvents.h"
#include "events/EventSubscription.h"
#include "shell/entities/EntityMoru.h"
#include "shell/ISystem.h"

namespace Moru {

// The two operations every job controller uses on its ants.
class IAntControlExtension {
public:
    using AntList = std::vector<engine::Ref<AntWorkEntity>>;
    // Offers every idle or walking ant of the list, from the last to the first, to a
    // controller that wants one. A hand-over removes the ant from this same list; walking
    // from the end keeps the remaining indices valid.
    static void AntAssignOut(IAnt* ctrl, AntList& lst);
    // The ant walks to the rest point: the move state, and the route from its current
    // step to that node and point.
    static void BackRestExt(IAnt* ctrl, AntWorkEntity* ant, const glm::vec3& targetPos, int targetNodeId);
};

// The ants of a controller as they stood when a walk over them began, for walks whose
// steps may hand ants over (which changes the controller's list). The copy goes into
// storage the controller keeps, so a walk allocates nothing once the storage has grown; a
// walk begun inside another takes storage of its own.
class AntWalk {
public:
    struct Storage {
        Storage() = default;
        Storage(const Storage&) {} // a copied controller starts with none
        Storage& operator=(const Storage&) { return *this; }
        std::deque<IAntControlExtension::AntList> lists; // stable while more are added
        size_t inUse = 0;
    };
    AntWalk(const IAntControlExtension::AntList& ants, Storage& storage) : m_Storage(storage) {
        if (storage.inUse == storage.lists.size()) storage.lists.emplace_back();
        m_Ants = &storage.lists[storage.inUse++];
        m_Ants->assign(ants.begin(), ants.end());
    }
    ~AntWalk() {
        m_Ants->clear();
        --m_Storage.inUse;
    }
    AntWalk(const AntWalk&) = delete;
    AntWalk& operator=(const AntWalk&) = delete;
    auto begin() const { return m_Ants->cbegin(); }
    auto end() const { return m_Ants->cend(); }

private:
    Storage& m_Storage;
    IAntControlExtension::AntList* m_Ants;
};

// The base of every job controller: a scene system paired with its save record, the ants
// it holds, and its pause switch.
template <class TSystem, class TSave> class AntBaseSystem : public BaseSystem<TSystem, TSave> {
public:
    IAntControlExtension::AntList m_AntLst;
    bool pauseCarry = false;

    // A walk over the ants held now (see AntWalk).
    AntWalk WalkAnts() { return AntWalk(m_AntLst, m_Walks); }

    // 1 when fewer are wanted than held, -1 when more, 0 when equal.
    static int CalculateAntNum(int willNum, int curNum) {
        if (willNum < curNum) return 1;
        if (willNum > curNum) return -1;
        return 0;
    }
    void StopAntAni(bool isStop) {
        for (auto& ref : m_AntLst)
            if (AntWorkEntity* ant = ref.Get()) ant->EnableAnim(isStop);
    }

private:
    AntWalk::Storage m_Walks;
};

// The standard job controller: its save record's antAssignNum is the number it wants,
// m_AntLst the ants it holds. Each job says how it puts an ant to work (AssiginAnt) and
// where its ants rest (BackRest).
template <class TSystem, class TSave>
class StandardAntSystem : public AntBaseSystem<TSystem, TSave>, public IAnt {
public:
    int NeedAssiginAnt() override {
        return AntBaseSystem<TSystem, TSave>::CalculateAntNum(GetAntAssignNum(), GetAntNum());
    }
    void RemoveAnt(EntityMoru* antEnt) override {
        auto& lst = this->m_AntLst;
        lst.erase(std::remove_if(lst.begin(), lst.end(),
                                 [antEnt](const engine::Ref<AntWorkEntity>& a) {
                                     return static_cast<EntityMoru*>(a.Raw()) == antEnt;
                                 }),
                  lst.end());
    }
    void Dead(EntityMoru* antEnt) override {
        RemoveAnt(antEnt);
        if (this->m_SaveData) this->m_SaveData->SetAntAssignNum(this->m_SaveData->antAssignNum() - 1);
    }
    int GetAntNum() override { return int(this->m_AntLst.size()); }
    int GetAntAssignNum() override { return this->m_SaveData ? this->m_SaveData->antAssignNum() : 0; }
    void SetAssignAntNum(int num) override {
        if (this->m_SaveData) this->m_SaveData->SetAntAssignNum(num);
    }
    void SetAssignAntNum(int num, int num2) override {
        (void)num;
        (void)num2;
    }
    const std::shared_ptr<engine::Life>& LifeToken() const override { return engine::Object::LifeToken(); }

    void OnDisabled() override { m_OnAntAssign.Unsubscribe(); }

protected:
    // Idle and walking ants go to the controllers that want more whenever the numbers
    // change.
    void SubscribeAntAssign() {
        m_OnAntAssign.Subscribe<AntAssignEventArgs>(
            [this](AntAssignEventArgs&) { IAntControlExtension::AntAssignOut(this, this->m_AntLst); });
    }
    // Shows a work ant of this job at pos; once shown it is held here with its kind and
    // its first route step (a free walk at birthNode), then `then` runs. A request that
    // fails at once (no entity row, no logic class) still reports its load, so the build
    // is never held up.
    void ShowJobAnt(int serialId, const glm::vec3& pos, WorkAntType type, int birthNode,
                    std::function<void(AntWorkEntity*)> then, bool trackLoad);

private:
    EventSubscription m_OnAntAssign;
};

} // namespace Moru

#include "colony/ants/AntBaseSystem.inl"
