/*
 * Writes log entries to a file on a thread of its own, so a caller of Log only queues a copy. The
 * queue m_WaitList is shared under m_LockObj; Run swaps it into m_WriteList and writes with the
 * lock released. Close raises the stop flag, waits for the thread to finish and closes the file.
 * EidtorAppender is separate and passes entries straight to the engine log.
 */
#include "save/log/FileAppender.h"

#include <filesystem>

#include "engine/App.h"
#include "engine/Log.h"

namespace Moru::Core::Debug {

FileAppender::FileAppender(std::string rootPath) {
    m_LogRootPath = rootPath.empty() ? engine::App::DataDir() + "/Log" : std::move(rootPath);
    m_FilePath = m_LogRootPath + "/game.log";
    std::error_code ec;
    std::filesystem::create_directories(m_LogRootPath, ec);
    if (ec) engine::Log::Error("Log folder '" + m_LogRootPath + "' cannot be created: " + ec.message());
    // Opened before the thread starts, so Run finds the stream already set; append mode keeps the
    // lines of earlier sessions.
    OpenFile("ab");
    m_Thread = std::thread([this] { Run(); });
}

FileAppender::~FileAppender() {
    Close();
}

bool FileAppender::OpenFile(const char* mode) {
    m_FileStream = std::fopen(m_FilePath.c_str(), mode);
    if (!m_FileStream)
        engine::Log::Error("Log file '" + m_FilePath + "' cannot be opened; log lines are dropped");
    return m_FileStream != nullptr;
}

void FileAppender::Log(const LogData& data) {
    {
        std::lock_guard<std::mutex> lock(m_LockObj);
        if (m_StopFlag) return;
        m_WaitList.push_back(data);
    }
    m_Wake.notify_one();
}

void FileAppender::Close() {
    {
        std::lock_guard<std::mutex> lock(m_LockObj);
        // Makes a second call harmless, such as the destructor's after an explicit Close.
        if (m_Closed) return;
        m_Closed = true;
        m_StopFlag = true;
    }
    m_Wake.notify_one();
    // The writer empties the waiting list before it ends; only then is the file closed,
    // so no entry handed in before Close is lost and nothing writes to a closed file.
    if (m_Thread.joinable()) m_Thread.join();
    if (m_FileStream) {
        std::fflush(m_FileStream);
        std::fclose(m_FileStream);
        m_FileStream = nullptr;
    }
}

void FileAppender::Run() {
    while (true) {
        {
            std::unique_lock<std::mutex> lock(m_LockObj);
            m_Wake.wait(lock, [this] { return !m_WaitList.empty() || m_StopFlag; });
            if (m_WaitList.empty()) return; // stopped, and nothing left to write
            // m_WriteList was cleared after the last round, so the swap leaves the waiting list
            // empty.
            m_WriteList.swap(m_WaitList);
        }
        for (const LogData& data : m_WriteList)
            WriteEntry(data);
        m_WriteList.clear();
    }
}

void FileAppender::WriteEntry(const LogData& data) {
    if (!m_FileStream) return;
    std::string line = data.ToString();
    line.push_back('\n');
    if (data.Track) {
        line += *data.Track;
        line.push_back('\n');
    }
    std::fwrite(line.data(), 1, line.size(), m_FileStream);
    std::fflush(m_FileStream);
    // The size is checked after writing, so the file can pass MaxFileSize by part of one entry
    // before it restarts.
    long size = std::ftell(m_FileStream);
    if (size >= MaxFileSize) {
        // No copy is kept: the log starts again, empty.
        std::fclose(m_FileStream);
        // If this fails the stream is null, and the test at the top drops later entries.
        OpenFile("wb");
    }
}

void EidtorAppender::Log(const LogData& data) {
    switch (data.LogType) {
    case LogType::Error:
        engine::Log::Error(data.LogInfo.value_or(""));
        break;
    case LogType::Warning:
        engine::Log::Warn(data.LogInfo.value_or(""));
        break;
    case LogType::Log:
        engine::Log::Info(data.LogInfo.value_or(""));
        break;
    case LogType::Exception:
        // An exception gives up to two error lines, the message if there is one and then the
        // trace.
        if (data.LogInfo && !data.LogInfo->empty()) engine::Log::Error(*data.LogInfo);
        engine::Log::Error(data.Track.value_or(""));
        break;
    case LogType::Assert:
        break;
    }
}

} // namespace Moru::Core::Debug
