#pragma once
#include <string>

#include "core/EnumInfo.h"
#include "core/Singleton.h"

namespace Moru {

#define MORU_SCREEN_TYPE_(X) X(Screen_Standard, 0) X(Screen_Pad, 1) X(Screen_2k, 2)
MORU_DEFINE_ENUM(ScreenType, MORU_SCREEN_TYPE_)

// The screen's shape class, for forms and scenes that fit themselves to it.
class DeviceTool : public SingletonOfMono<DeviceTool> {
public:
    float screen_2k_scale = 0.82f;
    ScreenType curScreenType = ScreenType::Screen_Standard;

    void OnCreate() override;
    bool isSpecialScreen_2k() const;
    float getScreenScale() const;
    float getCameraSize() const;

    // The same for a screen of that many pixels.
    static ScreenType ClassOf(int width, int height);
    static bool IsSpecial2k(int width, int height);
    static float ScaleOf(int width, int height);
};

// Toasts: the game shows none; every call does nothing.
class ToastManager : public Singleton<ToastManager> {
public:
    int m_Size = 5;
    int currentIndex = 0;
    std::string MainNoHoneyJelly;
    void ShowToast(int /*textId*/, bool /*flag*/) {}
    template <class... A> void ShowToastFormat(int /*textId*/, A&&...) {}
    void ShowToast(const std::string& /*text*/) {}
    void ShowToast(const std::string& /*text*/, bool /*flag*/) {}
    void GetAndShowToastView(const std::string& /*text*/) {}
};

} // namespace Moru
