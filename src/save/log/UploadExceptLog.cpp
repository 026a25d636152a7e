/*
 * Keeps the engine's exception messages from getting lost while no report can be sent. The handler
 * added by the constructor feeds OnLogMessage, which either sends a report or appends it to the
 * file as one escaped line. CheckUploadExceptLog later reads those lines back through ParseLine
 * and sends them. The mutex guards the sender, the last message and the file, and is released
 * before a Send.
 */
#include "save/log/UploadExceptLog.h"

#include <cctype>
#include <filesystem>
#include <fstream>

#include "engine/App.h"
#include "engine/Log.h"
#include "save/log/LogData.h"

namespace Moru::Core::Debug {
namespace {
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
std::string Escape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // A field a|b\c is stored as a\|b\\c, so a bare bar can only be a separator.
        if (c == '|' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out;
}
} // namespace

UploadExceptLog::UploadExceptLog(IExceptionReportSender* sender, std::string rootPath) : m_Sender(sender) {
    logRootPath = rootPath.empty() ? engine::App::DataDir() + "/Log" : std::move(rootPath);
    m_FilePath = logRootPath + "/exception.log";
    std::error_code ec;
    // The error code overload keeps a folder that can't be made from throwing out of the
    // constructor.
    std::filesystem::create_directories(logRootPath, ec);
    // Added last, since the handler may be called as soon as it is known and needs the file path.
    // It captures this, so it must be removed before the object goes, which the destructor does
    // through Dispose.
    m_Handler = engine::Log::AddHandler([this](const engine::LogEntry& e) {
        OnLogMessage(e.message, e.stack, e.type == engine::LogType::Exception);
    });
}

UploadExceptLog::~UploadExceptLog() {
    Dispose();
}

void UploadExceptLog::Dispose() {
    // Zero stands for no handler, so a second Dispose does nothing.
    if (m_Handler) engine::Log::RemoveHandler(m_Handler);
    m_Handler = 0;
}

void UploadExceptLog::SetSender(IExceptionReportSender* sender) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Sender = sender;
}

std::string UploadExceptLog::Flatten(const std::string& stackTrace) {
    std::string out = stackTrace;
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

std::string UploadExceptLog::FormatLine(const std::string& time, const std::string& message,
                                        const std::string& stack) {
    // Line breaks must go, because the file is read back line by line and one report has to stay
    // on one line.
    return Escape(time) + "|" + Escape(Flatten(message)) + "|" + Escape(Flatten(stack));
}

bool UploadExceptLog::ParseLine(const std::string& line, std::string& time, std::string& message,
                                std::string& stack) {
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // A backslash is an escape only before a bar or another backslash; elsewhere it is kept as
        // text.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '|' || line[i + 1] == '\\')) {
            parts.back().push_back(line[++i]);
        } else if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    if (parts.size() < 3) return false;
    time = parts.front();
    stack = parts.back();
    message = parts[1];
    // With t|a|b|s there are four parts: the time is t, the stack is s, and the middle ones are
    // joined again as a|b.
    for (size_t i = 2; i + 1 < parts.size(); ++i)
        message += "|" + parts[i];
    return true;
}

void UploadExceptLog::OnLogMessage(const std::string& message, const std::string& stackTrace,
                                   bool isException) {
    if (!isException) return;
    IExceptionReportSender* sender = nullptr;
    std::string time;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        // Only the message just before counts as a repeat, whatever its case: A, a, B, A gives
        // three reports. An empty message is never taken as a repeat.
        if (!m_LastExceptionInfo.empty() && EqualsIgnoreCase(m_LastExceptionInfo, message)) return;
        m_LastExceptionInfo = message;
        time = LogTimeNow();
        if (!m_Sender || !m_Sender->CanSend()) {
            std::ofstream out(m_FilePath, std::ios::app | std::ios::binary);
            if (out) out << FormatLine(time, message, stackTrace) << '\n';
            return;
        }
        sender = m_Sender;
    }
    // Sent without the lock, since an exception logged during Send on this thread would come back
    // into OnLogMessage and lock again.
    sender->Send(time, message, Flatten(stackTrace));
}

void UploadExceptLog::CheckUploadExceptLog() {
    std::vector<std::string> lines;
    IExceptionReportSender* sender = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        std::error_code ec;
        if (!m_Sender || !std::filesystem::exists(m_FilePath, ec)) return;
        sender = m_Sender;
        // Reading and removing happen under one lock, so a report that OnLogMessage appends from
        // another thread can't fall between them and be deleted unread.
        std::ifstream in(m_FilePath, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) lines.push_back(line);
        }
        // Closed first, because Windows can refuse to remove a file that is still open.
        in.close();
        std::filesystem::remove(m_FilePath, ec);
    }
    int dropped = 0;
    for (const std::string& line : lines) {
        std::string time, message, stack;
        if (ParseLine(line, time, message, stack))
            sender->Send(time, message, stack);
        else
            ++dropped;
    }
    if (dropped)
        engine::Log::Warn("exception.log: " + std::to_string(dropped) + " line(s) hold no report; dropped");
}

} // namespace Moru::Core::Debug
