#pragma once
#include <optional>
#include <string_view>

namespace platform {

// Easing curves: each maps progress 0..1 to an eased fraction that starts at 0 and ends
// at 1 (back and elastic curves overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The tweens' ease when none is chosen.
inline constexpr Ease DefaultEase = Ease::OutQuad;
// The overshoot of the back curves.
inline constexpr float BackOvershoot = 1.70158f;

// t is clamped to [0, 1]; the result is exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
// By member name ("OutBack"), for eases chosen in assets.
std::optional<Ease> EaseByName(std::string_view name);
std::string_view EaseName(Ease ease);

} // namespace platform
