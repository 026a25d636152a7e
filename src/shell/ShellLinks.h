#pragma once
#include <functional>
#include <string>

#include "core/GameEnums.h"
#include "tables/TableEnums.h"

namespace Moru {

// Calls into subsystems that plug in later (main tasks, the buff system, the nest map
// overlay). Each owner sets its link when it is registered; an
// unset link does nothing.
struct ShellLinks {
    // Initialises the main tasks (TaskMainMgr.Init).
    static inline std::function<void()> InitMainTasks;
    // Initialises the buff system before the saved buffs are re-applied (BuffSystem.Init).
    static inline std::function<void()> InitBuffSystem;
    // Slides the two main-screen forms' panels (UIMainHelper.SetUIAniStyle).
    static inline std::function<void(MainUIAniStyle)> SetUIAniStyle;
    // The hall banks its pile (RoomHallSystem.CollectFood with false); true when it
    // collected something.
    static inline std::function<bool()> CollectHallFood;
    // A tap on the hatchery hatches a ready egg (RoomHatchSystem.ClickHatchEgg), a tap on
    // the queen room takes the laid egg (WorkEggLaying.ClickHatchEgg); true when consumed.
    static inline std::function<bool()> ClickHatchEgg;
    static inline std::function<bool()> ClickQueenEgg;
    // The nest map overlay redraws its dig icons (UIMapRoomDig.DisPlayDisIcon) and hears
    // that a room is dug out (UIMapRoomDig.RoomDigFinish).
    static inline std::function<void()> DisPlayDisIcon;
    static inline std::function<void(RoomType)> RoomDigFinish;
    // The line-up before a nest boss fight (the hero line-up form's nest request).
    static inline std::function<void(int)> OpenUISpecialAntArrange;

    // One analytics event by its finished name, through the analytics service once it
    // is installed.
    static void Record(const std::string& eventName);
    static void Run(const std::function<void()>& link) {
        if (link) link();
    }
    static void Clear() {
        InitMainTasks = nullptr;
        InitBuffSystem = nullptr;
        SetUIAniStyle = nullptr;
        CollectHallFood = nullptr;
        ClickHatchEgg = nullptr;
        ClickQueenEgg = nullptr;
        DisPlayDisIcon = nullptr;
        RoomDigFinish = nullptr;
        OpenUISpecialAntArrange = nullptr;
    }
};

} // namespace Moru
