#include "shell/ShellLinks.h"

#include "save/records/RecordServices.h"

namespace Moru {

void ShellLinks::Record(const std::string& eventName) {
    if (auto* record = RecordService<IGameRecord>::Get()) record->NormalRecord(eventName);
}

} // namespace Moru
