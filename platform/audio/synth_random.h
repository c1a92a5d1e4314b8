#pragma once

#include <cstdint>

namespace engine::audio {

// A tiny generator with a fixed algorithm: standard library distributions differ between
// library versions, and a sound must not change when the toolchain does.
class NoiseSource {
 public:
  explicit NoiseSource(uint64_t seed) : state_(seed) {}
  uint64_t NextBits();
  // Uniform in [-1, 1).
  double NextSigned() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-52 - 1.0; }

 private:
  uint64_t state_;
};

// Gives each voice its own stream, so adding a layer leaves the others' noise unchanged.
uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b = 0);

}  // namespace engine::audio
