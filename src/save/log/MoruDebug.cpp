/*
 * Turns each static logging call into one entry and passes it on. The calls go through the shared
 * instance into Write, which hands the entry to the appender under m_Lock and then runs the
 * listeners without it. Dispose takes the appender away under the same lock.
 */
#include "save/log/MoruDebug.h"

#include "save/log/FileAppender.h"

namespace Moru::Core::Debug {

MoruDebug::MoruDebug() : m_LogAppender(std::make_unique<FileAppender>()) {}

void MoruDebug::Log(const std::string& message) {
    Instance().Write(LogType::Log, message, std::nullopt);
}
void MoruDebug::Error(const std::string& message) {
    Instance().Write(LogType::Error, message, std::nullopt);
}
void MoruDebug::Assert(const std::string& message) {
    Instance().Write(LogType::Assert, message, std::nullopt);
}
void MoruDebug::Warning(const std::string& message) {
    Instance().Write(LogType::Warning, message, std::nullopt);
}
void MoruDebug::Exception(const std::exception& exception) {
    // The exception's text goes into Track and LogInfo stays empty, so a listener has to read
    // Track here.
    Instance().Write(LogType::Exception, std::nullopt, exception.what());
}
void MoruDebug::Exception(const std::string& info, const std::string& track) {
    Instance().Write(LogType::Exception, info, track);
}

void MoruDebug::Write(LogType type, std::optional<std::string> info, std::optional<std::string> track) {
    LogData data;
    data.LogTime = LogTimeNow();
    data.LogType = type;
    data.LogTag = TagOf(type);
    data.LogInfo = std::move(info);
    data.Track = std::move(track);
    // The listeners are copied under the lock and run after it, because m_Lock is not recursive
    // and a listener may log, add or remove listeners. One that was just removed may still get an
    // entry already under way.
    std::vector<Listener> listeners;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        if (m_LogAppender) m_LogAppender->Log(data);
        listeners.reserve(OnLogAcion.size());
        for (auto& [id, l] : OnLogAcion)
            listeners.push_back(l);
    }
    for (auto& l : listeners)
        l(data);
}

int MoruDebug::AddListener(Listener listener) {
    std::lock_guard<std::mutex> lock(m_Lock);
    int id = m_NextListener++;
    OnLogAcion.emplace_back(id, std::move(listener));
    return id;
}

void MoruDebug::RemoveListener(int id) {
    std::lock_guard<std::mutex> lock(m_Lock);
    std::erase_if(OnLogAcion, [id](const auto& e) { return e.first == id; });
}

void MoruDebug::Dispose() {
    std::unique_ptr<ILogAppender> appender;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        appender = std::move(m_LogAppender);
    }
    // Closed outside the lock, so other threads can log while the queue is written out. A second
    // Dispose finds null and does nothing.
    if (appender) appender->Close();
}

ILogAppender* MoruDebug::Appender() {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_LogAppender.get();
}

} // namespace Moru::Core::Debug
