#pragma once

namespace Moru {

// The meta layer's types by name: the task kinds, their forms and the badge system, then
// each room's own registration (rewards, ...).
void RegisterMetaTypes();
// The ports the tasks and the badges answer.
void InstallMetaPorts();

} // namespace Moru
