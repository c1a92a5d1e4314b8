/*
 * Turns a sound's samples into figures for loudness, bass loss, treble share and silence. Measure
 * doubles a loop first, then compares readings taken before and after HighPass, so both sides of
 * each comparison cover the same stretch. LongestSilenceInLoop gets the single copy, because it
 * goes round the seam by itself. Minus infinity from Loudness means there was no reading, and
 * Measure has to catch it before subtracting.
 */
#include "tests/unit/sound_measures.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace engine::testing {
namespace {

constexpr double kLoudnessWindowSeconds = 0.4;
constexpr double kSilenceWindowSeconds = 0.005;
constexpr double kSilenceDbfs = -60;

struct StateDeleter {
  // ebur128_destroy wants the address of the pointer so it can null it; here that clears only the
  // parameter, a copy of what the unique_ptr held.
  void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

// One second-order section, as in the audio EQ cookbook.
class HighPassSection {
 public:
  HighPassSection(int sample_rate, double cutoff, double q) {
    const double w0 = 2 * std::numbers::pi * cutoff / sample_rate;
    const double alpha = std::sin(w0) / (2 * q);
    const double a0 = 1 + alpha;
    // Dividing by a0 here spares Next the division. b0 + b1 + b2 comes to zero, so a constant
    // offset dies away in the output.
    b0_ = (1 + std::cos(w0)) / 2 / a0;
    b1_ = -(1 + std::cos(w0)) / a0;
    b2_ = b0_;
    a1_ = -2 * std::cos(w0) / a0;
    a2_ = (1 - alpha) / a0;
  }
  double Next(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first; the other way round, both would hold the newest sample.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Energy(const std::vector<double>& samples) {
  double sum = 0;
  for (double s : samples) sum += s * s;
  return sum;
}

}  // namespace

double Loudness(const std::vector<double>& samples, int sample_rate) {
  std::unique_ptr<ebur128_state, StateDeleter> state(
      ebur128_init(1, static_cast<unsigned long>(sample_rate), EBUR128_MODE_I));
  if (!state) return -HUGE_VAL;
  std::vector<double> heard = samples;
  const auto window = static_cast<std::size_t>(std::lround(kLoudnessWindowSeconds * sample_rate));
  // Integrated loudness is built from whole 0.4 s blocks, 17640 samples at 44100 Hz, so a shorter
  // clip would give no reading without the padding.
  if (heard.size() < window) heard.resize(window, 0.0);
  double loudness = -HUGE_VAL;
  if (ebur128_add_frames_double(state.get(), heard.data(), heard.size()) != EBUR128_SUCCESS ||
      ebur128_loudness_global(state.get(), &loudness) != EBUR128_SUCCESS) {
    return -HUGE_VAL;
  }
  return loudness;
}

std::vector<double> HighPass(const std::vector<double>& samples, int sample_rate, double cutoff) {
  // Butterworth: two sections whose Q are those of a fourth-order pole pair.
  HighPassSection first(sample_rate, cutoff, 0.54119610);
  HighPassSection second(sample_rate, cutoff, 1.30656296);
  std::vector<double> out(samples.size());
  for (std::size_t n = 0; n < samples.size(); ++n) out[n] = second.Next(first.Next(samples[n]));
  return out;
}

double LongestSilenceInLoop(const std::vector<double>& samples, int sample_rate) {
  const auto window = static_cast<std::size_t>(std::lround(kSilenceWindowSeconds * sample_rate));
  // Only whole windows count: at 44100 Hz a window is 221 samples, so one second gives 199 and its
  // last 121 samples are not looked at.
  const std::size_t count = samples.size() / window;
  if (count == 0) return 0;
  const double floor = std::pow(10.0, kSilenceDbfs / 20);
  std::vector<bool> silent(count);
  for (std::size_t w = 0; w < count; ++w) {
    double sum = 0;
    for (std::size_t n = w * window; n < (w + 1) * window; ++n) sum += samples[n] * samples[n];
    silent[w] = std::sqrt(sum / window) < floor;
  }
  // Twice round, so a run across the seam is counted whole.
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t i = 0; i < 2 * count; ++i) {
    run = silent[i % count] ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // In a loop that is silent throughout, the run reaches 2 * count, hence the cap at one round.
  return static_cast<double>(std::min(longest, count) * window) / sample_rate;
}

SoundMeasures Measure(const std::vector<double>& samples, int sample_rate, bool loops) {
  std::vector<double> heard = samples;
  if (loops) heard.insert(heard.end(), samples.begin(), samples.end());
  SoundMeasures m;
  m.loudness = Loudness(heard, sample_rate);
  // A sound with nothing above 300 Hz is lost whole.
  const double above_300 = Loudness(HighPass(heard, sample_rate, 300), sample_rate);
  // Infinity exceeds every finite limit, so such a sound fails an upper bound on the loss.
  m.lost_above_300 = std::isfinite(above_300) ? m.loudness - above_300 : HUGE_VAL;
  const double energy = Energy(heard);
  m.share_above_5k = energy > 0 ? Energy(HighPass(heard, sample_rate, 5000)) / energy : 0;
  m.longest_silence = loops ? LongestSilenceInLoop(samples, sample_rate) : 0;
  return m;
}

}  // namespace engine::testing
