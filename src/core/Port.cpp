/*
 * Warns of an empty port, naming its interface through FullTypeName.
 */
#include "core/Port.h"

#include "engine/Log.h"

namespace Moru::detail {

void LogPortMissing(const std::type_info& type) {
    engine::Log::Warn("port " + FullTypeName(type) + ": nothing installed, its defaults answer");
}

} // namespace Moru::detail
