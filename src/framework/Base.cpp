/*
 * Forwards speed, frame rate and background running to the engine's static settings, so a change
 * made there directly shows up here too. Only the pause flag and the speed to return to are kept
 * in the object.
 */
#include "framework/Base.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace framework {

float Base::GameSpeed() const {
    return engine::Time::timeScale;
}

void Base::SetGameSpeed(float speed) {
    // Without clearing the flag, a later Resume would overwrite the new speed with the one saved
    // by Pause.
    m_Paused = false;
    engine::Time::timeScale = speed < 0.f ? 0.f : speed;
}

void Base::Pause() {
    // A second save would store 0, and Resume would then leave the game stopped.
    if (m_Paused) return;
    m_SpeedBeforePause = GameSpeed();
    engine::Time::timeScale = 0.f;
    m_Paused = true;
}

void Base::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    engine::Time::timeScale = m_SpeedBeforePause;
}

int Base::FrameRate() const {
    return engine::Time::targetFps;
}
void Base::SetFrameRate(int fps) {
    engine::Time::targetFps = fps;
}
bool Base::RunInBackground() const {
    return engine::App::runInBackground;
}
void Base::SetRunInBackground(bool on) {
    engine::App::runInBackground = on;
}

void Base::Shutdown(ShutdownType type) {
    switch (type) {
    case ShutdownType::None:
        return;
    case ShutdownType::Restart:
        if (m_Restart)
            m_Restart();
        else
            engine::Log::Warn("Framework restart asked for, but no restart handler is installed");
        return;
    case ShutdownType::Quit:
        engine::App::Quit();
        return;
    }
}

} // namespace framework
