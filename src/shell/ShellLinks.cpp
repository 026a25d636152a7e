/*
 * Passes a named event to the game record service behind the port.
 */
#include "shell/ShellLinks.h"

#include "save/records/RecordServices.h"

namespace Moru {

void ShellLinks::Record(const std::string& eventName) {
    Port<IGameRecord>::Get().NormalRecord(eventName);
}

} // namespace Moru
