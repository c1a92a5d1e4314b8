#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/type_registry.h"
#include "platform/tween/ease.h"

namespace engine {

// How a rotation shake repeats: once, again and again, or forth and back endlessly.
enum class ShakeLoop : unsigned char { kNone, kLoop, kPingPong };

// A rotation shake as a settings table names it:
//   {"z": 12, "time": 0.6, "delay": 0.2, "looptype": "pingpong", "easetype": "easeOutSine"}
// "z" is the swing in degrees, "time" the length in seconds. Keys it does not know are ignored.
struct ShakeSettings {
  float z = 0;
  double time = 1;
  double delay = 0;
  ShakeLoop loop = ShakeLoop::kNone;
  // Runs the swings through the curve: a linear shake swings evenly while it fades.
  Ease ease = Ease::kLinear;

  // Reads what it can; each problem (a wrong kind of value, an unknown loop or curve name)
  // leaves that setting at its default and is appended to `problems` if given.
  static ShakeSettings FromTable(const nlohmann::json& table,
                                 std::vector<std::string>* problems = nullptr);
};

// Full back-and-forth swings a shake of `seconds` makes: about six a second, at least one.
int ShakeSwings(double seconds);

// The shake's offset from rest at eased progress `e`: a sine of `swings` periods whose
// amplitude falls from `amplitude` to zero, so it starts and ends exactly at rest.
float RotationShakeOffset(float amplitude, float swings, float e);

// A settings table as a component field in a scene file.
template <>
struct FieldCodec<ShakeSettings> {
  static constexpr const char* kind = "a shake settings table {\"z\": degrees, \"time\": s, ...}";
  static bool Read(const nlohmann::json& v, ShakeSettings& out, FieldContext& ctx) {
    if (!v.is_object()) return false;
    std::vector<std::string> problems;
    out = ShakeSettings::FromTable(v, &problems);
    for (const std::string& problem : problems) ctx.Error(problem);
    return true;
  }
  static nlohmann::json Write(const ShakeSettings& value) {
    const char* loop = value.loop == ShakeLoop::kLoop       ? "loop"
                       : value.loop == ShakeLoop::kPingPong ? "pingpong"
                                                            : "none";
    return {{"z", NumberJson(value.z)},
            {"time", NumberJson(value.time)},
            {"delay", NumberJson(value.delay)},
            {"looptype", loop},
            {"easetype", FieldCodec<Ease>::Write(value.ease)}};
  }
};

}  // namespace engine
