/*
 * Holds the per-sample building blocks of a voice: a waveform evaluated from its phase, and a
 * two-pole filter. Oscillate keeps no state, so the caller advances the phase; Biquad remembers
 * its past in two values that survive a cutoff change, which lets the cutoff move mid-sound.
 */
#include "platform/audio/synth_dsp.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::audio {
namespace {

// Correction for a jump at phase 0, non-zero only within one step of it. With step 0.1 and t =
// 0.05 it is -0.25, so a square reads 0.75 instead of 1.
double PolyBlep(double t, double step) {
  if (t < step) {
    t /= step;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - step) {
    t = (t - 1.0) / step;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double Wrap(double phase) { return phase - std::floor(phase); }

}  // namespace

double Oscillate(Wave wave, double phase, double step, double duty) {
  switch (wave) {
    case Wave::kSine:
      return std::sin(2.0 * std::numbers::pi * phase);
    case Wave::kTriangle:
      return 1.0 - 4.0 * std::fabs(Wrap(phase + 0.25) - 0.5);
    case Wave::kSaw: {
      // Shifting by half a cycle makes the saw start at zero and puts its jump at phase 0.5.
      const double p = Wrap(phase + 0.5);
      return 2.0 * p - 1.0 - PolyBlep(p, step);
    }
    case Wave::kSquare: {
      double value = phase < duty ? 1.0 : -1.0;
      value += PolyBlep(phase, step);
      value -= PolyBlep(Wrap(phase + 1.0 - duty), step);
      // A narrow pulse sits off centre; removing its average keeps the mix centred.
      return value - (2.0 * duty - 1.0);
    }
    case Wave::kNoise:
      return 0.0;
  }
  return 0.0;
}

void Biquad::SetCutoff(double cutoff, int sample_rate) {
  // Stays below half the sample rate, where the formulas break down: 44100 Hz allows up to 19845
  // Hz.
  cutoff = std::clamp(cutoff, 10.0, 0.45 * sample_rate);
  const double w0 = 2.0 * std::numbers::pi * cutoff / sample_rate;
  const double cos_w0 = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * q_);
  double b0 = 1.0, b1 = 0.0, b2 = 0.0;
  switch (type_) {
    case FilterType::kLowPass:
      b0 = b2 = (1.0 - cos_w0) / 2.0;
      b1 = 1.0 - cos_w0;
      break;
    case FilterType::kHighPass:
      b0 = b2 = (1.0 + cos_w0) / 2.0;
      b1 = -(1.0 + cos_w0);
      break;
    case FilterType::kBandPass:
      b0 = alpha;
      b2 = -alpha;
      break;
    case FilterType::kNone:
      return;
  }
  const double a0 = 1.0 + alpha;
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cos_w0 / a0;
  a2_ = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
  const double y = b0_ * x + z1_;
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return y;
}

}  // namespace engine::audio
