#include "shell/BuildInfo.h"

namespace Moru {
std::string BuildInfo::Describe() {
    return std::string(GameName()) + " " + Version();
}
} // namespace Moru
