#pragma once

namespace Moru {

// The save's soul room calls the soldier system, the colony's points and the room test
// through service slots; the running soldier system fills them while it lives.
void InstallSoldierRecordServices();
void UninstallSoldierRecordServices();

} // namespace Moru
