#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "events/EventSubscription.h"
#include "platform/TreeValues.h"
#include "save/records/SaveFightData.h"
#include "shell/entities/EntityOther.h"
#include "shell/ISystem.h"
#include "tables/TableEnums.h"

namespace Moru {

class EnterFightEventArgs;
class ExitFightSceneEventArgs;

// The crown over a monster of the nest that holds the current first-kill group.
class CrownEntity : public engine::ComponentT<CrownEntity, EntityOther> {
public:
    static constexpr int EntityId = 70001;
    static constexpr float TurnSpeed = 50.f; // degrees per second

    engine::Ref<engine::Transform> targetTF;
    void SetFollowTarget(engine::Transform* target) { targetTF = target; }
    void OnLateUpdate() override;
};

// The three monster nests of the home map: shows each living nest's group, cools an
// emptied nest once its corpses are taken and refills it, turns a killed group into
// corpses and a kill record, crowns the first-kill nest and answers taps on monsters.
class MonsterSystem : public BaseSystem<MonsterSystem, SaveMonsterData> {
public:
    static constexpr int NestPathNode = 99;
    static constexpr float TapDistanceSqr = 750.f;
    static constexpr int TapSound = 10013;

    engine::Ref<CrownEntity> crownEnt;
    // The monsters shown per nest position; the home-map fights take monsters out as they
    // fall and clear a list after a won boss fight.
    std::map<int, platform::TransformListPtr> nestDic;
    std::map<int, platform::TransformListPtr>& NestDic() { return nestDic; }
    // The monsters of a nest position; none without the system or an entry.
    static platform::TransformListPtr NestListOf(int posId) {
        MonsterSystem* monsters = Existing();
        if (!monsters) return nullptr;
        auto it = monsters->nestDic.find(posId);
        return it == monsters->nestDic.end() ? nullptr : it->second;
    }

    void BuildScene(std::function<void(int)> callback) override;
    void Init() override;
    void DelayStart() override {}
    void CreatNestMonster(const std::shared_ptr<SaveNestData>& nest);
    void CreatDeathEntity(const platform::TransformList& monsters, int nestPosId, bool isCrown,
                          bool isHunting);
    void DisplayCrown();
    void PauseBehavior(bool pause);
    glm::vec3 GetInsectPos(InsectType type) const;
    IdleNum GetCurHighestCE() const;
#if ANT_DEVELOPER_TOOLS
    // Developer tool: the three nests rebuilt from that row downwards.
    void SetTestMonster(int id);
#endif

    // One nest tick (the routine runs it every second).
    void NestTick();

    void OnUpdate() override;
    void OnDestroyed() override;

private:
    engine::Routine MonsterCDTime();
    void EnterFightEvent(const void* sender, EnterFightEventArgs& e);
    void ExitFightSceneEvent(const void* sender, ExitFightSceneEventArgs& e);
    void TapMonster();
    void FollowCrown(const platform::TransformListPtr& monsters);
    EventSubscription m_OnEnterFight;
    EventSubscription m_OnExitFightScene;
    bool m_Ticking = false;
};

} // namespace Moru
