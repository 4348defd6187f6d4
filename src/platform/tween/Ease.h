#pragma once

#include <optional>
#include <string_view>

namespace fl {

// Named easing shapes. Content refers to them by these exact names (see EaseFromName).
enum class Ease {
    Unset,  // the tween's default (OutQuad)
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

// What a tween uses when no ease was set.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for normalized time t, clamped to [0, 1]. Exactly 0 at t = 0 and exactly 1 at
// t = 1 for every ease, so tweens land on their end values; Back and Elastic overshoot between.
float EvaluateEase(Ease ease, float t);

// Case-insensitive, so "outQuad" typed by a designer still works; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace fl
