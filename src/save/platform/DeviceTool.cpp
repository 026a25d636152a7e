/*
 * Sorts screens by height over width and derives a layout scale and a camera size from that ratio.
 */
#include "save/platform/DeviceTool.h"

#include "engine/Screen.h"

namespace Moru {

namespace {
float RatioOf(int width, int height) {
    // A width of zero gives ratio 0, which is classed as Screen_Pad with scale 1.
    return width > 0 ? float(height) / float(width) : 0.f;
}
} // namespace

ScreenType DeviceTool::ClassOf(int width, int height) {
    const float r = RatioOf(width, height);
    // 1080x2400 is 2.22 and so Screen_2k, 1080x1920 is 1.78 and Standard, 1536x2048 is 1.33 and
    // Pad.
    if (r >= 2.0f) return ScreenType::Screen_2k;
    if (r > 1.7f) return ScreenType::Screen_Standard;
    return ScreenType::Screen_Pad;
}

bool DeviceTool::IsSpecial2k(int width, int height) {
    const float r = RatioOf(width, height);
    return r >= 2.0f && r < 2.1653333f;
}

float DeviceTool::ScaleOf(int width, int height) {
    const float r = RatioOf(width, height);
    if (r <= 0.f) return 1.f;
    const float s = 1.7777778f / r;
    // Only pads scale up: 1536x2048 gives 1.33, while a ratio of 1.75 stays at 1.
    if (s > 1.f) return ClassOf(width, height) == ScreenType::Screen_Pad ? s : 1.f;
    return s;
}

void DeviceTool::OnCreate() {
    curScreenType = ClassOf(engine::Screen::Width(), engine::Screen::Height());
}

bool DeviceTool::isSpecialScreen_2k() const {
    return IsSpecial2k(engine::Screen::Width(), engine::Screen::Height());
}

float DeviceTool::getScreenScale() const {
    return ScaleOf(engine::Screen::Width(), engine::Screen::Height());
}

float DeviceTool::getCameraSize() const {
    // Scale 0.8, from 1080x2400, gives 12.
    return 9.6f / getScreenScale();
}

} // namespace Moru
