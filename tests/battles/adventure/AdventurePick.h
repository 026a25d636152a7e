#pragma once
// What the offer form's pick does once a level is won, until that form exists: the pick's
// record kept, the next level, the card or the units, the next group, and the units held
// while they settle unless the pick is a buff card.
#include "battles/adventure/AdventureFightSystem.h"
#include "battles/cards/OccupyCardSystem.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/SaveOccupyData.h"

namespace adventuretest {

inline void PickOffer(Moru::AdventureFightSystem& run, const Moru::LevelCardReward& offer) {
    run.ClearDownState();
    run.saveData->cardLst.push_back(offer.CopyToSaveCardInfo());
    run.saveData->level += 1;
    if (Moru::OccupyCardSystem* cards = Moru::OccupyCardSystem::Existing()) cards->GetCard(offer);
    run.SelectCard(offer);
}

} // namespace adventuretest
