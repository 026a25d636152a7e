#pragma once

namespace Moru {

// Installs the ports through which a lower room reaches a higher one (core/Port.h): the
// shell's, the fight's and the colony's. The implementations here only pass each call to
// the system of the room that answers it, found when the call comes. A port whose owner
// installs itself when it starts (the nest map, the soldier system) is not here, nor one
// that no room answers yet (the main tasks, the phone store, analytics) or that waits for
// a decision (the main screen's slide, IUIMainHelper).
void InstallGamePorts();

} // namespace Moru
