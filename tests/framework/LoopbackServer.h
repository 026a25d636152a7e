#pragma once
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <map>
#include <mutex>
#include <string>
#include <thread>

// An HTTP server on 127.0.0.1 for tests. It stops when the test ends, and by itself
// after a bounded time in case a test forgets it.
class LoopbackServer {
public:
    explicit LoopbackServer(std::chrono::seconds limit = std::chrono::seconds(20)) {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop before the listening loop runs would be lost and the join would wait for
        // ever: the server is up before the test goes on.
        while (!server.is_running())
            std::this_thread::yield();
        watchdog = std::thread([this, limit] {
            std::unique_lock lock(mutex);
            cv.wait_for(lock, limit, [this] { return done; });
            server.stop();
        });
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        cv.notify_all();
        watchdog.join();
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;

private:
    std::thread thread, watchdog;
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
};

// Files served by GET below a prefix of a loopback server ("/res/" + name), 404 for any
// other; the test may change them while the server runs.
class LoopbackFiles {
public:
    LoopbackFiles(LoopbackServer& server, const std::string& prefix) {
        server.server.Get(prefix + "(.*)", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_Mutex);
            auto it = m_Files.find(req.matches[1]);
            if (it == m_Files.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
    }
    void Set(const std::string& name, const std::string& bytes) {
        std::lock_guard lock(m_Mutex);
        m_Files[name] = bytes;
    }
    void Clear() {
        std::lock_guard lock(m_Mutex);
        m_Files.clear();
    }

private:
    std::mutex m_Mutex;
    std::map<std::string, std::string> m_Files;
};
