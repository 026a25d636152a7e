#pragma once
#include <functional>

#include "framework/Framework.h"
#include "framework/Localization.h"

namespace framework {

enum class ShutdownType { None, Restart, Quit };

// Game speed (the engine's time scale), pause, frame rate and the editor switches.
class Base : public Service {
public:
    bool EditorResourceMode() const { return m_EditorResourceMode; }
    void SetEditorResourceMode(bool on) { m_EditorResourceMode = on; }
    framework::Language EditorLanguage() const { return m_EditorLanguage; }
    void SetEditorLanguage(framework::Language language) { m_EditorLanguage = language; }

    float GameSpeed() const;
    // Negative speeds count as 0. Setting a speed while paused ends the pause.
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return GameSpeed() <= 0.f; }
    bool IsNormalGameSpeed() const { return GameSpeed() == 1.f; }
    // Speed 0, remembering the speed to come back to; pausing twice keeps the first one.
    void Pause();
    void Resume();
    void ResetGameSpeed() { SetGameSpeed(1.f); }

    int FrameRate() const;
    void SetFrameRate(int fps);
    bool RunInBackground() const;
    void SetRunInBackground(bool on);
    bool NeverSleep() const { return m_NeverSleep; }
    void SetNeverSleep(bool on) { m_NeverSleep = on; }

    // Restart runs the handler the game installed (it rebuilds the launcher scene);
    // Quit ends the loop after the current frame.
    void SetRestartHandler(std::function<void()> handler) { m_Restart = std::move(handler); }
    using Service::Shutdown;
    void Shutdown(ShutdownType type);

private:
    bool m_EditorResourceMode = false;
    framework::Language m_EditorLanguage = framework::Language::Unspecified;
    bool m_Paused = false;
    float m_SpeedBeforePause = 1.f;
    bool m_NeverSleep = true;
    std::function<void()> m_Restart;
};

} // namespace framework
