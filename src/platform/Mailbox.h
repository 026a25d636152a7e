#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// Hands calls made on another thread (a store or advert plug-in's answer) to the thread
// that made the mailbox, which runs them from its frame update. A call made on that
// thread runs at once.
class Mailbox {
public:
    Mailbox() : m_Owner(std::this_thread::get_id()) {}
    // A copy (a cloned component) starts empty, owned by the thread that copies.
    Mailbox(const Mailbox&) : Mailbox() {}
    Mailbox& operator=(const Mailbox&) { return *this; }
    bool OnOwnerThread() const { return std::this_thread::get_id() == m_Owner; }
    // Runs fn now on the owner thread, else keeps it for the next Drain.
    void RunOrPost(std::function<void()> fn) {
        if (OnOwnerThread()) {
            fn();
            return;
        }
        Post(std::move(fn));
    }
    void Post(std::function<void()> fn) {
        std::lock_guard lock(m_Mutex);
        m_Waiting.push_back(std::move(fn));
    }
    // Runs what was posted, in order; calls posted meanwhile wait for the next drain.
    void Drain() {
        std::vector<std::function<void()>> due;
        {
            std::lock_guard lock(m_Mutex);
            due.swap(m_Waiting);
        }
        for (auto& fn : due)
            fn();
    }

private:
    std::thread::id m_Owner;
    std::mutex m_Mutex;
    std::vector<std::function<void()>> m_Waiting;
};

// The threads a stand-in answers from in its thread mode; JoinAll waits for them.
class AnswerThreads {
public:
    AnswerThreads() = default;
    AnswerThreads(const AnswerThreads&) = delete;
    AnswerThreads& operator=(const AnswerThreads&) = delete;
    ~AnswerThreads() { JoinAll(); }
    void Start(std::function<void()> fn) {
        std::lock_guard lock(m_Mutex);
        m_Threads.emplace_back(std::move(fn));
    }
    void JoinAll() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(m_Mutex);
            threads.swap(m_Threads);
        }
        for (std::thread& t : threads)
            if (t.joinable()) t.join();
    }

private:
    std::mutex m_Mutex;
    std::vector<std::thread> m_Threads;
};

// A flag set on one thread and taken on another; copies take the value.
class SharedFlag {
public:
    SharedFlag() = default;
    SharedFlag(const SharedFlag& o) : m_Value(o.m_Value.load()) {}
    SharedFlag& operator=(const SharedFlag& o) {
        m_Value = o.m_Value.load();
        return *this;
    }
    SharedFlag& operator=(bool v) {
        m_Value = v;
        return *this;
    }
    operator bool() const { return m_Value.load(); }
    // The value, cleared.
    bool Take() { return m_Value.exchange(false); }

private:
    std::atomic<bool> m_Value{false};
};

} // namespace platform
