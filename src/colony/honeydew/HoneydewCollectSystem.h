#pragma once
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "colony/honeydew/HoneydewSystem.h"
#include "engine/Ref.h"
#include "save/records/SaveMeatCollectData.h"

namespace engine {
class Line;
}

namespace framework {
class EntityLogic;
}

namespace Moru {

// The honeydew job: drops chosen for collection wait in a queue; as soon as one waits the
// collector takes one ant from the busiest of the other jobs. The ant walks the ring of
// waypoints on the surface from drop to drop and goes back to the free pool when none
// is left. While no ant is held a line shows the way from the ant hole to the nearest
// waiting drop.
class HoneydewCollectSystem : public StandardAntSystem<HoneydewCollectSystem, SaveHoneydewData> {
public:
    static constexpr int RestNodeId = 99;
    static constexpr int LineEntityId = 70006;

    engine::Ref<engine::Line> lineRenderer;
    std::vector<engine::Ref<HoneydewEntity>> waitCollectList;

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override;

    // Queues the drop of that entity; a drop restored from the save (isInit) draws no
    // hint line.
    void StartCollect(int entityId, bool isInit);
    void CancelCollect(int entityId);
    const std::vector<engine::Ref<HoneydewEntity>>& GetWaitHoneydew() const { return waitCollectList; }
    bool IsNeedCollect() const { return !waitCollectList.empty(); }
    // Takes one ant for honeydew from the busiest job (or the free pool) while drops wait
    // and none is assigned.
    void SetAssignAntNum();
    using StandardAntSystem::SetAssignAntNum;
    void SetAssignAntNum(int num, int num2) override;
    void DisplayLineRenderer();
    // The collector's line while its entity is shown.
    engine::Line* ShownLine() const;
    // Credits a collected drop and takes it out of the queue.
    void CollectFinish(HoneydewEntity* entity);
    // The ant's last drop is done: it rests and goes back to the free pool, whose number
    // takes the collector's one.
    void HandBack(AntWorkEntity* ant);

    // The waiting drop nearest to a point, the first of equal distances; null with none.
    HoneydewEntity* NearestWaiting(const glm::vec3& from) const;
    // Shows a route line entity; `shown` gets its line once it is there, turned to lie
    // on the ground.
    static void ShowLine(std::function<void(engine::Line*)> shown);
    // A line's points: the start, then the route.
    static void DrawRoute(engine::Line* line, const glm::vec3& start, const std::vector<glm::vec3>& route);
    // Hides the entity that a line belongs to, if it is shown.
    static void HideLine(engine::Line* line);

    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;

private:
    HoneydewEntity* DropOf(int entityId) const;
    bool m_LineRequested = false;
};

} // namespace Moru
