/*
 * Sends log lines to the registered handlers and, with echo on, to stderr. The level functions end
 * in Log::Write, which puts the line into the thread's innermost LogHold if there is one and
 * otherwise delivers it at once. Settings and handlers are shared by all threads behind one mutex,
 * while holds belong to a thread. LogCapture is a handler that collects entries for counting and
 * searching.
 */
#include "engine/Log.h"
#include "engine/LogHold.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace engine {
namespace {
struct LogState {
    std::mutex mutex;
    bool enabled = true;
    bool echo = false;
    bool verbose = false;
    int nextId = 1;
    std::vector<std::pair<int, Log::Handler>> handlers;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* TypeName(LogType t) {
    switch (t) {
    case LogType::Debug:
        return "debug";
    case LogType::Info:
        return "info";
    case LogType::Warning:
        return "warn";
    case LogType::Error:
        return "error";
    case LogType::Exception:
        return "exception";
    }
    return "?";
}
// The lines of this thread's innermost hold, or null.
thread_local std::vector<LogEntry>* t_Held = nullptr;
} // namespace

void Log::Debug(std::string_view m) {
    // Asking first spares the copy into a string when nobody would get the line.
    if (Wants(LogType::Debug)) Write(LogType::Debug, std::string(m));
}
void Log::Info(const std::string& m) {
    Write(LogType::Info, m);
}
void Log::Warn(const std::string& m) {
    Write(LogType::Warning, m);
}
void Log::Error(const std::string& m) {
    Write(LogType::Error, m);
}
void Log::Exception(const std::string& m, const std::string& stack) {
    Write(LogType::Exception, m, stack);
}

void Log::Write(LogType type, const std::string& message, const std::string& stack) {
    // A held line skips the enabled test and the handlers; both apply when the hold writes it out.
    if (t_Held) {
        t_Held->push_back({type, message, stack});
        return;
    }
    // The handlers are copied and then called without the lock. The mutex is not recursive, so a
    // handler that logs or adds another would otherwise block on it.
    std::vector<std::pair<int, Handler>> handlers;
    bool echo;
    {
        std::lock_guard lock(State().mutex);
        if (!State().enabled) return;
        handlers = State().handlers;
        echo = State().echo && (type != LogType::Debug || State().verbose);
    }
    LogEntry entry{type, message, stack};
    if (echo) std::fprintf(stderr, "[%s] %s\n", TypeName(type), message.c_str());
    for (auto& [id, h] : handlers)
        h(entry);
}

bool Log::Wants(LogType type) {
    // The hold keeps the line whatever the settings are now, as they are read when it is released.
    if (t_Held) return true;
    std::lock_guard lock(State().mutex);
    return State().enabled &&
           (!State().handlers.empty() || (State().echo && (type != LogType::Debug || State().verbose)));
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().enabled = enabled;
}
bool Log::Enabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}
void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}
void Log::SetVerbose(bool verbose) {
    std::lock_guard lock(State().mutex);
    State().verbose = verbose;
}
int Log::AddHandler(Handler handler) {
    std::lock_guard lock(State().mutex);
    int id = State().nextId++;
    State().handlers.emplace_back(id, std::move(handler));
    return id;
}
void Log::RemoveHandler(int id) {
    std::lock_guard lock(State().mutex);
    auto& hs = State().handlers;
    std::erase_if(hs, [id](auto& p) { return p.first == id; });
}

// Holds nest through m_Outer, so they must end in reverse order on the thread that made them.
LogHold::LogHold() : m_Outer(t_Held) {
    t_Held = &m_Entries;
}
LogHold::~LogHold() {
    // The outer hold must be back in place before writing; otherwise Log::Write would append to
    // m_Entries while it is being looped over.
    t_Held = m_Outer;
    Write(m_Entries); // lines never taken are not lost
}
std::vector<LogEntry> LogHold::Take() {
    // Leaves the hold empty, so the destructor does not write the taken lines again.
    return std::exchange(m_Entries, {});
}
void LogHold::Write(const std::vector<LogEntry>& entries) {
    for (const LogEntry& e : entries)
        Log::Write(e.type, e.message, e.stack);
}

LogCapture::LogCapture() {
    // The handler keeps `this`, so the capture must stay at its address until the destructor
    // removes the handler.
    m_Id = Log::AddHandler([this](const LogEntry& e) { m_Entries.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::RemoveHandler(m_Id);
}
int LogCapture::Count(LogType type) const {
    int n = 0;
    for (auto& e : m_Entries)
        n += e.type == type;
    return n;
}
bool LogCapture::Contains(const std::string& fragment) const {
    for (auto& e : m_Entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogType type, const std::string& fragment) const {
    for (auto& e : m_Entries)
        if (e.type == type && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace engine
