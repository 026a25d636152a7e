#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace framework {

class IHttpCall;

// One HTTP transfer for the worker. Only plain data crosses the thread boundary.
struct HttpJob {
    int serialId = 0;
    int priority = 0;
    std::string address;
    bool post = false;
    std::string body;
    std::string contentType;
    float timeoutSeconds = 30.f;
    std::string saveTo;   // non-empty: write the body to this file (downloads)
    int64_t maxBytes = 0; // above 0: a body longer than this is broken off as failed
};

struct HttpMessage {
    enum class Kind { Started, Progress, Done, Failed };
    int serialId = 0;
    Kind kind = Kind::Done;
    std::string body;
    std::string error;
    int64_t length = 0;
};

// A worker thread that runs HTTP jobs one at a time, highest priority first, and posts
// what happens to a queue the main thread takes from. Starts with the first job.
class HttpWorker {
public:
    HttpWorker() = default;
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(HttpJob job);
    // Drops a job that has not started; false when it is running or unknown.
    bool Cancel(int serialId);
    std::vector<HttpMessage> Take();
    int PendingCount() const;
    bool Busy() const;
    // Blocks until no job is waiting or running (tests).
    void WaitIdle();
    // Cancels waiting jobs, breaks off the running one and joins the thread.
    void Stop();

    // Splits "http://host:port/path?query" into "http://host:port" and "/path?query".
    static bool SplitAddress(const std::string& address, std::string& origin, std::string& path);

private:
    void Run();
    void Execute(const HttpJob& job);
    void Post(HttpMessage m);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake, m_Idle;
    std::deque<HttpJob> m_Jobs;
    std::vector<HttpMessage> m_Out;
    std::thread m_Thread;
    bool m_Stopping = false;
    bool m_Running = false;
    IHttpCall* m_Active = nullptr;
};

} // namespace framework
