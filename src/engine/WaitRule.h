#pragma once
#include <cstdint>
#include <functional>

namespace engine {

// When a suspended coroutine goes on. Routines and awaitable tasks keep their own
// coroutine types and schedulers, but every wait either of them offers is one of these
// rules, begun and checked the same way:
//   next frame     the routines phase of the next frame
//   seconds        the first routines pass where the scaled frame steps summed since the
//                  wait reach s (overshoot dropped; 0 is the next frame; stops at time
//                  scale 0); real seconds the same with unscaled steps
//   end of frame   the end-of-frame phase of this frame; begun inside that phase, of the
//                  next frame (so an "every end of frame" loop runs once per frame)
//   fixed step     after the next fixed step's physics and OnFixedStep calls
//   condition      checked in every routines pass after the wait began
class WaitRule {
public:
    enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, FixedStep, Condition };

    static WaitRule NextFrame();
    static WaitRule Seconds(float seconds);
    static WaitRule RealSeconds(float seconds);
    static WaitRule EndOfFrame();
    static WaitRule FixedStep();
    static WaitRule Until(std::function<bool()> condition);
    static WaitRule While(std::function<bool()> condition);

    Kind GetKind() const { return m_Kind; }
    // A condition rule whose condition holds already.
    bool HoldsNow() const { return m_Kind == Kind::Condition && m_Condition(); }

    // When the coroutine suspends on the rule: the frame, the phase and the fixed steps
    // counted so far (by the caller's scheduler) are noted.
    void Begin(uint64_t fixedSteps = 0);
    // Once per routines pass while waiting; true when the coroutine goes on now.
    bool CheckInRoutinesPass();
    bool DueAtEndOfFrame() const;
    bool DueAtFixedStep(uint64_t fixedSteps) const;

private:
    explicit WaitRule(Kind kind, float seconds = 0.f, std::function<bool()> condition = {})
        : m_Kind(kind), m_Seconds(seconds), m_Condition(std::move(condition)) {}

    Kind m_Kind;
    float m_Seconds;
    std::function<bool()> m_Condition;
    int64_t m_Frame = 0;
    bool m_BeganInEndOfFrame = false;
    uint64_t m_FixedSteps = 0;
    double m_Accumulated = 0.0;
};

} // namespace engine
