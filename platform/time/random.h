#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The game's one shared generator. Seeded from the clock unless a seed is given (for replays).
class Random {
 public:
  Random();
  explicit Random(std::uint64_t seed) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
  }
  std::uint64_t seed() const { return seed_; }

  // A whole number from `min`, included, up to `max`, excluded; `min` when the range is empty.
  int Range(int min, int max);
  // A real number from `min` to `max`, both included.
  float Range(float min, float max);
  // A real number from 0 to 1.
  float Value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
};

}  // namespace engine
