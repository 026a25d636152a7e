#pragma once

namespace Moru {

// The composition root: registers every type of the game (RegisterGameTypes) and
// installs every port (InstallGamePorts). Called by the executable and by test set-up,
// after the engine's and the platform's registrations; a test calls it again after a
// reset of the singletons, which drops the ports.
void ComposeGame();

} // namespace Moru
