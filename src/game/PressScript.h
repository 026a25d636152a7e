#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Input.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Runtime;
} // namespace engine

namespace Moru {

// One step of a press script: a player's presses written as text, one step a line ("#"
// starts a comment, blank lines are skipped).
//   wait S             S seconds of game time pass
//   guide              a press on the guide's current target (waiting for one to show)
//   press PATH         a press on the visible widget at that hierarchy path
//   drag PATH DX DY    a press on the widget, a move by DX,DY screen pixels, a release
//   drag X Y DX DY     the same from screen pixel X,Y (from the top left): the map's drag
//   tap X Y            a press at once at screen pixel X,Y (from the top left), whatever
//                      lies there
//   until-guide-done   guide presses until no guide group runs or waits to start
//   until-guide-done S the same, when a group is due to start by play: it waits up to S
//                      seconds of game time for one, and fails when none starts
struct PressStep {
    enum class Verb { Wait, Guide, Press, Drag, Tap, UntilGuideDone };
    Verb verb = Verb::Wait;
    int line = 0;
    float seconds = 0.f;
    std::string path;
    glm::vec2 by{0.f}; // drag: screen pixels, right and down; tap: the point
    glm::vec2 at{0.f}; // drag from a point: where it starts, from the top left
    bool fromPoint = false;
    std::string text; // the line as written, without its comment
};

// The one reader of press scripts. False on the first malformed line, with an error that
// names the line ("line 3: ..."); nothing is kept then.
bool ParsePressScript(std::string_view text, std::vector<PressStep>& steps, std::string& error);

// Plays a press script to the game through the engine's input, as the device would: it is
// the input source, and each frame it looks at what is shown and gives the mouse events a
// player's hand would. Targets are waited for in game time; a step whose target does not
// show in time ends the script as failed, with an error in the log naming the step.
class PressRunner : public engine::IInputSource {
public:
    // How long a step waits for its target, in game seconds.
    static constexpr float kTargetWait = 60.f;
    // The most presses one until-guide-done gives before it counts the guide as stuck.
    static constexpr int kGuidePresses = 400;

    PressRunner(std::vector<PressStep> steps, std::string name);
    ~PressRunner() override;
    PressRunner(const PressRunner&) = delete;
    PressRunner& operator=(const PressRunner&) = delete;

    void Poll(int64_t frame, std::vector<engine::InputEvent>& out) override;

    bool Done() const { return m_Index >= m_Steps.size(); }
    bool Failed() const { return !m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    // The step being played, for the message of a run that ends first; null when done.
    const PressStep* Current() const { return Done() ? nullptr : &m_Steps[m_Index]; }
    std::string Where(const PressStep& step) const;
    // Logs the error for a run that ended with steps left.
    void Unfinished();

private:
    void Advance(int64_t frame);
    // Starts a press at the point in the next frame; the step waits until it is over.
    void PressAt(int64_t frame, glm::vec2 point);
    void DragFrom(int64_t frame, glm::vec2 from, glm::vec2 by);
    // A press on a button is over once the button has clicked: one that something took
    // first (a load or a form came over it in between) is made again.
    void Watch(engine::GameObject* target);
    // Whether the watched button's press was lost.
    bool Lost();
    void Fail(const std::string& why);
    void Trace(const PressStep& step, engine::GameObject* target, glm::vec2 at) const;
    void NextStep();

    std::vector<PressStep> m_Steps;
    std::string m_Name;
    size_t m_Index = 0;
    bool m_Started = false;  // the current step has begun
    float m_Since = 0.f;     // game time at the start of the current step or wait
    int64_t m_BusyUntil = 0; // a press of this step is still being played
    int m_Presses = 0;
    bool m_GuideSeen = false;
    bool m_GroupRan = false; // until-guide-done: a group ran during this step
    float m_StepStart = 0.f;
    bool m_Pressed = false; // the current step's press was made; looked at once it is over
    engine::Ref<engine::Button> m_Watched;
    int m_WatchListener = 0;
    bool m_Clicked = false;
    std::string m_Error;
    engine::ScriptedInput m_Device;
};

// Reads a press script file; false, with the reason, when it cannot be read or a line is
// malformed.
bool ReadPressScript(const std::string& file, std::vector<PressStep>& steps, std::string& error);
// Plays the runner's script on the runtime at speed: for `seconds` of game time or `frames`
// frames, or (with neither above 0) until the script has been played. The wall clock runs
// with the game's time, so the timers that count real time keep pace; it starts as far in
// the past as the run lasts, and ends near the real time. A failed step ends the run.
void PlayPresses(engine::Runtime& runtime, PressRunner& runner, double seconds, long frames, float step);
// Makes a runner the engine's input source (after the runtime is made: a new runtime
// starts its input afresh).
PressRunner* InstallPressRunner(std::vector<PressStep> steps, const std::string& name);

} // namespace Moru
