/*
 * Takes disk writes off the calling thread. Submit queues a job, and a single worker, started by
 * the first Submit, takes jobs from the front and writes them with the lock released. The result
 * goes out through promises, while failures and the emptied image wait to be collected. m_Mutex
 * guards all of this shared state; m_Wake rouses the worker and m_Idle those waiting for it to
 * finish.
 */
#include "engine/BackgroundWriter.h"

#include <algorithm>
#include <utility>

namespace engine {

BackgroundWriter::~BackgroundWriter() {
    {
        std::unique_lock lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Running; });
        m_Stopping = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable()) m_Thread.join();
}

std::shared_future<bool> BackgroundWriter::Submit(std::string path, FileImage image, IFileWriter& writer,
                                                  bool keepPrevious) {
    Job job{std::move(path), std::move(image), &writer, keepPrevious, {}};
    job.answers.emplace_back();
    std::shared_future<bool> answer = job.answers.front().get_future().share();
    {
        std::lock_guard lock(m_Mutex);
        // The newer text replaces an older one for the same file that has not started;
        // it goes to the end, so the writes that remain keep the order they were asked in.
        auto older =
            std::find_if(m_Jobs.begin(), m_Jobs.end(), [&](const Job& j) { return j.path == job.path; });
        if (older != m_Jobs.end()) {
            for (auto& a : older->answers)
                job.answers.push_back(std::move(a));
            // The previous file is kept only if both requests asked for it: true replacing a
            // waiting false gives false.
            job.keepPrevious = job.keepPrevious && older->keepPrevious;
            m_Jobs.erase(older);
        }
        m_Jobs.push_back(std::move(job));
        // Started under the lock, so two first calls cannot both start a thread.
        if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    }
    m_Wake.notify_one();
    return answer;
}

void BackgroundWriter::WaitIdle() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Running; });
}

std::vector<BackgroundWriter::Failure> BackgroundWriter::TakeFailures() {
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Failures, {});
}

FileImage BackgroundWriter::TakeSpareImage() {
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Spare, {});
}

void BackgroundWriter::Run() {
    std::unique_lock lock(m_Mutex);
    for (;;) {
        m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
        // The wait ends with an empty queue only when stopping, so queued jobs are written first.
        if (m_Jobs.empty()) return; // stopping
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Set before unlocking; otherwise WaitIdle would take the empty queue for idle during the
        // last write.
        m_Running = true;
        lock.unlock();
        std::string error;
        const bool ok = file::WriteAtomically(job.path, job.image, *job.writer, error, job.keepPrevious);
        // The shared texts are let go before anyone hears the write is done.
        job.image.Clear();
        lock.lock();
        // Stored before the answers are set, so whoever hears false finds the reason in
        // TakeFailures.
        if (!ok) m_Failures.push_back({job.path, error});
        m_Spare = std::move(job.image);
        m_Running = false;
        for (auto& a : job.answers)
            a.set_value(ok);
        if (m_Jobs.empty()) m_Idle.notify_all();
    }
}

} // namespace engine
