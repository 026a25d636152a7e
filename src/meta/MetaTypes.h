#pragma once

namespace Moru {

// The tasks and the badges: the task kinds, their forms and the badge system, by name.
void RegisterMetaTypes();
// The ports the tasks and the badges answer.
void InstallMetaPorts();

} // namespace Moru
