#pragma once
#include <mutex>
#include <string>
#include <vector>

namespace Moru::Core::Debug {

// Where exception reports go once the side channel is logged in.
class IExceptionReportSender {
public:
    virtual ~IExceptionReportSender() = default;
    // True while reports can be sent at once (the side channel is active and logged in).
    virtual bool CanSend() const = 0;
    // Sends one report; the stack trace has no line breaks.
    virtual void Send(const std::string& time, const std::string& message, const std::string& stackTrace) = 0;
};

// Catches the engine's exception messages: sends each new one at once when it can,
// else keeps it as a line of "Log/exception.log" until CheckUploadExceptLog sends them.
class UploadExceptLog {
public:
    static constexpr const char* TIME_FORMATER = "yyyy-MM-dd HH:mm:ss,fff";

    // The folder defaults to the data folder's "Log". The sender may be null (keep all).
    explicit UploadExceptLog(IExceptionReportSender* sender = nullptr, std::string rootPath = {});
    ~UploadExceptLog();
    UploadExceptLog(const UploadExceptLog&) = delete;
    UploadExceptLog& operator=(const UploadExceptLog&) = delete;

    void SetSender(IExceptionReportSender* sender);
    // Stops listening to the engine's log.
    void Dispose();

    // One engine log message; only exceptions are taken.
    void OnLogMessage(const std::string& message, const std::string& stackTrace, bool isException);
    // Sends every kept report, then removes the file. Call once logged in.
    void CheckUploadExceptLog();

    const std::string& FilePath() const { return m_FilePath; }

    // The stored line of one report: "time|message|stack trace". Fields are escaped
    // ("\|" and "\\") so that a message holding "|" still reads back as one report.
    static std::string FormatLine(const std::string& time, const std::string& message,
                                  const std::string& stack);
    // Splits a stored line into its three fields; lines kept by older versions without
    // escapes are read as time, message (which may hold "|") and the last field.
    static bool ParseLine(const std::string& line, std::string& time, std::string& message,
                          std::string& stack);
    static std::string Flatten(const std::string& stackTrace);

private:
    std::string logRootPath;
    std::string m_FilePath;
    std::string m_LastExceptionInfo;
    IExceptionReportSender* m_Sender = nullptr;
    std::mutex m_Lock;
    int m_Handler = 0;
};

} // namespace Moru::Core::Debug
