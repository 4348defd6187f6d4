/*
 * Turns normalized time into eased progress and maps eases to and from their names. EvaluateEase
 * settles the ends itself and passes on only times strictly between 0 and 1, the range the
 * formulas in Evaluate count on. The name table is indexed by the enum's numeric value, so both
 * name lookups depend on the table and the enum keeping the same order.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "platform/math/Mathf.h"

namespace fl {
namespace {

// How far the Back shapes pull past their ends. InBack stays below zero until t reaches c / (c +
// 1), about 0.63 for this value.
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BACK_IN_OUT_OVERSHOOT = BACK_OVERSHOOT * 1.525f;
// Turns scaled time into radians. Evaluate multiplies t by 10 first, so one full wave takes 3 / 10
// of the tween; the in-out version multiplies by 20 and takes 4.5 / 20.
constexpr float ELASTIC_PERIOD = 2.0f * Mathf::PI / 3.0f;
constexpr float ELASTIC_IN_OUT_PERIOD = 2.0f * Mathf::PI / 4.5f;

constexpr std::array<std::string_view, 32> NAMES = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(static_cast<size_t>(Ease::InOutBounce) + 1 == NAMES.size(), "every ease needs a name");

// Four upward parabolas that meet at the value 1 where t * 2.75 is 1, 2 and 2.5. The last three
// bottom out at 0.75, 0.9375 and 0.984375. Since n is d squared, the first arc climbs from 0 to 1
// just as t reaches 1 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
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

float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Unset:
            // DEFAULT_EASE must never be Unset itself, or this call would recurse without end.
            return Evaluate(DEFAULT_EASE, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // The in-out shapes run the In curve at half size, then its mirror image. Here t =
            // 0.25 gives 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
        case Ease::InExpo:
            // Near t = 0 this is about 2^-10, or 0.001, so the pinned start hides a tiny step.
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * ELASTIC_PERIOD);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * ELASTIC_PERIOD) + 1.0f;
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -PI / 2 and the wave -1, so both halves meet at 0.5.
            float wave = std::sin((20.0f * t - 11.125f) * ELASTIC_IN_OUT_PERIOD);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * wave) * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * wave * 0.5f + 1.0f;
        }
        case Ease::InBack:
            return (BACK_OVERSHOOT + 1.0f) * t * t * t - BACK_OVERSHOOT * t * t;
        case Ease::OutBack: {
            // u runs from -1 to 0, which makes this InBack played backwards and turned upside
            // down.
            float u = t - 1.0f;
            return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = BACK_IN_OUT_OVERSHOOT;
            if (t < 0.5f)
                return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) * 0.5f;
            float u = 2.0f * t - 2.0f;
            return (u * u * ((c + 1.0f) * u + c) + 2.0f) * 0.5f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

}  // namespace

// The first test is negated so that NaN also gives 0 instead of reaching the formulas.
float EvaluateEase(Ease ease, float t) {
    // The formulas only approach their ends (Expo, Elastic) or round near them; pin both ends.
    if (!(t > 0.0f))
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    return Evaluate(ease, t);
}

// Unset is in the table as well, so its name yields Ease::Unset and not an empty result.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < NAMES.size(); ++i) {
        if (SameIgnoringCase(NAMES[i], name))
            return static_cast<Ease>(i);
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    auto index = static_cast<size_t>(ease);
    // A negative value becomes a huge index in the cast, so it too gets the empty view.
    return index < NAMES.size() ? NAMES[index] : std::string_view{};
}

}  // namespace fl
