#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "battles/adventure/OccupyCard.h"
#include "core/Singleton.h"

namespace Moru {

class InsectBaseEntity;
struct LevelCardReward;

// The buff cards of the adventure run, as far as the occupy war and the units need them:
// a unit that has just been shown gets the live stat cards, and a unit asks for a card
// it acts on. The run's cards come with the adventure; until the system has started no
// card is held.
class OccupyCardSystem : public Singleton<OccupyCardSystem> {
public:
    bool isStart = false;
    // The cards held in the current run, in the order they were taken.
    std::vector<std::shared_ptr<OccupyCard>> cards;

    void SetInsectInit(InsectBaseEntity& unit) { (void)unit; }
    // A battle of the run starts.
    void Init() { isStart = true; }
    // The cards that act when a battle starts or ends (no card kind acts yet).
    void FightStart() {}
    void FightFinish() {}
    void CleanAllCard() {
        cards.clear();
        isStart = false;
    }
    // The card choice form's pick: while an occupy mode runs, its units join that battle.
    void GetCard(const LevelCardReward& card);

    // The first held card whose class is exactly T; none before the start.
    template <class T> T* GetCard() const {
        if (!isStart) return nullptr;
        for (const auto& c : cards)
            if (c && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
        return nullptr;
    }
};

} // namespace Moru
