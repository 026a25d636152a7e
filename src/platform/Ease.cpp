/*
 * Turns progress into an eased fraction and converts curves to and from their names. Evaluate
 * clamps the input, settles the two ends itself and picks a formula for the rest. Most families
 * are written as an in-curve alone, from which Out and InOut derive the other two by mirroring.
 * Names and the Ease enumerators must keep the same order, because the name functions use the
 * position as the value.
 */
#include "platform/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform {
namespace {
constexpr float Pi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that they
// meet at 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second gives 0.25 + 0.75 =
// 1.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In/out pair from an in-curve: the first half runs it, the second half its mirror.
template <class F> float InOut(F in, float t) {
    // For the quadratic at 0.75 the second half gives 1 - 0.5 * 0.5 * 0.5 = 0.875. At 0.5 both
    // halves amount to in(1) / 2, so they join without a jump.
    return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}
// The in-curve turned half round: the quadratic at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
template <class F> float Out(F in, float t) {
    return 1.f - in(1.f - t);
}

float Pow(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}
float InSine(float t) {
    return 1.f - std::cos(t * Pi * 0.5f);
}
// The formula alone would give 2^-10 at 0, not 0.
float InExpo(float t) {
    return t <= 0.f ? 0.f : std::pow(2.f, 10.f * t - 10.f);
}
// The max keeps the root real if t exceeds 1.
float InCirc(float t) {
    return 1.f - std::sqrt(std::max(0.f, 1.f - t * t));
}
// Dips below 0 before rising: at 0.5 it is about -0.088.
float InBack(float t) {
    return t * t * ((BackOvershoot + 1.f) * t - BackOvershoot);
}
float InElastic(float t) {
    if (t <= 0.f || t >= 1.f) return t;
    return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * Pi / 3.f));
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}

constexpr std::array<std::string_view, 31> Names = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
} // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Returned directly, since the float arithmetic of the curves need not land exactly on 0 and
    // 1.
    if (t == 0.f || t == 1.f) return t;
    auto pow = [](int n) { return [n](float x) { return Pow(x, n); }; };
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return InSine(t);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.f) * 0.5f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return Out(pow(2), t);
    case Ease::InOutQuad:
        return InOut(pow(2), t);
    case Ease::InCubic:
        return Pow(t, 3);
    case Ease::OutCubic:
        return Out(pow(3), t);
    case Ease::InOutCubic:
        return InOut(pow(3), t);
    case Ease::InQuart:
        return Pow(t, 4);
    case Ease::OutQuart:
        return Out(pow(4), t);
    case Ease::InOutQuart:
        return InOut(pow(4), t);
    case Ease::InQuint:
        return Pow(t, 5);
    case Ease::OutQuint:
        return Out(pow(5), t);
    case Ease::InOutQuint:
        return InOut(pow(5), t);
    case Ease::InExpo:
        return InExpo(t);
    case Ease::OutExpo:
        return Out(InExpo, t);
    case Ease::InOutExpo:
        return InOut(InExpo, t);
    case Ease::InCirc:
        return InCirc(t);
    case Ease::OutCirc:
        return Out(InCirc, t);
    case Ease::InOutCirc:
        return InOut(InCirc, t);
    case Ease::InElastic:
        return InElastic(t);
    case Ease::OutElastic:
        return Out(InElastic, t);
    case Ease::InOutElastic:
        return InOut(InElastic, t);
    case Ease::InBack:
        return InBack(t);
    case Ease::OutBack:
        return Out(InBack, t);
    case Ease::InOutBack:
        return InOut(InBack, t);
    case Ease::InBounce:
        return InBounce(t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return InOut(InBounce, t);
    }
    // Reached only by a number outside the enumeration, which is treated as linear.
    return t;
}

std::optional<Ease> EaseByName(std::string_view name) {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    // A negative value becomes a huge size_t, so the one comparison below covers both ends.
    auto i = static_cast<size_t>(ease);
    return i < Names.size() ? Names[i] : std::string_view("Linear");
}

} // namespace platform
