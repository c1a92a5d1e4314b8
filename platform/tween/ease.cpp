/*
 * Holds the easing formulas and finds them in two ways: by enumerator, as an index into a table of
 * function pointers, and by name, through the enumerator's name table. Both lookups rest on the
 * curves, the enumerators and the names standing in one order, part of which is checked at compile
 * time. The formulas expect t in [0, 1]; EaseValue clamps before it calls them, but a caller that
 * uses the pointer from EaseCurve has to keep to that range itself.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// One more than the overshoot, so that InBack ends at 1: 2.70158 - 1.70158.
constexpr float kBackIn = kBackOvershoot + 1.0f;
constexpr float kBackInOut = kBackOvershoot * 1.525f;

float Linear(float t) { return t; }
float InQuad(float t) { return t * t; }
// This is 1 - (1 - t)^2 multiplied out.
float OutQuad(float t) { return t * (2.0f - t); }
float InOutQuad(float t) {
  if (t < 0.5f) return 2.0f * t * t;
  float u = -2.0f * t + 2.0f;
  return 1.0f - u * u / 2.0f;
}
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u;
}
float InOutCubic(float t) {
  if (t < 0.5f) return 4.0f * t * t * t;
  float u = -2.0f * t + 2.0f;
  return 1.0f - u * u * u / 2.0f;
}
float InQuart(float t) { return t * t * t * t; }
float OutQuart(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u * u;
}
float InOutQuart(float t) {
  if (t < 0.5f) return 8.0f * t * t * t * t;
  float u = -2.0f * t + 2.0f;
  return 1.0f - u * u * u * u / 2.0f;
}
float InQuint(float t) { return t * t * t * t * t; }
float OutQuint(float t) {
  float u = 1.0f - t;
  return 1.0f - u * u * u * u * u;
}
float InOutQuint(float t) {
  if (t < 0.5f) return 16.0f * t * t * t * t * t;
  float u = -2.0f * t + 2.0f;
  return 1.0f - u * u * u * u * u / 2.0f;
}
float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }
// The exponential and elastic curves only approach their ends, so the ends are set.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f); }
// Only the far end needs setting: the formula gives 1 - 1 = 0 at t = 0, but 1 - 2^-10, about
// 0.999, at t = 1.
float OutExpo(float t) { return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                  : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}
// The root is real only while t is within [-1, 1]; beyond that the result is NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) {
  float u = t - 1.0f;
  return std::sqrt(1.0f - u * u);
}
float InOutCirc(float t) {
  if (t < 0.5f) {
    float u = 2.0f * t;
    return (1.0f - std::sqrt(1.0f - u * u)) / 2.0f;
  }
  float u = -2.0f * t + 2.0f;
  return (std::sqrt(1.0f - u * u) + 1.0f) / 2.0f;
}
// Leaves the range 0 to 1 on the way: at t = 0.5 it is about -0.088, so a tween first moves away
// from its end.
float InBack(float t) { return kBackIn * t * t * t - kBackOvershoot * t * t; }
float OutBack(float t) {
  float u = t - 1.0f;
  return 1.0f + kBackIn * u * u * u + kBackOvershoot * u * u;
}
float InOutBack(float t) {
  if (t < 0.5f) {
    float u = 2.0f * t;
    return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
  }
  float u = 2.0f * t - 2.0f;
  return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
}
// The shift of 0.75 puts the sine at -1 for t = 0, so the curve rises from 0. A swing takes 0.3 of
// t, as 10 * 0.3 fills the period of 3.
float OutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float kPeriod = 2.0f * kPi / 3.0f;
  return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kPeriod) + 1.0f;
}
float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
// At t = 0.5 the sine is -1 and both branches give 0.5, so the halves join without a step.
float InOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  constexpr float kPeriod = 2.0f * kPi / 4.5f;
  float s = std::sin((20.0f * t - 11.125f) * kPeriod);
  return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f
                  : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}
// Four arcs of one parabola, joined where they reach 1. As kN is kD squared, the first gives 1 at
// t = 1 / kD; the second dips to 0.75 at 1.5 / kD and is back at 0.25 + 0.75 = 1 at 2 / kD.
float OutBounce(float t) {
  constexpr float kN = 7.5625f, kD = 2.75f;
  if (t < 1.0f / kD) return kN * t * t;
  if (t < 2.0f / kD) {
    t -= 1.5f / kD;
    return kN * t * t + 0.75f;
  }
  if (t < 2.5f / kD) {
    t -= 2.25f / kD;
    return kN * t * t + 0.9375f;
  }
  t -= 2.625f / kD;
  return kN * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
  return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                  : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// In the order of the Ease enumerators.
constexpr std::array<EaseFunction, 31> kCurves = {
    Linear,    InQuad,     OutQuad,    InOutQuad,    InCubic,    OutCubic,  InOutCubic, InQuart,
    OutQuart,  InOutQuart, InQuint,    OutQuint,     InOutQuint, InSine,    OutSine,    InOutSine,
    InExpo,    OutExpo,    InOutExpo,  InCirc,       OutCirc,    InOutCirc, InBack,     OutBack,
    InOutBack, InElastic,  OutElastic, InOutElastic, InBounce,   OutBounce, InOutBounce};
// True if row i of the name table holds enumerator i and there are as many names as curves. Only
// the length of kCurves is compared, so the order of the functions in it has to be kept by hand.
constexpr bool NamesInEnumOrder() {
  for (std::size_t i = 0; i < std::size(EnumNames<Ease>::values); ++i) {
    if (static_cast<std::size_t>(EnumNames<Ease>::values[i].second) != i) return false;
  }
  return std::size(EnumNames<Ease>::values) == kCurves.size();
}
static_assert(NamesInEnumOrder());

// Lower case without '_', '-' or spaces: "in_out_quad", "InOutQuad" and "inOutQuad" agree.
std::string Squeeze(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (c == '_' || c == '-' || c == ' ') continue;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

}  // namespace

// The index is not checked, so `ease` must be one of the enumerators.
EaseFunction EaseCurve(Ease ease) { return kCurves[static_cast<std::size_t>(ease)]; }

std::optional<Ease> FindEase(std::string_view name) {
  std::string wanted = Squeeze(name);
  // "easeOutQuad" arrives here as "easeoutquad" and goes on as "outquad". The bare word "ease" is
  // left whole and matches no curve.
  if (wanted.starts_with("ease") && wanted.size() > 4) wanted.erase(0, 4);
  for (const auto& [ease_name, ease] : EnumNames<Ease>::values) {
    if (Squeeze(ease_name) == wanted) return ease;
  }
  return std::nullopt;
}

}  // namespace engine
