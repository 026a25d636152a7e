#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "battles/cards/OccupyCard.h"
#include "core/IdleNum.h"
#include "engine/Transform.h"

namespace Moru {

class InsectBaseEntity;

// The splash card: a hit of a player-side waterbug also hurts the foes around it, the
// struck one included. It reads nothing of its row: 40 % of the soldier damage within 2.
class CardSpatter : public OccupyCard {
public:
    static constexpr int SoundId = 10120;
    static constexpr int EffectId = 60011;

    float percent = 40.f;
    float range = 2.f;

    void Spatter(InsectBaseEntity& attacker);
};

// Life steal: the hitter of an enemy heals by its share of the damage.
class CardSuckBlood : public OccupyCard {
public:
    float percent = 0.f;
    void Init() override;
    void UseCard() override;
    void SuckBlood(engine::Transform* tf, const IdleNum& damage);
};

// Thorns: who hits the player's unit loses its share of the damage.
class CardThorns : public OccupyCard {
public:
    float percent = 0.f;
    void Init() override;
    void UseCard() override;
    void Thorns(engine::Transform* beAttacker, engine::Transform* tf, const IdleNum& damage);
};

// Grievous wounds: a hit enemy is marked for `time` seconds; no healing asks the mark.
class CardReplyReduced : public OccupyCard {
public:
    float percent = 0.f;
    float time = 3.f;
    // The marked units by serial id.
    std::vector<int> lst;
    void Init() override;
    void UseCard() override;
    void ReplyReduced(engine::Transform* target);
    bool IsReduced(engine::Transform* target) const;
    float Percent() const { return percent; }
};

// Reads an attack count and share that nothing uses.
class CardAultipleAttack : public OccupyCard {
public:
    int attackCount = 0;
    float attackPercent = 0.f;
    void Init() override;
    void UseCard() override;
    void AultipAttack(engine::Transform* attacker, const glm::vec3& offset) {
        (void)attacker;
        (void)offset;
    }
};

// Each use calls a random nest insect (or hero) to the player's side as a won unit, at a
// level from the player's best heroes: 5 up for a Legend card, 5 down for a Rare one.
class SummonCard : public OccupyCard {
public:
    void UseCard() override;
    // The summoned unit's level for the card's quality; never below 1.
    int SummonLevel() const;

protected:
    virtual void Summon(int lv) = 0;
};
class CardCallMonster : public SummonCard {
protected:
    void Summon(int lv) override;
};
class CardCallSpecialAnt : public SummonCard {
protected:
    void Summon(int lv) override;
};

} // namespace Moru
