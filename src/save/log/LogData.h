#pragma once
#include <optional>
#include <string>

namespace Moru::Core::Debug {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// One entry of the game's own log.
struct LogData {
    std::string LogTime; // local time of the call, "yyyy-MM-dd HH:mm:ss,fff"
    Debug::LogType LogType = Debug::LogType::Log;
    std::string LogTag;                 // "Log", "Error", "Assert", "Warning" or "Exception"
    std::optional<std::string> LogInfo; // none for an entry made from an exception object
    std::optional<std::string> Track;   // stack trace or exception text of exception entries

    // "[time] [tag] : info"
    std::string ToString() const;
};

// The tag written for each kind of entry.
const char* TagOf(LogType type);
// The wall clock's local time in the log's format.
std::string LogTimeNow();

// Where entries go.
class ILogAppender {
public:
    virtual ~ILogAppender() = default;
    virtual void Log(const LogData& data) = 0;
    virtual void Close() = 0;
};

} // namespace Moru::Core::Debug
