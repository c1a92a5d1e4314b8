/*
 * Renders one voice of a layer and mixes it into a shared buffer. Sample by sample, RenderVoice
 * makes either noise or a sum of oscillating tones, sends it through the layer's filters in order,
 * and scales it by envelope, tremolo and voice gain. Tone phases and filter state carry over from
 * one sample to the next, so samples must be computed in order from the voice's start.
 */
#include "platform/audio/synth_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/synth_dsp.h"
#include "platform/audio/synth_random.h"

namespace engine::audio {
namespace {

// Moving the cutoff every sample costs trig calls for no audible gain.
constexpr int kFilterUpdateInterval = 16;
// Overtones this close to the Nyquist limit fold back as inharmonic whistles.
constexpr double kHighestPartialFraction = 0.45;

// Moves by equal ratios, as pitch is heard: from 400 to 1600 Hz the halfway point is 800, not
// 1000. Both ends must be above zero, and a slide_time of 0 jumps straight to the end value.
double Slide(double from, double to, double t, double slide_time) {
  if (from == to) return from;
  const double progress = slide_time > 0.0 ? std::min(t / slide_time, 1.0) : 1.0;
  return from * std::pow(to / from, progress);
}

double Sine(double rate, double t) { return std::sin(2.0 * std::numbers::pi * rate * t); }

// Tremolo starts at full level and dips, so it never makes a note start late.
double TremoloGain(const Lfo& tremolo, double t) {
  if (tremolo.depth <= 0.0) return 1.0;
  return 1.0 - tremolo.depth * 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * tremolo.rate * t));
}

bool Moves(const Filter& filter) {
  return filter.cutoff != filter.cutoff_end || filter.wobble.depth > 0.0;
}

double CutoffAt(const Filter& filter, double t, double gate) {
  const double slide_time = filter.slide_time >= 0.0 ? filter.slide_time : gate;
  double cutoff = Slide(filter.cutoff, filter.cutoff_end, t, slide_time);
  if (filter.wobble.depth > 0.0) {
    cutoff *= std::pow(2.0, filter.wobble.depth * Sine(filter.wobble.rate, t));
  }
  return cutoff;
}

struct Tone {
  double ratio;
  double level;
  double fall_per_sample;
  double phase = 0.0;
};

}  // namespace

void RenderVoice(const Layer& layer, const Voice& voice, int sample_rate, std::vector<double>& out,
                 BlockCheck& check) {
  const double rate = sample_rate;
  const long first = std::lround(voice.start * rate);
  const long count = std::lround(layer.envelope.Length(voice.gate) * rate);
  // The tail is cut at the end of the buffer, and a voice that starts beyond it writes nothing.
  const long last = std::min<long>(first + count, static_cast<long>(out.size()));
  if (first < 0 || first >= last) return;

  const double pitch_slide = layer.slide_time >= 0.0 ? layer.slide_time : voice.gate;
  std::vector<Biquad> filters;
  for (const Filter& shape : layer.filters) {
    filters.emplace_back(shape.type, shape.q);
    filters.back().SetCutoff(shape.cutoff, sample_rate);
  }

  std::vector<Tone> tones = {{1.0, 1.0, 1.0}};
  for (const Partial& partial : layer.partials) {
    // Multiplying by this once per sample brings the level to 1/e, about 37 percent, after decay
    // seconds.
    const double fall = partial.decay > 0.0 ? std::exp(-1.0 / (partial.decay * rate)) : 1.0;
    tones.push_back({partial.ratio, partial.gain, fall});
  }
  NoiseSource noise(voice.seed);

  for (long n = 0; n < last - first; ++n) {
    // Stopping here leaves the samples mixed so far in the buffer.
    if (n % kCancelBlockSamples == 0 && check.Stop()) return;
    const double t = n / rate;
    double value = 0.0;
    if (layer.wave == Wave::kNoise) {
      value = noise.NextSigned();
    } else {
      double freq = Slide(voice.freq, voice.freq_end, t, pitch_slide);
      if (layer.vibrato.depth > 0.0) {
        freq *= std::pow(2.0, layer.vibrato.depth / 12.0 * Sine(layer.vibrato.rate, t));
      }
      for (Tone& tone : tones) {
        // Step is in cycles per sample, so at 48000 Hz the limit of 0.45 is 21600 Hz. A tone at or
        // above it is silent, but its phase still advances, so it comes back in step if the pitch
        // falls.
        const double step = freq * tone.ratio / rate;
        if (step < kHighestPartialFraction) {
          value += tone.level * Oscillate(layer.wave, tone.phase, step, layer.duty);
        }
        tone.level *= tone.fall_per_sample;
        tone.phase += step;
        tone.phase -= std::floor(tone.phase);
      }
    }
    for (size_t f = 0; f < filters.size(); ++f) {
      const Filter& shape = layer.filters[f];
      if (n % kFilterUpdateInterval == 0 && Moves(shape)) {
        filters[f].SetCutoff(CutoffAt(shape, t, voice.gate), sample_rate);
      }
      value = filters[f].Process(value);
    }
    const double level = layer.envelope.Level(t, voice.gate) * TremoloGain(layer.tremolo, t);
    // Adds instead of assigning, so that sound already in the buffer is kept.
    out[first + n] += value * level * voice.gain;
  }
}

}  // namespace engine::audio
