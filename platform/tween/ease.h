#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace engine {

template <class E>
struct EnumNames;

// Easing curves: how a tween's progress (time fraction t from 0 to 1) maps to the fraction of
// the change applied. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1.
enum class Ease : unsigned char {
  kLinear,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInQuart,
  kOutQuart,
  kInOutQuart,
  kInQuint,
  kOutQuint,
  kInOutQuint,
  kInSine,
  kOutSine,
  kInOutSine,
  kInExpo,
  kOutExpo,
  kInOutExpo,
  kInCirc,
  kOutCirc,
  kInOutCirc,
  kInBack,
  kOutBack,
  kInOutBack,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBounce,
  kOutBounce,
  kInOutBounce,
};

// The overshoot of the back curves.
constexpr float kBackOvershoot = 1.70158f;

using EaseFunction = float (*)(float t);

// The curve's pure function of t in [0, 1].
EaseFunction EaseCurve(Ease ease);

// The curve's value at t; t is clamped to [0, 1], so the ends are exact.
inline float EaseValue(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return EaseCurve(ease)(t);
}

// A curve by name, as scene files and settings tables write it: "out_quad", and also the
// spellings other tools use ("OutQuad", "easeOutQuad", "linear"); case and '_' are ignored.
std::optional<Ease> FindEase(std::string_view name);

template <>
struct EnumNames<Ease> {
  static constexpr std::pair<const char*, Ease> values[] = {
      {"linear", Ease::kLinear},
      {"in_quad", Ease::kInQuad},
      {"out_quad", Ease::kOutQuad},
      {"in_out_quad", Ease::kInOutQuad},
      {"in_cubic", Ease::kInCubic},
      {"out_cubic", Ease::kOutCubic},
      {"in_out_cubic", Ease::kInOutCubic},
      {"in_quart", Ease::kInQuart},
      {"out_quart", Ease::kOutQuart},
      {"in_out_quart", Ease::kInOutQuart},
      {"in_quint", Ease::kInQuint},
      {"out_quint", Ease::kOutQuint},
      {"in_out_quint", Ease::kInOutQuint},
      {"in_sine", Ease::kInSine},
      {"out_sine", Ease::kOutSine},
      {"in_out_sine", Ease::kInOutSine},
      {"in_expo", Ease::kInExpo},
      {"out_expo", Ease::kOutExpo},
      {"in_out_expo", Ease::kInOutExpo},
      {"in_circ", Ease::kInCirc},
      {"out_circ", Ease::kOutCirc},
      {"in_out_circ", Ease::kInOutCirc},
      {"in_back", Ease::kInBack},
      {"out_back", Ease::kOutBack},
      {"in_out_back", Ease::kInOutBack},
      {"in_elastic", Ease::kInElastic},
      {"out_elastic", Ease::kOutElastic},
      {"in_out_elastic", Ease::kInOutElastic},
      {"in_bounce", Ease::kInBounce},
      {"out_bounce", Ease::kOutBounce},
      {"in_out_bounce", Ease::kInOutBounce},
  };
};

}  // namespace engine
