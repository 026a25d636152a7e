/*
 * Turns a transform reference into its fighter, or null when the transform, the entity or its data
 * is absent, and answers yes-or-no questions about a fighter's kind.
 */
#include "combat/FighterKinds.h"

#include "combat/InsectBaseEntity.h"
#include "heroes/SpecialAntBaseEntity.h"

namespace Moru {

InsectBaseEntity* FighterOf(const engine::Ref<engine::Transform>& entry) {
    engine::Transform* t = entry.Get();
    InsectBaseEntity* f = t ? InsectBaseEntity::Of(t) : nullptr;
    return f && f->insectBaseData() ? f : nullptr;
}

bool IsMeleeFighter(const InsectBaseEntity* fighter) {
    return dynamic_cast<const SpecialAntShortEntity*>(fighter) != nullptr;
}

bool IsFlyingMonster(const InsectBaseEntity* fighter) {
    (void)fighter;
    return false;
}

} // namespace Moru
