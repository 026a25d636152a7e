#pragma once

namespace Moru {

// The behaviour-tree tasks of the fights and the scene behaviours, by the names the tree
// assets use.
void RegisterCombatTreeTasks();

} // namespace Moru
