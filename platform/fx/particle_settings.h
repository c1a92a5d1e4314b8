#pragma once

#include "platform/core/type_registry.h"

namespace engine {

class Random;

// A value drawn anew for each particle, from `min` to `max`. Scene files write [min, max], or
// one number for a fixed value.
struct FloatRange {
  float min = 0, max = 0;
  float Draw(Random& random) const;
};

// `count` particles at once, `time` seconds into each cycle of the effect.
struct ParticleBurst {
  float time = 0;
  int count = 0;
};

template <>
struct FieldCodec<FloatRange> {
  static constexpr const char* kind = "a number or [min, max]";
  static bool Read(const nlohmann::json& v, FloatRange& out, FieldContext& ctx);
  static nlohmann::json Write(const FloatRange& value);
};

template <>
struct FieldCodec<ParticleBurst> {
  static constexpr const char* kind = "a burst {\"time\": seconds, \"count\": whole number}";
  static bool Read(const nlohmann::json& v, ParticleBurst& out, FieldContext& ctx);
  static nlohmann::json Write(const ParticleBurst& value);
};

}  // namespace engine
