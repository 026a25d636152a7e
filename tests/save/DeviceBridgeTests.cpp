/*
 * Checks the device shape rules, the MD5 helper and the string bridge to the host against fixed
 * values. The shape and digest tests call static functions and need no game. The bridge tests run
 * on the PlatformGame fixture: a test scripts the host's answer by call name, asks through
 * PlatformHelper, then reads the host's call log to see what went out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "save/platform/DeviceTool.h"
#include "save/platform/PlatformHelper.h"
#include "save/sidechannel/MD5Utils.h"

namespace savetest {
namespace {

using Moru::DeviceTool;
using Moru::ScreenType;

TEST(DeviceToolTest, ScreenShapesGiveTheirClassScaleAndCameraSize) {
    struct Case {
        int w, h;
        ScreenType type;
        float scale;
        bool special2k;
    };
    // The scale is the screen's width/height over 9/16: 1536/2048 = 0.75, and 0.75 / 0.5625 =
    // 1.3333. 1000x1700 gives 1.0458 and already counts as Screen_Pad.
    const Case cases[] = {{1080, 1920, ScreenType::Screen_Standard, 1.f, false},
                          {1536, 2048, ScreenType::Screen_Pad, 1.3333334f, false},
                          {1080, 2340, ScreenType::Screen_2k, 0.8205128f, false},
                          {1080, 2160, ScreenType::Screen_2k, 0.8888889f, true},
                          {1000, 1700, ScreenType::Screen_Pad, 1.0457517f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(DeviceTool::ClassOf(c.w, c.h), c.type);
        EXPECT_NEAR(DeviceTool::ScaleOf(c.w, c.h), c.scale, 1e-5f);
        EXPECT_EQ(DeviceTool::IsSpecial2k(c.w, c.h), c.special2k);
    }
    // A wider screen gets a smaller camera size: 9.6 / 1.3333 = 7.2.
    EXPECT_NEAR(9.6f / DeviceTool::ScaleOf(1536, 2048), 7.2f, 1e-4f);
}

TEST(MD5UtilsTest, DigestsAreLowerCaseHex) {
    EXPECT_EQ(Moru::MD5Utils::Encrypt(std::vector<uint8_t>{}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Moru::MD5Utils::Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

class DeviceBridgeTest : public PlatformGame {};

TEST_F(DeviceBridgeTest, HostCallsGoOutByNameAndAnswersComeBack) {
    auto& host = platform::DeviceHost::Instance();
    Moru::PlatformHelper* helper = Moru::PlatformHelper::Instance();
    // With no answer scripted yet, the result is false.
    EXPECT_FALSE(helper->isEU());
    for (const char* answer : {"1", "", "yes"}) {
        host.Script("isEU", answer);
        EXPECT_TRUE(helper->isEU()) << "anything but a zero: " << answer;
    }
    host.Script("getChannel", "store-a");
    host.Script("hasNotch", "true");
    EXPECT_EQ(helper->getStringByAndroid("getChannel", "x"), "store-a");
    EXPECT_TRUE(helper->getBoolByAndroid("hasNotch", ""));
    helper->sendToAndroid("vibrate", "200");
    const auto calls = host.Calls();
    // Four isEU calls, the unscripted one included, then getChannel, hasNotch and vibrate.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls.back(), (std::pair<std::string, std::string>{"vibrate", "200"}));
    // 7200 - 100 = 7100, and 7100 / 60 = 118.33, cut to 118: the difference is divided by 60 once,
    // whatever the name suggests.
    EXPECT_EQ(Moru::PlatformHelper::GetSubHours(7200, 100), 118);
}

} // namespace
} // namespace savetest
