#include "platform/time/random.h"

#include <chrono>

namespace engine {

Random::Random() {
  Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Unbiased and independent of the standard library's distribution algorithms, so a seeded run
  // draws the same numbers on every platform.
  std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do {
    draw = engine_();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace engine
