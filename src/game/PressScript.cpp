/*
 * Turns script text into steps and plays them as mouse input while the game runs. ReadPressScript
 * loads a file and ParsePressScript checks it line by line; InstallPressRunner then gives the
 * steps to a runner owned by the engine's input, and PlayPresses drives the runtime. On each Poll,
 * Advance looks at the game, decides what the current step does and queues events on m_Device,
 * which delivers those due in that frame. m_BusyUntil keeps the next decision back until a gesture
 * has been played, and m_Pressed makes that decision begin with whether the last press arrived. A
 * set m_Error stops everything after it.
 */
#include "game/PressScript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "core/AsciiText.h"
#include "core/FileHelper.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Controls.h"
#include "game/PressTargets.h"

namespace Moru {

namespace {

// Infinity and NaN are refused too: comparisons such as seconds < 0 are false for NaN, so the
// range checks of the callers would let it through.
bool FiniteNumber(std::string_view text, float& out) {
    return TryParseFloat(text, out) && std::isfinite(out);
}

// The last word of a text and what lies before it, both trimmed.
bool SplitLast(std::string_view text, std::string_view& rest, std::string_view& last) {
    // Splitting from the end lets a widget path contain spaces: "Panel/Big Button 10 -20" gives
    // last "-20" and rest "Panel/Big Button 10". A text of one word gives false and leaves both
    // outputs alone.
    text = Ascii::Trim(text);
    const size_t space = text.find_last_of(" \t");
    if (space == std::string_view::npos) return false;
    rest = Ascii::Trim(text.substr(0, space));
    last = text.substr(space + 1);
    return true;
}

// Returns an empty string on success and otherwise the reason. The step may be half filled by
// then, so the caller must drop it. The body has to be trimmed and not empty, as the verb is read
// from its first character.
std::string ParseLine(std::string_view body, PressStep& step) {
    using V = PressStep::Verb;
    const size_t space = body.find_first_of(" \t");
    const std::string_view verb = body.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? "" : Ascii::Trim(body.substr(space));
    if (verb == "guide") {
        if (!rest.empty()) return "guide takes nothing after it";
        step.verb = V::Guide;
        return {};
    }
    if (verb == "until-guide-done") {
        step.verb = V::UntilGuideDone;
        // Without a number, seconds stays 0, which Advance reads as "do not wait for a group to
        // start". That is why a written 0 is refused here, while wait accepts it.
        if (!rest.empty() && (!FiniteNumber(rest, step.seconds) || step.seconds <= 0.f))
            return "until-guide-done takes at most a number of seconds above 0, not '" + std::string(rest) +
                   "'";
        return {};
    }
    if (verb == "wait") {
        step.verb = V::Wait;
        if (!FiniteNumber(rest, step.seconds) || step.seconds < 0.f)
            return "wait needs a number of seconds (0 or more), not '" + std::string(rest) + "'";
        return {};
    }
    if (verb == "press") {
        step.verb = V::Press;
        if (rest.empty()) return "press needs a widget path";
        step.path = std::string(rest);
        return {};
    }
    if (verb == "drag") {
        std::string_view head, dx, dy, path;
        step.verb = V::Drag;
        // Four numbers: a drag from a point of the screen (the map under no widget).
        std::string_view x, y;
        // The form with four numbers is tried first: "drag 100 200 0 -50" is peeled from the end
        // into dy -50, dx 0, y 200 and x 100. If any of them is not a number, as in "drag Row 2 0
        // -50", the line is read again below with the path "Row 2". A path made of just two
        // numbers is therefore taken as a point. SplitLast takes its text by value, so head can be
        // input and output at once.
        if (SplitLast(rest, head, dy) && SplitLast(head, head, dx) && SplitLast(head, x, y) &&
            FiniteNumber(x, step.at.x) && FiniteNumber(y, step.at.y) && FiniteNumber(dx, step.by.x) &&
            FiniteNumber(dy, step.by.y)) {
            if (step.at.x < 0.f || step.at.y < 0.f) return "drag needs a point on the screen (0 or more)";
            step.fromPoint = true;
            return {};
        }
        // Starts again from rest, because the attempt above has overwritten head. An at that was
        // partly filled there does no harm to the step, as it is read only with fromPoint set.
        if (!SplitLast(rest, head, dy) || !SplitLast(head, path, dx) || path.empty() ||
            !FiniteNumber(dx, step.by.x) || !FiniteNumber(dy, step.by.y))
            return "drag needs a widget path and two numbers DX DY";
        step.path = std::string(path);
        return {};
    }
    if (verb == "tap") {
        std::string_view x, y;
        step.verb = V::Tap;
        if (!SplitLast(rest, x, y) || !FiniteNumber(x, step.by.x) || !FiniteNumber(y, step.by.y))
            return "tap needs two numbers X Y";
        if (step.by.x < 0.f || step.by.y < 0.f) return "tap needs a point on the screen (0 or more)";
        return {};
    }
    return "unknown step '" + std::string(verb) + "' (wait, guide, press, drag, tap, until-guide-done)";
}

} // namespace

bool ParsePressScript(std::string_view text, std::vector<PressStep>& steps, std::string& error) {
    std::vector<PressStep> out;
    int number = 0;
    for (std::string_view line : Ascii::Split(text, "\n", true)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        // With no '#' find gives npos and the whole line is kept. The cut is made at the first '#'
        // anywhere, so a widget path cannot contain one.
        const std::string_view body = Ascii::Trim(line.substr(0, line.find('#')));
        if (body.empty()) continue;
        PressStep step;
        step.line = number;
        step.text = std::string(body);
        if (std::string why = ParseLine(body, step); !why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        out.push_back(std::move(step));
    }
    // The caller's vector is replaced only once every line has parsed; after an error it still
    // holds what it held before.
    steps = std::move(out);
    return true;
}

// ---- PressRunner ----

namespace {
const std::string kWaited = "waited " + std::to_string(int(PressRunner::kTargetWait)) + " s of game time: ";

// to_string writes six decimals, so 2.5 arrives as "2.500000" and leaves as "2.5", while 3 goes
// from "3.000000" through "3." to "3".
std::string Seconds(float s) {
    std::string text = std::to_string(s);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// Why a widget that is there takes no press.
std::string Unpressable(engine::GameObject* widget, engine::GameObject* over) {
    // The position is tested first because TakesPresses gives up on a widget off the screen before
    // it looks for a cover, so over would be null.
    const std::string path = PressTargets::PathOf(widget);
    PressTargets::ScreenRect rect;
    if (PressTargets::ScreenRectOf(widget, rect) && !PressTargets::OnScreen(rect.Centre()))
        return path + " lies off the screen at " + std::to_string(int(rect.Centre().x)) + "," +
               std::to_string(int(rect.Centre().y));
    // A cover is reported only after the widget's rectangle was found, so the centre printed here
    // is the point that was tested.
    if (over)
        return path + " is covered at " + std::to_string(int(rect.Centre().x)) + "," +
               std::to_string(int(rect.Centre().y)) + " by " + PressTargets::PathOf(over);
    return path + " takes no presses";
}
} // namespace

PressRunner::PressRunner(std::vector<PressStep> steps, std::string name)
    : m_Steps(std::move(steps)), m_Name(std::move(name)) {}

// Called for its side effect: it takes the click listener off the button. The listener captures
// this, and a later click would otherwise write into a destroyed runner.
PressRunner::~PressRunner() {
    Lost();
}

// Must be called before the queued press is delivered, or the click could be missed. A target
// without a Button gets no listener; m_Pressed is still set, and Lost then counts the press as
// made.
void PressRunner::Watch(engine::GameObject* target) {
    m_Pressed = true;
    auto* button = target ? target->Get<engine::Button>() : nullptr;
    if (!button) return;
    m_Watched = button;
    m_Clicked = false;
    m_WatchListener = button->OnClick().Add([this] { m_Clicked = true; });
}

// Gives its answer once per press, because it clears the watch as it goes. A button destroyed
// before it clicked also counts as lost; m_Watched then gives null and there is no listener left
// to remove.
bool PressRunner::Lost() {
    m_Pressed = false;
    if (!m_WatchListener) return false;
    if (engine::Button* button = m_Watched.Get()) button->OnClick().Remove(m_WatchListener);
    m_WatchListener = 0;
    m_Watched.Reset();
    return !m_Clicked;
}

std::string PressRunner::Where(const PressStep& step) const {
    return m_Name + ":" + std::to_string(step.line) + " (" + step.text + ")";
}

// Advance goes first because it queues events for this same frame, and the device must hold them
// before it is polled.
void PressRunner::Poll(int64_t frame, std::vector<engine::InputEvent>& out) {
    Advance(frame);
    m_Device.Poll(frame, out);
}

// Needs a current step, so it has to be called before NextStep moves past it. The text it stores
// is also the failed state: from then on Advance returns at once.
void PressRunner::Fail(const std::string& why) {
    m_Error = Where(m_Steps[m_Index]) + ": " + why;
    engine::Log::Error("press script " + m_Error);
}

// Leaves an earlier failure as it is, so the first reason is the one that is kept.
void PressRunner::Unfinished() {
    if (Failed() || Done()) return;
    m_Error = Where(m_Steps[m_Index]) + ": the run ended before this step was played";
    engine::Log::Error("press script " + m_Error);
}

void PressRunner::Trace(const PressStep& step, engine::GameObject* target, glm::vec2 at) const {
    // With the game time, so a slow stretch of the path shows in the log.
    engine::Log::Debug("press script " + Where(step) + ": " + PressTargets::PathOf(target) + " at " +
                       std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + ", " +
                       std::to_string(int(engine::Time::unscaledTime)) + " s in");
}

// Clearing m_Started makes Advance set the timers and counters afresh when it next looks at a
// step.
void PressRunner::NextStep() {
    ++m_Index;
    m_Started = false;
}

void PressRunner::PressAt(int64_t frame, glm::vec2 point) {
    // Down in this frame and up in the next; the step after it looks once the press has
    // been answered.
    m_Device.LeftDown(frame, point).LeftUp(frame + 1, point);
    // For a press in frame 10: down in 10, up in 11, and Advance looks again in 13.
    m_BusyUntil = frame + 3;
}

// A drag by 0,-120 from 100,500 ends at 100,620, since screen y grows upwards here. It moves 10
// pixels a frame over twelve frames. The last move and the release share the twelfth, with the
// move queued first, and the next step may act from the fourteenth.
void PressRunner::DragFrom(int64_t frame, glm::vec2 from, glm::vec2 by) {
    constexpr int kFrames = 12;
    const glm::vec2 to = from + glm::vec2(by.x, -by.y); // the script counts down the screen
    m_Device.LeftDown(frame, from);
    for (int k = 1; k <= kFrames; ++k)
        m_Device.LeftMove(frame + k, from + (to - from) * (float(k) / float(kFrames)), true);
    m_Device.LeftUp(frame + kFrames, to);
    m_BusyUntil = frame + kFrames + 2;
}

// The loop passes through every step that finishes without input, so several can end in one frame.
// It returns as soon as a gesture is queued or something has to be waited for, which keeps it to
// one gesture a call.
void PressRunner::Advance(int64_t frame) {
    using V = PressStep::Verb;
    if (Failed() || frame < m_BusyUntil) return;
    while (!Done()) {
        const PressStep& step = m_Steps[m_Index];
        const float now = engine::Time::unscaledTime;
        // Both times start equal. m_Since is moved forward later, whenever a guide wait begins
        // anew, while m_StepStart stays at the start of the step.
        if (!m_Started) {
            m_Started = true;
            m_Since = now;
            m_Presses = 0;
            m_GuideSeen = false;
            m_GroupRan = false;
            m_StepStart = now;
        }
        const bool late = now - m_Since > kTargetWait;
        // Reached only after m_BusyUntil, so the press has had its frames. A press that arrived
        // ends its step, except for until-guide-done, which goes round again to look for the next
        // target.
        if (m_Pressed) {
            if (!Lost()) {
                if (step.verb != V::UntilGuideDone) NextStep();
                continue;
            }
            // Falls on into the switch, so the same step looks for its target again in this frame.
            // m_Since is not moved, so repeated attempts share one waiting time.
            engine::Log::Debug("press script " + Where(step) + ": the press did not reach the button; again");
        }
        switch (step.verb) {
        case V::Wait:
            // The small allowance covers rounding in summed frame times; without it a wait could
            // last one frame too long.
            if (now + 1e-4f < m_Since + step.seconds) return;
            NextStep();
            continue;
        case V::Tap:
            // The script counts y from the top and the engine from the bottom: on a screen 1080
            // high, a tap at 300 200 goes to 300,880.
            PressAt(frame, {step.by.x, float(engine::Screen::Height()) - step.by.y});
            NextStep();
            return;
        case V::Drag:
            if (step.fromPoint) {
                DragFrom(frame, {step.at.x, float(engine::Screen::Height()) - step.at.y}, step.by);
                NextStep();
                return;
            }
            [[fallthrough]];
        case V::Press: {
            // The widget is looked up anew on each try, because forms can be closed or rebuilt
            // between frames.
            engine::GameObject* widget = PressTargets::WidgetAt(step.path);
            engine::GameObject* over = nullptr;
            PressTargets::ScreenRect rect;
            if (widget && PressTargets::TakesPresses(widget, &over) &&
                PressTargets::ScreenRectOf(widget, rect)) {
                Trace(step, widget, rect.Centre());
                // A press keeps its step open until the click is confirmed. A drag has no click to
                // watch for, so its step ends as soon as the gesture is queued.
                if (step.verb == V::Press) {
                    PressAt(frame, rect.Centre());
                    Watch(widget);
                } else {
                    DragFrom(frame, rect.Centre(), step.by);
                    NextStep();
                }
                return;
            }
            if (late) Fail(kWaited + (widget ? Unpressable(widget, over) : "no widget showed at that path"));
            return;
        }
        case V::Guide:
        case V::UntilGuideDone: {
            const bool until = step.verb == V::UntilGuideDone;
            if (until && !PressTargets::GuideBusy()) {
                // With "until-guide-done 20" the step fails once more than 20 seconds pass with no
                // group. When a group has run, m_GroupRan skips this check for the rest of the
                // step.
                if (step.seconds > 0.f && !m_GroupRan) {
                    // The group this step is for starts by play: wait for it.
                    if (now - m_StepStart <= step.seconds) return;
                    return Fail("no guide group started within " + Seconds(step.seconds) + " s of game time");
                }
                // A group that ends may chain the next a frame or two later.
                if (!m_GuideSeen) {
                    // Marks the first look that found the guide idle and starts a one-second
                    // count. A guide that gets busy again clears the mark below, so the idle
                    // second has to be unbroken before the step ends.
                    m_GuideSeen = true;
                    m_Since = now;
                }
                if (now - m_Since < 1.f) return;
                NextStep();
                continue;
            }
            m_GuideSeen = false;
            if (until && !m_GroupRan) {
                // Its targets are waited for from the group's start, not the step's.
                m_GroupRan = true;
                // With "until-guide-done 90", a group may start 70 seconds into the step, when the
                // 60 seconds for a target are already over. The clock restarts here, and the
                // return is needed as well, since late was worked out from the old value.
                m_Since = now;
                return;
            }
            const PressTargets::GuideTarget target = PressTargets::GuideClickTarget();
            engine::GameObject* over = nullptr;
            PressTargets::ScreenRect rect;
            // The target when a press reaches it, else the dialog that is read first.
            engine::GameObject* press = target.object && PressTargets::TakesPresses(target.object, &over)
                                            ? target.object
                                            : target.dialog;
            const bool pressable = press && PressTargets::ScreenRectOf(press, rect);
            if (pressable) {
                // Counts repeats of lost presses too, so a button that never answers also ends
                // here. The step fails on press 401, before that press is made. A plain guide step
                // is not counted.
                if (until && ++m_Presses > kGuidePresses)
                    return Fail("the guide still runs after " + std::to_string(kGuidePresses) + " presses (" +
                                target.step + ")");
                Trace(step, press, rect.Centre());
                PressAt(frame, rect.Centre());
                Watch(press);
                // Each press gives the next target the full waiting time, so a long guide is not
                // cut off while it moves on.
                if (until) m_Since = now;
                return;
            }
            if (late)
                Fail(kWaited +
                     (target.step.empty() ? std::string("no guide form showed a target")
                      : target.object
                          ? "at " + target.step + " the guide's target " + Unpressable(target.object, over)
                          : "at " + target.step + " the guide showed no target to press"));
            return;
        }
        }
    }
}

bool ReadPressScript(const std::string& file, std::vector<PressStep>& steps, std::string& error) {
    std::optional<std::string> text;
    // A read can fail by an exception or by an empty result; both come back to the caller as false
    // with an error.
    try {
        text = FileHelper::ReadFile(file);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!text) {
        error = "cannot read the press script " + file;
        return false;
    }
    if (!ParsePressScript(*text, steps, error)) {
        error = file + ": " + error;
        return false;
    }
    return true;
}

void PlayPresses(engine::Runtime& runtime, PressRunner& runner, double seconds, long frames, float step) {
    constexpr double kLongest = 24.0 * 3600.0; // a script that never ends stops after a day of game time
    const bool untilDone = seconds <= 0.0 && frames <= 0;
    const double length = seconds > 0.0 ? seconds : kLongest;
    // The frame limit backs up the time limit: 10 seconds at a step of 0.25 give 40 frames plus 10
    // to spare. A frame count above 0 replaces it, though a given length in seconds still applies.
    // The step must be above 0, as it is the divisor.
    const long guard = frames > 0 ? frames : long(std::ceil(length / double(step))) + 10;
    const auto start = engine::WallClock::UtcTicks() -
                       (seconds > 0.0 ? int64_t(seconds * double(engine::WallClock::TicksPerSecond)) : 0);
    engine::WallClock::SetNow(start);
    double passed = 0.0;
    runtime.RunUntil(
        [&] {
            engine::WallClock::Advance(engine::Time::unscaledDt);
            // While the game is paused its scaled time stands still, so unscaled time is counted;
            // otherwise a pause would keep the run from reaching its length.
            passed += engine::Time::timeScale > 0.f ? engine::Time::dt : engine::Time::unscaledDt;
            // A finished script ends the run only when no length was given; with seconds or frames
            // the game plays on to that limit.
            return runner.Failed() || passed + 1e-6 >= length || (untilDone && runner.Done());
        },
        int(std::min<long>(guard, INT_MAX)), step);
    runner.Unfinished();
}

// The returned pointer does not own the runner; the input source does. It must not be deleted, nor
// used after another source has taken its place.
PressRunner* InstallPressRunner(std::vector<PressStep> steps, const std::string& name) {
    auto runner = std::make_unique<PressRunner>(std::move(steps), name);
    PressRunner* raw = runner.get();
    engine::Input::SetSource(std::move(runner));
    return raw;
}

} // namespace Moru
