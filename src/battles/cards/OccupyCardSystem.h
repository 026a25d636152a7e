#pragma once
#include <memory>
#include <typeinfo>
#include <vector>

#include "battles/cards/OccupyCard.h"
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "engine/Transform.h"

namespace Moru {

class InsectBaseEntity;
class SaveAdventureData;
struct LevelCardReward;

// The buff cards of the adventure run. It lives in the adventure scene, so every entry
// into the battle starts without cards; Init brings back the run's saved cards, and the
// run calls it at each fight start and won level. Active (the per-frame step and the
// search by class) from Init to CleanAllCard.
class OccupyCardSystem : public SingletonOfMono<OccupyCardSystem> {
public:
    // The run's cards in creation order; shared so a pass over a snapshot outlives a clean.
    std::vector<std::shared_ptr<OccupyCard>> cardLst;
    bool isInit = false;
    std::shared_ptr<SaveAdventureData> saveData;

    bool IsInit() const { return isInit; }

    // The run's saved buff cards come back; appends to what is held.
    void Init();
    // Makes, keeps and initialises one card; none (logged) for a missing row or a class
    // name outside the registry.
    OccupyCard* CreateCard(int skillId, int lv);
    // An offer picked: a buff card is made at level 1 and, of kind None, used at once.
    // A pick made in an occupy battle still reaches that battle.
    void GetCard(const LevelCardReward& levelCard);
    OccupyCard* GetCard(int skillId) const;
    // The first card whose class is exactly T; none while the system is idle.
    template <class T> T* GetCard() const {
        if (!isInit) return nullptr;
        for (const auto& card : cardLst)
            if (const auto* raw = card.get(); raw && typeid(*raw) == typeid(T))
                return static_cast<T*>(card.get());
        return nullptr;
    }
    void FightStart();
    // Also drops every pending card timer.
    void FightFinish();
    // A new hero gets every stat card's bonus, whatever group the card is for.
    void SetInsectInit(InsectBaseEntity& ent);
    void CleanAllCard();

    // The hit hook for a unit tf of side type hit by attacker for damageHP: the damage
    // left once the player's shield has taken its part. Player side: the shield, then the
    // thorns; the other side: the healing mark, then the life steal. No damage step calls
    // it, so these cards act only where it is called.
    IdleNum ApplyDamage(CampType type, engine::Transform* attacker, engine::Transform* tf,
                        const IdleNum& damageHP);

    void OnUpdate() override;
};

} // namespace Moru
