/*
 * Plays the bite's sound, then lets the bite hurt the units of the opposing camp that stand near
 * the attacker.
 */
#include "battles/adventure/CardSpatter.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"

namespace Moru {

void CardSpatter::Spatter(InsectBaseEntity& attacker) {
    const glm::vec3 at = attacker.transform()->position();
    MonsterMoves::PlaySound(10120, at);
    IFight* fight = attacker.m_OwnerCtr;
    // Without a fight there are no unit lists to search, so just the sound is played.
    if (!fight) return;
    auto list = attacker.GetCampType() == CampType::Player ? fight->GetEnemys() : fight->GetAnts();
    // Squared lengths save a root: range 3 gives 9, so a foe offset by (2, 0, 2), with 8, is hit.
    const float reachSqr = range * range;
    MonsterMoves::Pass(list, [&](InsectBaseEntity& u) {
        if (&u == &attacker || !u.IsHealth()) return;
        const glm::vec3 d = u.transform()->position() - at;
        if (glm::dot(d, d) > reachSqr || MonsterMoves::Immune(u)) return;
        // A percent of 50 becomes the factor 0.5, against each target's own defence.
        IdleNum damage = DamageStep(attacker.GetATK(), u.GetDEF(), false, BlowScale::Times(percent / 100.f));
        u.ApplyDamage(attacker.transform(), damage, 0.f, false, false, FlyHpType::soldierAttackHp);
        MonsterMoves::EffectAt(60011, 3.f, u.transform()->position());
    });
}

} // namespace Moru
