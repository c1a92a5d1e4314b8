/*
 * Makes repeatable noise bits by stepping a 64-bit state and scrambling it; MixSeed runs one such
 * step on its combined inputs to derive a new seed.
 */
#include "platform/audio/synth_random.h"

namespace engine::audio {

uint64_t NoiseSource::NextBits() {
  state_ += 0x9E3779B97F4A7C15ULL;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint64_t MixSeed(uint64_t seed, uint64_t a, uint64_t b) {
  NoiseSource mixer(seed ^ (a * 0xD6E8FEB86659FD93ULL) ^ (b * 0xA0761D6478BD642FULL));
  return mixer.NextBits();
}

}  // namespace engine::audio
