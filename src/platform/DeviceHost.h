#pragma once
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The phone's host activity, in process: methods called by name with one text
// argument, answering text. Tests script the answers and read the calls made. Unscripted,
// "isEU" answers "0", other texts are empty and bools false.
class DeviceHost {
public:
    DeviceHost() { ResetForTests(); }
    static DeviceHost& Instance();

    void Call(const std::string& method, const std::string& argument);
    // The scripted answer of the method, or the empty text.
    std::string CallString(const std::string& method, const std::string& argument);
    // True when the scripted answer reads "true" or "1".
    bool CallBool(const std::string& method, const std::string& argument);

    // Test surface.
    void Script(const std::string& method, const std::string& answer);
    std::vector<std::pair<std::string, std::string>> Calls() const;
    void ResetForTests();

private:
    mutable std::mutex m_Mutex;
    std::map<std::string, std::string> m_Answers;
    std::vector<std::pair<std::string, std::string>> m_Calls;
};

} // namespace platform
