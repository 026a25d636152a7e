#pragma once
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/AtomicFile.h"

namespace engine {

// One thread that writes whole files atomically (file::WriteAtomically with its disk
// syncs), so the frame that asks for a write does not wait for the disk. Writes run in
// the order they were asked for; a newer text for a file supersedes one for the same
// file that has not started, and whoever waits for the older one is answered by the
// newer. Failures are kept for the main thread to log, since log handlers belong to it.
class BackgroundWriter {
public:
    struct Failure {
        std::string path;
        std::string error;
    };

    BackgroundWriter() = default;
    // Finishes every write asked for, then stops the thread.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // The writer object is used on the thread until the write is done; it must stay
    // alive and untouched until then (WaitIdle). The answer is true once the bytes (or
    // newer ones) are on disk, false when that write failed.
    std::shared_future<bool> Submit(std::string path, FileImage image, IFileWriter& writer,
                                    bool keepPrevious = false);
    std::shared_future<bool> Submit(std::string path, std::string bytes, IFileWriter& writer,
                                    bool keepPrevious = false) {
        return Submit(std::move(path), FileImage(std::move(bytes)), writer, keepPrevious);
    }
    // Blocks until nothing is waiting or being written.
    void WaitIdle();
    // Writes that failed since the last call, oldest first.
    std::vector<Failure> TakeFailures();
    // The image last written, emptied (its shared texts let go, its own room kept), for
    // the next one to be made in without a fresh allocation (empty when there is none).
    FileImage TakeSpareImage();

private:
    struct Job {
        std::string path;
        FileImage image;
        IFileWriter* writer = nullptr;
        bool keepPrevious = false;
        // Its own answer first, then those of the texts it superseded.
        std::vector<std::promise<bool>> answers;
    };
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<Job> m_Jobs;
    std::vector<Failure> m_Failures;
    FileImage m_Spare;
    std::thread m_Thread;
    bool m_Running = false;
    bool m_Stopping = false;
};

} // namespace engine
