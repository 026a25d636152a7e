#pragma once

namespace Moru {

// Installs every port through which a lower room reaches a higher one (core/Port.h): the
// shell's, the fight's and the colony's. The implementations here only pass each call to
// the system of the room that answers it, found when the call comes.
void InstallGamePorts();

} // namespace Moru
