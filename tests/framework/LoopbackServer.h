#pragma once
#include <chrono>
#include <condition_variable>
#include <httplib.h>
#include <mutex>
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
