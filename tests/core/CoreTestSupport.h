#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"
#include "support/GameHarness.h"

namespace coretest {

// A frozen local wall clock in a chosen time zone and an empty preference file in a
// fresh data folder, all undone afterwards.
class ClockAndPrefs : public harness::GameHarness {
protected:
    void SetUp() override {
        GameHarness::SetUp();
        m_Dir = folders.UseFreshData("moru_core");
        engine::WallClock::SetTimeZoneOffsetMinutes(8 * 60);
        engine::WallClock::SetNowLocal(2024, 3, 5, 10, 0, 0);
    }
    static void SetLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        engine::WallClock::SetNowLocal(y, mo, d, h, mi, s);
    }
    const std::string& Dir() const { return m_Dir; }

private:
    std::string m_Dir;
};

} // namespace coretest
