#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/App.h"
#include "engine/Prefs.h"
#include "engine/WallClock.h"

namespace coretest {

// A frozen local wall clock in a chosen time zone and an empty preference file in a
// fresh data folder, all undone afterwards.
class ClockAndPrefs : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "moru_core_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Dir = pattern;
        m_PreviousDir = engine::App::DataDir();
        engine::Prefs::Close();
        engine::App::SetDataDir(m_Dir);
        engine::WallClock::SetTimeZoneOffsetMinutes(8 * 60);
        engine::WallClock::SetNowLocal(2024, 3, 5, 10, 0, 0);
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::App::SetDataDir(m_PreviousDir);
        engine::WallClock::Reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    static void SetLocal(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
        engine::WallClock::SetNowLocal(y, mo, d, h, mi, s);
    }
    const std::string& Dir() const { return m_Dir; }

private:
    std::string m_Dir;
    std::string m_PreviousDir;
};

} // namespace coretest
