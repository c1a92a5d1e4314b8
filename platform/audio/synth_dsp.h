#pragma once

#include "platform/audio/synth_description.h"

namespace engine::audio {

// One cycle of `wave` at `phase` in [0, 1), starting at zero where the shape allows. `step` is
// the phase advance per sample, used to round off the jumps of square and saw waves, which
// would otherwise alias into a harsh fizz at high pitches.
double Oscillate(Wave wave, double phase, double step, double duty);

// Second-order filter whose cutoff may move while it runs.
class Biquad {
 public:
  Biquad(FilterType type, double q) : type_(type), q_(q) {}
  void SetCutoff(double cutoff, int sample_rate);
  double Process(double x);

 private:
  FilterType type_;
  double q_;
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double z1_ = 0.0, z2_ = 0.0;
};

}  // namespace engine::audio
