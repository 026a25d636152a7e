#pragma once
#include <functional>
#include <string>

namespace Moru {

// Calls from the shell into subsystems that plug in later (main tasks, the buff
// system, in-app purchases). Each owner sets its link when it is registered; an unset
// link does nothing.
struct ShellLinks {
    // Initialises the main tasks (TaskMainMgr.Init).
    static inline std::function<void()> InitMainTasks;
    // Initialises the buff system before the saved buffs are re-applied (BuffSystem.Init).
    static inline std::function<void()> InitBuffSystem;
    // Initialises in-app purchases (PlatformHelper.InitIap).
    static inline std::function<void()> InitIap;

    // One analytics event by its finished name, through the analytics service once it
    // is installed.
    static void Record(const std::string& eventName);
    static void Run(const std::function<void()>& link) {
        if (link) link();
    }
    static void Clear() {
        InitMainTasks = nullptr;
        InitBuffSystem = nullptr;
        InitIap = nullptr;
    }
};

} // namespace Moru
