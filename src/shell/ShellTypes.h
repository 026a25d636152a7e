#pragma once

namespace Moru {

// Registers the shell's scene components under the names scene and template documents
// use for them ("Moru." and the class name). Called at start-up and by test set-up.
void RegisterShellTypes();

} // namespace Moru
