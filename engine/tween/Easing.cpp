/*
 * Shapes linear tween progress with closed-form curves and maps each curve to its name in data.
 * Evaluate settles the ends and out-of-range input itself and hands just the values strictly
 * between 0 and 1 to Curve. Name and Parse search the same table, so a name written by one is read
 * back by the other.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <cstring>

#include "engine/core/math/Mathf.h"

namespace engine {
namespace {

// Overshoot of the Back curves (about 10 %), and its in-out variant.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Periods of the elastic curves.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Expects t strictly between 0 and 1. Some formulas miss the ends slightly: InElastic at 0 would
// give about -0.0005 and OutElastic at 1 about 1.0005, which Evaluate's end checks hide.
float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5 and mirror each other: t = 0.25 gives 0.125 and t = 0.75
            // gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42, so callers must accept values outside 0 to 1.
            // OutBack is this curve turned around, peaking near 1.1.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) {
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            }
            // v runs from -1 to 0 over the second half; at t = 0.5 it is -1 and the result is 0.5,
            // where the first half ends.
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t < 0.5f) {
                return -(std::pow(2.0f, 20.0f * t - 10.0f) *
                         std::sin((20.0f * t - 11.125f) * kElasticInOut)) *
                       0.5f;
            }
            return std::pow(2.0f, -20.0f * t + 10.0f) *
                       std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                   1.0f;
    }
    // Reached for a value outside the enum, which then moves linearly, in line with the "Linear"
    // that Name returns.
    return t;
}

struct Named {
    Ease ease;
    const char* name;
};
// A new curve needs a row here as well as a case in Curve; without the row Name reports it as
// "Linear" and Parse cannot find it.
constexpr Named kNames[] = {
    {Ease::Linear, "Linear"},         {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
};

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    // The ends are exact whatever the curve's float rounding, so a finished tween lands on its
    // end value to the last bit.
    if (!(t > 0.0f)) {
        return 0.0f;  // also catches NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Curve(ease, t);
}

const char* Easing::Name(Ease ease) {
    for (const Named& n : kNames) {
        if (n.ease == ease) {
            return n.name;
        }
    }
    return "Linear";
}

// The match is exact and case-sensitive, so "outquad" is not found. The name must not be null,
// since strcmp reads it.
bool Easing::Parse(const char* name, Ease& out) {
    for (const Named& n : kNames) {
        if (std::strcmp(n.name, name) == 0) {
            out = n.ease;
            return true;
        }
    }
    return false;
}

}  // namespace engine
