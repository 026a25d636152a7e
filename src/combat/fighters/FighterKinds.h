#pragma once
#include "engine/Ref.h"
#include "engine/Transform.h"

namespace Moru {

class InsectBaseEntity;

// The fighter whose unit stands on an entry of a unit list, or null for an entry that is
// gone or carries no fighter with a stats record (the tasks skip such entries).
InsectBaseEntity* FighterOf(const engine::Ref<engine::Transform>& entry);
// Nest monsters, melee heroes and melee soldier ants count as melee, by class.
bool IsMeleeFighter(const InsectBaseEntity* fighter);
// A nest monster that hops through the air to its enemy.
bool IsFlyingMonster(const InsectBaseEntity* fighter);

} // namespace Moru
