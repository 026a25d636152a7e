// The seam between a won level and the next one.
//
// FinishFight hands every won level to PopPassLevelAward, started in the background and
// bound to the run (it stops when the run goes; ClearScene cancels it through
// passLevelAwardCancellationTokenSource). What the step holds today is the part the
// cards need: the cards that act at the end of a won level. The rest of the step belongs
// here too and is not built yet: the level's reward boxes, the items kept for payment
// when the scene has unloaded, the three offers of the offer form (form 411) and, for
// level 20, the end of the run (`level` 21, `canRewards`, the leave event 3 s later).
//
// The offer form's pick comes back to the run in this order (SelectCard):
//   1. the pick's save record appended to saveData->cardLst;
//   2. saveData->level raised by 1;
//   3. OccupyCardSystem::GetCard(pick): a buff card is made (and used when its kind is None);
//   4. CreateCardInsect(pick): the units of a hero, insect or soldiers pick;
//   5. FightContinue(): the next group, and the battle once it is shown;
//   6. PauseAntList(2) unless the pick is a buff card: the new units settle first.
// The offer form calls ClearDownState just before the pick is carried out.
#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"

namespace Moru {

platform::Task<void> AdventureFightSystem::PopPassLevelAward() {
    passLevelAwardCancellationTokenSource = std::make_shared<platform::CancelSource>();
    if (OccupyCardSystem* cards = OccupyCardSystem::Instance()) cards->FightFinish();
    co_return;
}

} // namespace Moru
