#pragma once

namespace Moru {

// Registers the shell's scene components under the names scene and template documents
// use for them ("Moru." and the class name). Called at start-up and by test set-up.
void RegisterShellTypes();
// The entry object's services, the root managers, the form types and the procedures.
// Called after the subsystems' registrations (the start-popup queue keeps the order).
void RegisterShellEntryTypes();

} // namespace Moru
