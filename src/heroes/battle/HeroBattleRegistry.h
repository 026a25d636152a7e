#pragma once

namespace Moru {

// The 40 hero battle classes, by the names the entity table's class cell uses.
void RegisterHeroBattleTypes();

} // namespace Moru
