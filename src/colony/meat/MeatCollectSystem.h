#pragma once
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "colony/ants/AntBaseSystem.h"
#include "colony/IFood.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "save/records/SaveMeatCollectData.h"

namespace Moru {

class MonsterDeadEntity;

// The meat job: its ants bite the pieces off one corpse at a time, where it lies, and
// carry each bite to the hall. Corpses wait their turn in the order they were shown.
class MeatCollectSystem : public StandardAntSystem<MeatCollectSystem, SaveMeatCollectData>,
                          public IFragmentCarry {
public:
    static constexpr int MeatNodeId = 99;
    using CorpseShown = std::function<void(MonsterDeadEntity*)>;

    std::vector<engine::Ref<MonsterDeadEntity>> m_DeadLst;

    // ---- scene system ----
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override {}
    void CreateMeatWorkAnt(std::function<void(AntWorkEntity*)> callBack, int serialId);
    void CreateDeadEntityBySave(CorpseShown callBack, int serialId,
                                std::shared_ptr<SaveMonsterDeadData> deadData);
    // A corpse a fight just made: shown, listed, and the idle meat ants set to work.
    void CreateDeadEntityByFight(std::shared_ptr<SaveMonsterDeadData> deadData, CorpseShown callBack);

    // ---- the job ----
    void AssiginWork();
    void ToWork(AntWorkEntity* ant);
    // Finished corpses go; when none is being bitten, the first waiting one is.
    void SetNextCollectingMeat();
    // A corpse is registered (the meat job counts as a working group).
    bool CanAutoAssign() const { return !m_DeadLst.empty(); }
    bool IsExist(IFragment* fc);
    // The meat of one bite of the corpse that holds fc; zero (logged) when none does.
    IdleNum CalculateLoadCapacity(IFragment* fc);
    void RemoveDeadEntity(MonsterDeadEntity* ent);

    // ---- the piece source ----
    IFragment* GetCarryFragment(engine::Transform* antTF, int type) override;
    float GetCarryScale(IFragment* fc) override;
    void SetAreadyCollect(IFragment* fc) override;
    bool CanCollect() override;

    // ---- controller ----
    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;

private:
    MonsterDeadEntity* Holder(IFragment* fc);
    void ShowCorpse(int serialId, std::shared_ptr<SaveMonsterDeadData> deadData, CorpseShown shown,
                    bool trackLoad);
    // Ants inside ToWork: a bite state that finds no piece while the job still has one
    // would otherwise enter itself again without end.
    std::set<AntWorkEntity*> m_InToWork;
};

} // namespace Moru
