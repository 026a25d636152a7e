#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace Moru {

class IFight;

// clang-format off
#define MORU_UI_OCCUPY_FIGHT_WIDGETS(W)                                                                      \
    W(kTimeTxt, "LevelData/TimeTxt", Text)                                                                   \
    W(kLvTxt, "LevelData/LvTxt", Text)                                                                       \
    W(kButton, "Button", Button)
// clang-format on

// The occupy war's in-battle form: the level label and a three-minute countdown that
// loses the battle when it runs out, with the pause button.
class UIOccupyFight : public engine::ComponentT<UIOccupyFight, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_FIGHT_WIDGETS);

    float maxTime = 180.f;
    bool isFight = false;
    bool isDefeat = false;
    float time = 0.f;
    bool isClose = false;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::Text> levelTxt;

    void SetLevel(const std::string& text);
    // A battle of the occupy war starts (true) or finishes (false).
    void SetFightingState(bool fighting);
    void Fighting(bool fighting);
    void SetAgain() {
        isDefeat = false;
        isClose = false;
    }
    // The pause button.
    void QuitScene();
    // The time string of seconds left: whole seconds, "00:00" below one.
    static std::string TimeText(float seconds);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void ShowTime();
    EventSubscription m_PauseContinue;
    // The whole seconds the time text shows (its text depends on nothing else), so a
    // frame writes it only when that changes; none before the first.
    std::optional<int> m_ShownSeconds;
};

// clang-format off
#define MORU_UI_PAUSE_WIDGETS(W)                                                                             \
    W(kMusic01, "BG/Music/Button01", Button)                                                                 \
    W(kMusic02, "BG/Music/Button02", Button)                                                                 \
    W(kSound01, "BG/Sound/Button01", Button)                                                                 \
    W(kSound02, "BG/Sound/Button02", Button)                                                                 \
    W(kQuit, "BG/Button01", Button)                                                                          \
    W(kContinue, "BG/Button02", Button)
// clang-format on

// The pause form of every battle mode: the units of the mode it was opened with stand
// still while it is open; continue lets them fight on, quit gives the battle up.
class UIPause : public engine::ComponentT<UIPause, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PAUSE_WIDGETS);

    // The toggles only keep their state in the form: whether they should mute the
    // music and sound groups is not settled, so no setting is written.
    bool isOpenSound = false;
    bool isOpenMusic = false;
    bool isClose = false;
    IFight* OwnerCtr = nullptr;
    engine::Ref<engine::Button> musicBtn01, musicBtn02, soundBtn01, soundBtn02;

    void OpenSound();
    void OpenMusic();
    void Quit();
    void Continue();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void ShowToggles();
};

} // namespace Moru
