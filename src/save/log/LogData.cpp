/*
 * Builds the text of a log entry: a tag for its kind, a time stamp, and the line that joins both
 * with the message.
 */
#include "save/log/LogData.h"

#include <cstdio>

#include "engine/WallClock.h"

namespace Moru::Core::Debug {

std::string LogData::ToString() const {
    std::string out;
    // The fixed characters come to 8, so 10 spares the appends below a second allocation.
    out.reserve(LogTime.size() + LogTag.size() + (LogInfo ? LogInfo->size() : 0) + 10);
    out += "[";
    out += LogTime;
    out += "] [";
    out += LogTag;
    out += "] : ";
    if (LogInfo) out += *LogInfo;
    return out;
}

const char* TagOf(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    // Reached only by a number outside the enum, which is tagged as a plain log.
    return "Log";
}

std::string LogTimeNow() {
    engine::DateParts d = engine::WallClock::LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d,%03d", d.year, d.month, d.day, d.hour,
                  d.minute, d.second, d.millisecond);
    return buf;
}

} // namespace Moru::Core::Debug
