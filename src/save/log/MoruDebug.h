#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/log/LogData.h"

namespace Moru::Core::Debug {

// The game's own logger: every message becomes a LogData entry for the appender (the
// log file) and then for the listeners, which run on the caller's thread. Callers may
// be on any thread.
class MoruDebug : public Singleton<MoruDebug> {
public:
    static constexpr const char* TIME_FORMATER = "yyyy-MM-dd HH:mm:ss,fff";

    // Made on first use (Instance()), with a FileAppender in the data folder.

    static void Log(const std::string& message);
    static void Error(const std::string& message);
    static void Assert(const std::string& message);
    static void Warning(const std::string& message);
    static void Exception(const std::exception& exception);
    static void Exception(const std::string& info, const std::string& track);

    using Listener = std::function<void(const LogData&)>;
    // Returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

    // Closes the appender (everything queued is written first) and drops it; later
    // entries only reach the listeners.
    void Dispose() override;

    ILogAppender* Appender();

private:
    friend class Singleton<MoruDebug>;
    MoruDebug();
    void Write(LogType type, std::optional<std::string> info, std::optional<std::string> track);

    std::mutex m_Lock;
    std::unique_ptr<ILogAppender> m_LogAppender;
    std::vector<std::pair<int, Listener>> OnLogAcion;
    int m_NextListener = 1;
};

} // namespace Moru::Core::Debug
