/*
 * Runs HTTP jobs one at a time on a background thread and hands the results back as messages.
 * Submit queues a job and starts the thread when needed; Run takes the front job, and Execute
 * carries it out and posts messages that the caller collects with Take. m_Mutex guards the queue,
 * the messages, the flags and m_Active, but is not held during the transfer or the file write.
 */
#include "framework/HttpWorker.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "framework/AtomicFile.h"
#include "framework/WebModule.h"

namespace framework {

HttpWorker::~HttpWorker() {
    Stop();
}

bool HttpWorker::SplitAddress(const std::string& address, std::string& origin, std::string& path) {
    auto scheme = address.find("://");
    if (scheme == std::string::npos) return false;
    std::string s = address.substr(0, scheme);
    if (s != "http" && s != "https") return false;
    // With "http", scheme is 4, so the search for the path starts at index 7, past the separator's
    // own slashes.
    auto slash = address.find('/', scheme + 3);
    origin = address.substr(0, slash);
    path = slash == std::string::npos ? "/" : address.substr(slash);
    // An empty host fails here: for "http" the origin must be longer than 7 characters.
    return origin.size() > scheme + 3;
}

void HttpWorker::Submit(HttpJob job) {
    std::lock_guard lock(m_Mutex);
    // Highest priority first; equal priorities in submission order.
    auto at = std::find_if(m_Jobs.begin(), m_Jobs.end(),
                           [&](const HttpJob& j) { return j.priority < job.priority; });
    m_Jobs.insert(at, std::move(job));
    // Stop leaves this flag set and the thread joined, so a later Submit must clear it and start a
    // new thread.
    m_Stopping = false;
    if (!m_Thread.joinable()) m_Thread = std::thread([this] { Run(); });
    m_Wake.notify_one();
}

// Reaches queued jobs only: a running job gives false and still posts its messages.
bool HttpWorker::Cancel(int serialId) {
    std::lock_guard lock(m_Mutex);
    auto it =
        std::find_if(m_Jobs.begin(), m_Jobs.end(), [&](const HttpJob& j) { return j.serialId == serialId; });
    if (it == m_Jobs.end()) return false;
    m_Jobs.erase(it);
    // Removing the last queued job can make the worker idle without Run finishing anything, so
    // waiters are woken here.
    if (m_Jobs.empty() && !m_Running) m_Idle.notify_all();
    return true;
}

std::vector<HttpMessage> HttpWorker::Take() {
    std::lock_guard lock(m_Mutex);
    std::vector<HttpMessage> out;
    out.swap(m_Out);
    return out;
}

int HttpWorker::PendingCount() const {
    std::lock_guard lock(m_Mutex);
    return int(m_Jobs.size());
}

bool HttpWorker::Busy() const {
    std::lock_guard lock(m_Mutex);
    return m_Running || !m_Jobs.empty();
}

// Execute posts before m_Running is cleared, so the finished jobs' messages are ready for Take on
// return.
void HttpWorker::WaitIdle() {
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return !m_Running && m_Jobs.empty(); });
}

void HttpWorker::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        m_Jobs.clear();
        if (m_Active) m_Active->Stop();
        m_Wake.notify_all();
    }
    // Joined without the lock, because Run and Execute need it to finish.
    if (m_Thread.joinable()) m_Thread.join();
    std::lock_guard lock(m_Mutex);
    // Cleared after the join, since the stopped job may still have posted.
    m_Out.clear();
    m_Idle.notify_all();
}

void HttpWorker::Post(HttpMessage m) {
    std::lock_guard lock(m_Mutex);
    m_Out.push_back(std::move(m));
}

void HttpWorker::Run() {
    while (true) {
        HttpJob job;
        {
            std::unique_lock lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stopping || !m_Jobs.empty(); });
            if (m_Stopping) return;
            job = std::move(m_Jobs.front());
            m_Jobs.pop_front();
            // Set under the same lock as the pop, so Busy and WaitIdle see no gap between queued
            // and running.
            m_Running = true;
        }
        Execute(job);
        std::lock_guard lock(m_Mutex);
        m_Running = false;
        if (m_Jobs.empty()) m_Idle.notify_all();
    }
}

void HttpWorker::Execute(const HttpJob& job) {
    auto fail = [&](std::string error) {
        Post({job.serialId, HttpMessage::Kind::Failed, {}, std::move(error), 0});
    };
    std::string origin, path;
    if (!SplitAddress(job.address, origin, path)) return fail("unsupported address '" + job.address + "'");

    std::string unavailable;
    IWebModule* web = WebBackEnd(unavailable);
    if (!web) return fail(unavailable);
    const double timeout = std::max(0.001f, job.timeoutSeconds);
    std::unique_ptr<IHttpCall> client = web->NewCall(origin, {timeout, timeout, timeout, true});
    {
        std::lock_guard lock(m_Mutex);
        // Checked together with publishing m_Active: either Stop finds the call, or this sees the
        // flag.
        if (m_Stopping) return;
        m_Active = client.get();
    }
    // Declared after client, so destroyed before it: on every return m_Active is null before the
    // call is freed.
    struct Unset {
        HttpWorker& w;
        ~Unset() {
            std::lock_guard lock(w.m_Mutex);
            w.m_Active = nullptr;
        }
    } unset{*this};

    const auto start = std::chrono::steady_clock::now();
    std::string body;
    bool tooLong = false;
    HttpReply res;
    if (!job.saveTo.empty()) {
        Post({job.serialId, HttpMessage::Kind::Started, {}, {}, 0});
        res = client->Get(path, [&](const char* data, size_t len) {
            // Checked before the bytes are kept: a body over its cap is never held.
            if (job.maxBytes > 0 && int64_t(body.size() + len) > job.maxBytes) {
                tooLong = true;
                return false;
            }
            body.append(data, len);
            Post({job.serialId, HttpMessage::Kind::Progress, {}, {}, int64_t(body.size())});
            return true;
        });
    } else if (job.post) {
        res = client->Post(path, job.body, job.contentType);
    } else {
        res = client->Get(path, {});
    }
    // Tested before res.ok, so the cap is reported as the cause.
    if (tooLong) return fail("longer than the " + std::to_string(job.maxBytes) + " bytes expected");
    if (!res.ok) {
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string why = res.error;
        // With a 10 s timeout, a failure after 2 s keeps its own error; from 9 s it may be called
        // a timeout.
        if (res.timedOutKind && took >= timeout * 0.9)
            why = "timed out after " + std::to_string(job.timeoutSeconds) + " s (" + why + ")";
        return fail(why);
    }
    if (res.status < 200 || res.status >= 300) return fail("HTTP status " + std::to_string(res.status));
    if (job.saveTo.empty()) {
        // Read before the body is moved into the message.
        const int64_t length = int64_t(res.body.size());
        Post({job.serialId, HttpMessage::Kind::Done, std::move(res.body), {}, length});
        return;
    }
    PosixFileWriter writer;
    std::string error;
    if (!file::WriteAtomically(job.saveTo, body, writer, error))
        return fail("cannot write the file: " + error);
    Post({job.serialId, HttpMessage::Kind::Done, {}, {}, int64_t(body.size())});
}

} // namespace framework
