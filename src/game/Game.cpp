/*
 * Runs type registration before port installation and keeps no state.
 */
#include "game/Game.h"

#include "game/GamePorts.h"
#include "game/GameTypes.h"

namespace Moru {

void ComposeGame() {
    RegisterGameTypes();
    InstallGamePorts();
}

} // namespace Moru
