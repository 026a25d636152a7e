#pragma once
#include <functional>
#include <string>

namespace Moru {

// Calls from the shell into subsystems that plug in later (analytics, main tasks, the
// buff system, in-app purchases). Each owner sets its link when it is registered; an
// unset link does nothing.
struct ShellLinks {
    // Sends one analytics event with a ready name (GameRecord.NormalRecord).
    static inline std::function<void(const std::string& eventName)> NormalRecord;
    // Initialises the main tasks (TaskMainMgr.Init).
    static inline std::function<void()> InitMainTasks;
    // Initialises the buff system before the saved buffs are re-applied (BuffSystem.Init).
    static inline std::function<void()> InitBuffSystem;
    // Initialises in-app purchases (PlatformHelper.InitIap).
    static inline std::function<void()> InitIap;
    // Re-applies the saved buffs (SaveBuffMgr.Init) and takes a second off each timed
    // one (SaveBuffMgr.BuffUpdate).
    static inline std::function<void()> InitSavedBuffs;
    static inline std::function<void()> TickSavedBuffs;

    static void Record(const std::string& eventName) {
        if (NormalRecord) NormalRecord(eventName);
    }
    static void Run(const std::function<void()>& link) {
        if (link) link();
    }
    static void Clear() {
        NormalRecord = nullptr;
        InitMainTasks = nullptr;
        InitBuffSystem = nullptr;
        InitIap = nullptr;
        InitSavedBuffs = nullptr;
        TickSavedBuffs = nullptr;
    }
};

} // namespace Moru
