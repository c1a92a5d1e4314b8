/*
 * Computes a note's loudness over time from its age and how long it is held, without stored state.
 */
#include "platform/audio/synth_envelope.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

constexpr double kCurveSteepness = 4.0;

// 1 at x = 0 falling to 0 at x = 1, steep at first like a natural decay.
double FallCurve(double x) {
  // The bare exponential would stop at about 0.018; subtracting that and rescaling makes it reach
  // exactly 0.
  static const double floor = std::exp(-kCurveSteepness);
  return (std::exp(-kCurveSteepness * x) - floor) / (1.0 - floor);
}

}  // namespace

double AdsrEnvelope::HeldLevel(double t) const {
  if (t < attack) return attack > 0.0 ? t / attack : 1.0;
  const double into_decay = t - attack;
  if (decay > 0.0 && into_decay < decay) {
    return sustain + (1.0 - sustain) * FallCurve(into_decay / decay);
  }
  return sustain;
}

double AdsrEnvelope::Level(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t <= gate) return HeldLevel(t);
  const double into_release = t - gate;
  if (into_release >= release) return 0.0;
  // Release falls from the level reached at the gate, so a note let go halfway through its attack
  // fades from 0.5.
  return HeldLevel(gate) * FallCurve(std::clamp(into_release / release, 0.0, 1.0));
}

}  // namespace engine::audio
