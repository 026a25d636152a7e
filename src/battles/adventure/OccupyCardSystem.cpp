/*
 * Hands a picked card to the running occupy mode and drops it when none runs.
 */
#include "battles/adventure/OccupyCardSystem.h"

#include "battles/fight/IOccupyMode.h"
#include "save/records/FightRewardTypes.h"

namespace Moru {

void OccupyCardSystem::GetCard(const LevelCardReward& card) {
    if (IOccupyMode* mode = IOccupyMode::Running()) mode->GetCard(card);
}

} // namespace Moru
