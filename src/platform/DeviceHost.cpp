/*
 * Answers named host calls from a table of scripted texts and records each call in order, with
 * Call and CallBool both passing through CallString so that logging and lookup happen under one
 * lock.
 */
#include "platform/DeviceHost.h"

namespace platform {

DeviceHost& DeviceHost::Instance() {
    static DeviceHost host;
    return host;
}

void DeviceHost::Call(const std::string& method, const std::string& argument) {
    CallString(method, argument);
}

std::string DeviceHost::CallString(const std::string& method, const std::string& argument) {
    std::lock_guard lock(m_Mutex);
    m_Calls.emplace_back(method, argument);
    auto it = m_Answers.find(method);
    return it == m_Answers.end() ? std::string() : it->second;
}

bool DeviceHost::CallBool(const std::string& method, const std::string& argument) {
    const std::string answer = CallString(method, argument);
    return answer == "true" || answer == "True" || answer == "1";
}

void DeviceHost::Script(const std::string& method, const std::string& answer) {
    std::lock_guard lock(m_Mutex);
    m_Answers[method] = answer;
}

std::vector<std::pair<std::string, std::string>> DeviceHost::Calls() const {
    std::lock_guard lock(m_Mutex);
    // Copied while the lock is held, so the caller can walk the list while other threads add
    // calls.
    return m_Calls;
}

void DeviceHost::ResetForTests() {
    std::lock_guard lock(m_Mutex);
    m_Answers = {{"isEU", "0"}};
    m_Calls.clear();
}

} // namespace platform
