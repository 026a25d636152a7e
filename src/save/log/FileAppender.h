#pragma once
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "save/log/LogData.h"

namespace Moru::Core::Debug {

// Writes entries to "Log/game.log" in the data folder from a thread of its own, so
// callers never wait for the disk. The file starts again empty once it reaches 10 MiB.
class FileAppender : public ILogAppender {
public:
    static constexpr int32_t MaxFileSize = 10485760;

    // The folder defaults to the data folder's "Log".
    explicit FileAppender(std::string rootPath = {});
    ~FileAppender() override;
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    // Queues the entry and wakes the writer; returns at once. Entries handed in after
    // Close are dropped.
    void Log(const LogData& data) override;
    // Stops the writer after it has written everything queued, then closes the file.
    void Close() override;

    const std::string& logRootPath() const { return m_LogRootPath; }
    const std::string& FilePath() const { return m_FilePath; }

private:
    void Run();
    void WriteEntry(const LogData& data);
    bool OpenFile(const char* mode);

    std::string m_LogRootPath;
    std::string m_FilePath;
    std::FILE* m_FileStream = nullptr; // touched by the writer thread only once it runs
    std::vector<LogData> m_WaitList;
    std::vector<LogData> m_WriteList;
    std::mutex m_LockObj;
    std::condition_variable m_Wake;
    bool m_StopFlag = false;
    bool m_Closed = false;
    std::thread m_Thread;
};

// Forwards entries to the engine's log. Not the one the logger uses.
class EidtorAppender : public ILogAppender {
public:
    void Log(const LogData& data) override;
    void Close() override {}
};

} // namespace Moru::Core::Debug
