/*
 * Resolves a unit-list entry to its fighter, and sorts fighters into melee and flying by class,
 * with a virtual call for heroes and a flag for monsters.
 */
#include "combat/fighters/FighterKinds.h"

#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"

namespace Moru {

InsectBaseEntity* FighterOf(const engine::Ref<engine::Transform>& entry) {
    engine::Transform* t = entry.Get();
    InsectBaseEntity* f = t ? InsectBaseEntity::Of(t) : nullptr;
    return f && f->insectBaseData() ? f : nullptr;
}

// A null fighter gives false: dynamic_cast passes null through, so only the virtual call needs its
// own check.
bool IsMeleeFighter(const InsectBaseEntity* fighter) {
    return dynamic_cast<const MonsterBaseEntity*>(fighter) || (fighter && fighter->IsMeleeHero()) ||
           dynamic_cast<const AntShortSoldierEntity*>(fighter);
}

bool IsFlyingMonster(const InsectBaseEntity* fighter) {
    auto* monster = dynamic_cast<const MonsterBaseEntity*>(fighter);
    return monster && monster->IsFly;
}

} // namespace Moru
