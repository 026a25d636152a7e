#pragma once
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Debug is the developer's trace: kept from the console unless it is verbose.
enum class LogType { Debug, Info, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;
    std::string stack;
};

// The engine console. Everything the game logs passes through here, so tests can
// capture it and the device bridge can switch the console off.
class Log {
public:
    // A debug line that would reach no one is dropped before it is copied.
    static void Debug(std::string_view message);
    static void Info(const std::string& message);
    static void Warn(const std::string& message);
    static void Error(const std::string& message);
    static void Exception(const std::string& message, const std::string& stack = {});
    static void Write(LogType type, const std::string& message, const std::string& stack = {});

    // Whether a line of this type would reach anyone (a hold, a handler, the echo): a
    // caller whose message costs something to build asks first.
    static bool Wants(LogType type);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Echo to stderr (the executable turns it on; tests keep it quiet).
    static void SetEcho(bool echo);
    // Whether the echo shows the debug traces too (the executable's --verbose).
    static void SetVerbose(bool verbose);

    using Handler = std::function<void(const LogEntry&)>;
    static int AddHandler(Handler handler);
    static void RemoveHandler(int id);
};

// Runs one callback of the frame. An exception it lets out is logged, naming what threw
// (the name is made only then), and goes no further: a failing callback neither ends the
// game nor keeps the callbacks after it from running.
template <class F, class Name> void RunGuarded(F&& callback, Name&& name) {
    try {
        std::forward<F>(callback)();
    } catch (const std::exception& e) {
        Log::Exception(std::string(name()) + " threw: " + e.what());
    } catch (...) {
        Log::Exception(std::string(name()) + " threw an exception of unknown type");
    }
}

// Collects every log line while alive; tests assert on it.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return m_Entries; }
    int Count(LogType type) const;
    bool Contains(const std::string& fragment) const;
    bool Contains(LogType type, const std::string& fragment) const;
    void Clear() { m_Entries.clear(); }

private:
    int m_Id;
    std::vector<LogEntry> m_Entries;
};

} // namespace engine
