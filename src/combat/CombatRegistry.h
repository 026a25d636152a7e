#pragma once

namespace Moru {

// The fight core's entity logics, components, behaviour-tree tasks and buff classes, by
// the names the tables, templates and trees use.
void RegisterCombatTypes();

} // namespace Moru
