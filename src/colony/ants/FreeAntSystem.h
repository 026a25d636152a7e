#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "save/records/SaveAntWorkData.h"

namespace Moru {

// The free pool: hatched work ants that have no job yet. They only rest in the hall,
// and go to the first controller that wants an ant when the numbers change.
class FreeAntSystem : public StandardAntSystem<FreeAntSystem, SaveFreeAntData> {
public:
    static constexpr int BirthNodeId = 99;
    static constexpr int HallNodeId = 3;

    void BuildScene(std::function<void(int)> callback) override;
    void Init() override;
    void DelayStart() override {}

    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;

    // A free ant at scene build, idle where it appears in the dig ants' birth area.
    void CreateFreeWorkAnt(std::function<void(AntWorkEntity*)> callback, int serialId, int hatchNode);
    // A hatched work egg becomes a free ant: it joins the pool and walks to the hall.
    void HatchFreeAnt(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position, int hatchNode);
#if ANT_DEVELOPER_TOOLS
    // The developer panel's ant: as a hatched one at the hall node, counted at once, idle.
    void TestFreeAnt(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position);
#endif

private:
    // A hatched ant joins the pool once shown; the developer's stays where it is and is
    // counted at once.
    void ShowHatched(std::function<void(AntWorkEntity*)> callback, const glm::vec3& position, int hatchNode,
                     bool developer);
};

} // namespace Moru
