#pragma once
#include <functional>
#include <vector>

#include "colony/ants/AntBaseSystem.h"
#include "shell/IAnt.h"
#include "colony/IFood.h"
#include "engine/Routine.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

class SaveWorldData;

// While the player's switch is on, spreads the work ants over the jobs that have work
// every 3 seconds: an equal share each, the remainder to the first of meat, digging and
// plants that takes part. It holds no ants; the controllers hand theirs over afterwards.
class AutoAssignSystem : public AntBaseSystem<AutoAssignSystem, SavePlayerData> {
public:
    static constexpr float Interval = 3.f;

    int m_CanWorkAntNum = 0;
    int m_GroupNum = 0;
    int m_OneGroupNum = 0;
    int m_Remainder = 0;
    std::vector<IAnt*> mineIAnts;
    std::vector<IFragmentCarry*> mineIFragments;
    int maxNum = 0; // declared, not read
    int number = 0; // declared, not read
    int num01 = 0;
    int num02 = 0;
    int num03 = 0;

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override {}
    void DelayStart() override;
    void AutoAssign();
    void SetAutoAssign(bool b);

    // The plant job, once the plant controller exists: it takes part while it can
    // collect. Without one the plants take no part.
    void SetPlantJob(IAnt* ant, IFragmentCarry* carry) {
        m_PlantAnt = ant;
        m_PlantCarry = carry;
    }
    // The mines as job controllers (the delayed start finds those of the scene).
    void AddMine(IAnt* ant, IFragmentCarry* carry);

private:
    engine::Routine AutoRun();
    IAnt* m_PlantAnt = nullptr;
    IFragmentCarry* m_PlantCarry = nullptr;
};

} // namespace Moru
