/*
 * Reads and writes particle ranges and bursts as scene JSON, and draws a value from a range. Read
 * returns false for JSON of the wrong shape; a value of the right shape that breaks a rule is
 * reported through the context instead, and Read still returns true.
 */
#include "platform/fx/particle_settings.h"

#include "platform/time/random.h"

namespace engine {

float FloatRange::Draw(Random& random) const { return random.Range(min, max); }

bool FieldCodec<FloatRange>::Read(const nlohmann::json& v, FloatRange& out, FieldContext& ctx) {
  if (HoldsNumber<float>(v)) {
    out.min = out.max = v.get<float>();
    return true;
  }
  if (!v.is_array() || v.size() != 2 || !HoldsNumber<float>(v[0]) || !HoldsNumber<float>(v[1])) {
    return false;
  }
  out = {v[0].get<float>(), v[1].get<float>()};
  // A reversed range such as [5, 2] is reported but stays in `out` as written.
  if (out.min > out.max) ctx.Error("the range's min should not be above its max");
  return true;
}

nlohmann::json FieldCodec<FloatRange>::Write(const FloatRange& value) {
  // Equal ends go out as one number, so [3, 3] is written as 3.
  if (value.min == value.max) return NumberJson(value.min);
  return {NumberJson(value.min), NumberJson(value.max)};
}

bool FieldCodec<ParticleBurst>::Read(const nlohmann::json& v, ParticleBurst& out,
                                     FieldContext& ctx) {
  if (!v.is_object() || !v.contains("time") || !HoldsNumber<float>(v["time"]) ||
      !v.contains("count") || !v["count"].is_number_integer()) {
    return false;
  }
  for (const auto& [key, value] : v.items()) {
    if (key != "time" && key != "count") ctx.Error("unknown key \"" + key + "\" in a burst");
  }
  // The shape check lets whole numbers of any size through; one too large for an int, such as
  // 3000000000, stops here and leaves `out` untouched.
  if (!HoldsNumber<int>(v["count"])) {
    ctx.Error("a burst's count of " + v["count"].dump() + " is more than any effect holds");
    return true;
  }
  out = {v["time"].get<float>(), v["count"].get<int>()};
  if (out.time < 0 || out.count < 0) ctx.Error("a burst's time and count should not be negative");
  return true;
}

nlohmann::json FieldCodec<ParticleBurst>::Write(const ParticleBurst& value) {
  return {{"time", NumberJson(value.time)}, {"count", value.count}};
}

}  // namespace engine
