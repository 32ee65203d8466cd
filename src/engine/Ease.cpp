/*
 * Turns a tween's elapsed fraction into the fraction of change to apply, and converts eases to and
 * from their names. The evaluation is a pure function of the ease and the time, so a tween can be
 * sampled at any point and in any order. The name table is tied to the enum by position alone.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace bivio {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

float OutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Indexed by the enum's value in both directions, so the order here must match the order in
// `Ease`, and the array size must grow with it.
constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic", "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
}  // namespace

float Evaluate(Ease ease, float t) {
    // Pins both ends exactly: InExpo's formula would give about 0.001 at 0, and the circular
    // curves would take the root of a negative number beyond 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * PI / 2);
        case Ease::OutSine:
            return std::sin(t * PI / 2);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            // The halves meet at 0.5; at t = 0.75 the second gives -1 + 2.5 * 0.75 = 0.875.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * std::pow(t - 1, 4.0f);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1 + std::pow(t - 1, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 + 16 * std::pow(t - 1, 5.0f);
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Ease::InElastic:
            // A sine with a period of 0.3 in t, under an envelope that doubles every 0.1.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * PI / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * PI / 3)) + 1;
        case Ease::InOutElastic: {
            float c = 2 * PI / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                       : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
        }
        case Ease::InBack:
            // Negative until t reaches BACK / (BACK + 1), about 0.63; at t = 0.5 it is about
            // -0.088.
            return t * t * ((BACK + 1) * t - BACK);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((BACK + 1) * u + BACK) + 1;
        }
        case Ease::InOutBack: {
            float u = t * 2;
            if (u < 1) return 0.5f * (u * u * ((BACK_IN_OUT + 1) * u - BACK_IN_OUT));
            // Moves the second half from 1..2 to -1..0, so the curve ends at rest on 1. At t =
            // 0.75, u is -0.5 and the result is about 1.1, past the target.
            u -= 2;
            return 0.5f * (u * u * ((BACK_IN_OUT + 1) * u + BACK_IN_OUT) + 2);
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
            // OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached just for a value outside the enumerators, which is then treated as linear.
    return t;
}

std::string_view EaseName(Ease ease) {
    return NAMES[static_cast<std::size_t>(ease)];
}

// The match is exact, including case; an unknown name gives an empty result, leaving the fallback
// to the caller.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (NAMES[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

}  // namespace bivio
