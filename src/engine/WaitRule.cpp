#include "engine/WaitRule.h"

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Float frame steps rarely sum to a round number exactly (50 steps of 0.02 fall short of
// 1 by two parts in a hundred million): a wait counts as done within this tolerance.
constexpr double kSecondsTolerance = 1e-5;
} // namespace

WaitRule WaitRule::NextFrame() {
    return WaitRule(Kind::NextFrame);
}
WaitRule WaitRule::Seconds(float seconds) {
    return WaitRule(Kind::Seconds, seconds);
}
WaitRule WaitRule::RealSeconds(float seconds) {
    return WaitRule(Kind::RealSeconds, seconds);
}
WaitRule WaitRule::EndOfFrame() {
    return WaitRule(Kind::EndOfFrame);
}
WaitRule WaitRule::FixedStep() {
    return WaitRule(Kind::FixedStep);
}
WaitRule WaitRule::Until(std::function<bool()> condition) {
    return WaitRule(Kind::Condition, 0.f, std::move(condition));
}
WaitRule WaitRule::While(std::function<bool()> condition) {
    return Until([c = std::move(condition)] { return !c(); });
}

void WaitRule::Begin(uint64_t fixedSteps) {
    m_Frame = Time::frame;
    const Runtime* rt = Runtime::Current();
    m_BeganInEndOfFrame = rt && rt->InFrame() && rt->CurrentPhase() == Phase::EndOfFrame;
    m_FixedSteps = fixedSteps;
    m_Accumulated = 0.0;
}

bool WaitRule::CheckInRoutinesPass() {
    switch (m_Kind) {
    case Kind::NextFrame:
        return Time::frame > m_Frame;
    case Kind::Seconds:
    case Kind::RealSeconds:
        // Time counts from the frames after the one the wait began in.
        if (Time::frame <= m_Frame) return false;
        m_Accumulated += m_Kind == Kind::Seconds ? Time::dt : Time::unscaledDt;
        return m_Accumulated + kSecondsTolerance >= double(m_Seconds);
    case Kind::Condition:
        return m_Condition();
    case Kind::EndOfFrame:
    case Kind::FixedStep:
        return false;
    }
    return false;
}

bool WaitRule::DueAtEndOfFrame() const {
    return m_Kind == Kind::EndOfFrame &&
           (Time::frame > m_Frame || (Time::frame == m_Frame && !m_BeganInEndOfFrame));
}

bool WaitRule::DueAtFixedStep(uint64_t fixedSteps) const {
    return m_Kind == Kind::FixedStep && m_FixedSteps < fixedSteps;
}

} // namespace engine
