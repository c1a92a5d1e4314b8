#pragma once

#include <vector>

namespace engine::testing {

// What a listener hears of one sound, measured on its samples (full scale is 1) as a mixer
// would play them: a loop twice round, so a seam counts, and a one-shot once.
struct SoundMeasures {
  double loudness = 0;         // EBU R128 integrated loudness, LUFS
  double lost_above_300 = 0;   // LU lost when nothing under 300 Hz is reproduced
  double share_above_5k = 0;   // share of the energy above 5 kHz, 0 to 1
  double longest_silence = 0;  // seconds, round the seam of a loop; 0 for a one-shot
};

SoundMeasures Measure(const std::vector<double>& samples, int sample_rate, bool loops);

// EBU R128 integrated loudness (libebur128). A clip shorter than the 400 ms measuring window
// is heard with silence after it, as a listener hears a click.
double Loudness(const std::vector<double>& samples, int sample_rate);

// A fourth-order Butterworth high-pass: a small speaker's low end, or the hiss of a sound.
std::vector<double> HighPass(const std::vector<double>& samples, int sample_rate, double cutoff);

// The longest run of 5 ms stretches under -60 dBFS, going round from the end to the start.
double LongestSilenceInLoop(const std::vector<double>& samples, int sample_rate);

}  // namespace engine::testing
