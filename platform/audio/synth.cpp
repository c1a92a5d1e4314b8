/*
 * Turns a JSON sound description into 16-bit mono samples. Synthesize parses the description,
 * estimates the work from its voices, then mixes every voice into one buffer of doubles, either as
 * the notes of a tune or as repeated layers, and Finish turns that buffer into integers. Both
 * renderers make their buffer longer than the clip when sound has to carry over the loop point,
 * fold the excess back into the start and cut to length. A BlockCheck passed down to each voice
 * carries the caller's wish to stop, and a stopped renderer returns an empty mix.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/audio/synth_description.h"
#include "platform/audio/synth_json_checks.h"
#include "platform/audio/synth_random.h"
#include "platform/audio/synth_voice.h"

namespace engine::audio {
namespace {

// Headroom under full scale: nothing the game plays should ever be startling.
constexpr double kPeakCeiling = 0.75;
// Shortest fade-out a one-shot gets, even if its description asks for none, so it can't end on a
// click.
constexpr double kMinFadeSeconds = 0.002;
// A looping effect blends its overrun into its start so the seam cannot be heard.
constexpr double kLoopCrossfadeSeconds = 0.1;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
// Stands where a repeat number stands in the other MixSeed call, and is far above any int count,
// so timing jitter and a voice's own noise don't share a seed input.
constexpr uint64_t kJitterStream = 1ULL << 40;
// Sounds are made while the game loads; a description that would take many seconds to render
// is far more likely a typo (a huge repeat count, a tune of 1/64 chords) than a wish.
constexpr double kMaxVoiceSeconds = 1200.0;

// Adds up the sounding time of every voice as a measure of rendering work, not of clip length. A
// three-note chord held 1 s with a 0.05 s release counts as 3.15 s.
double VoiceSeconds(const SoundDescription& sound) {
  double total = 0.0;
  if (sound.has_tune) {
    const double beat_seconds = 60.0 / sound.tune.bpm;
    for (const Track& track : sound.tune.tracks) {
      for (const Note& note : track.notes) {
        total += note.freqs.size() * track.instrument.envelope.Length(note.beats * beat_seconds);
      }
    }
    return total;
  }
  for (const Layer& layer : sound.layers) {
    // A layer with no length of its own is charged the whole clip for each repeat, and one with a
    // length is never charged more than that.
    total += layer.repeat.count * std::min(sound.duration, layer.length >= 0.0
                                                               ? layer.envelope.Length(layer.length)
                                                               : sound.duration);
  }
  return total;
}

long SampleCount(double seconds, int sample_rate) { return std::lround(seconds * sample_rate); }

std::vector<double> RenderLayers(const SoundDescription& sound, int sample_rate,
                                 BlockCheck& check) {
  // For a loop, the mix runs past the clip by the crossfade, at most a quarter of the duration: a
  // 0.2 s loop gets 0.05 s extra. One-shots get none.
  const long clip = SampleCount(sound.duration, sample_rate);
  const long crossfade =
      sound.loop ? SampleCount(std::min(kLoopCrossfadeSeconds, sound.duration / 4), sample_rate)
                 : 0;
  const double rendered_seconds = static_cast<double>(clip + crossfade) / sample_rate;
  std::vector<double> mix(clip + crossfade, 0.0);

  for (size_t i = 0; i < sound.layers.size(); ++i) {
    const Layer& layer = sound.layers[i];
    // Unless told otherwise a layer holds to the end: through the seam of a loop, or releasing
    // just in time for a one-shot to end in silence.
    double gate = rendered_seconds - layer.start;
    // With no length given, a 1 s one-shot with a 0.05 s release is let go at 0.95 s.
    if (!sound.loop) gate -= layer.envelope.release;
    if (layer.length >= 0.0) gate = layer.length;
    NoiseSource jitter(MixSeed(sound.seed, i, kJitterStream));
    double gain = layer.gain;
    for (int k = 0; k < layer.repeat.count; ++k) {
      Voice voice;
      voice.start =
          layer.start + k * layer.repeat.interval + layer.repeat.jitter * jitter.NextSigned();
      // Jitter can pull the first repeat before the clip, and a late start or long release can
      // push the gate below zero, so both stop at zero.
      voice.start = std::max(voice.start, 0.0);
      voice.gate = std::max(gate, 0.0);
      voice.freq = layer.freq;
      voice.freq_end = layer.freq_end;
      voice.gain = gain;
      voice.seed = MixSeed(sound.seed, i, k);
      RenderVoice(layer, voice, sample_rate, mix, check);
      if (check.Stopped()) return {};
      // Each repeat is scaled from the one before: a step of 0.5 plays at 1, 0.5, 0.25 of the
      // layer's gain.
      gain *= layer.repeat.gain_step;
    }
  }
  // At n = 0 the weight is 0, so the loop opens with the sample that would have followed its last
  // one. The overrun then gives way to the real start, and the join is continuous.
  for (long n = 0; n < crossfade; ++n) {
    const double weight = static_cast<double>(n) / crossfade;
    mix[n] = mix[n] * weight + mix[clip + n] * (1.0 - weight);
  }
  mix.resize(clip);
  return mix;
}

std::vector<double> RenderTune(const SoundDescription& sound, int sample_rate, BlockCheck& check) {
  const Tune& tune = sound.tune;
  const long clip = SampleCount(tune.Seconds(), sample_rate);
  double longest_release = 0.0;
  for (const Track& track : tune.tracks) {
    longest_release = std::max(longest_release, track.instrument.envelope.release);
  }
  // Room for the longest release after the final beat. Clip and release are rounded separately,
  // which can lose one sample, hence the extra one.
  std::vector<double> mix(clip + SampleCount(longest_release, sample_rate) + 1, 0.0);
  const double beat_seconds = 60.0 / tune.bpm;

  for (size_t t = 0; t < tune.tracks.size(); ++t) {
    const Track& track = tune.tracks[t];
    for (size_t n = 0; n < track.notes.size(); ++n) {
      const Note& note = track.notes[n];
      for (size_t c = 0; c < note.freqs.size(); ++c) {
        Voice voice;
        voice.start = note.beat * beat_seconds;
        voice.gate = note.beats * beat_seconds;
        voice.freq = voice.freq_end = note.freqs[c];
        voice.gain = track.gain * note.velocity;
        // Sixteen seeds are set aside per note, so the voices of a chord of up to 16 notes get
        // numbers that no other note in the track uses.
        voice.seed = MixSeed(sound.seed, t, n * 16 + c);
        RenderVoice(track.instrument, voice, sample_rate, mix, check);
        if (check.Stopped()) return {};
      }
    }
  }
  // Notes still ringing at the loop point belong to the start of the next time round.
  if (sound.loop) {
    // The modulo lets a tail longer than the tune wrap more than once: with a clip of 1000
    // samples, sample 2300 lands on 300.
    for (size_t n = clip; n < mix.size(); ++n) mix[n % clip] += mix[n];
  }
  mix.resize(clip);
  return mix;
}

// Applies gain, then the fade, then measures the peak, so the ceiling is judged on the levels that
// will really be heard.
std::vector<int16_t> Finish(std::vector<double> mix, const SoundDescription& sound,
                            int sample_rate) {
  for (double& value : mix) value *= sound.gain;
  if (!sound.loop) {
    const long fade =
        std::min<long>(SampleCount(std::max(sound.fade, kMinFadeSeconds), sample_rate), mix.size());
    // Counts back from the end: the last sample is multiplied by 0, the one before it by 1/fade.
    // Loops skip this, as a fade would break the seam.
    for (long n = 0; n < fade; ++n) {
      mix[mix.size() - 1 - n] *= static_cast<double>(n) / fade;
    }
  }
  double peak = 0.0;
  for (double value : mix) peak = std::max(peak, std::fabs(value));
  // Only turns down, never up: a peak of 1.5 gives a scale of 0.5, while a peak of 0.3 is left as
  // it is.
  const double scale = peak > kPeakCeiling ? kPeakCeiling / peak : 1.0;
  std::vector<int16_t> samples(mix.size());
  for (size_t n = 0; n < mix.size(); ++n) {
    samples[n] =
        static_cast<int16_t>(std::clamp(std::lround(mix[n] * scale * 32767.0), -32767L, 32767L));
  }
  return samples;
}

}  // namespace

double PcmClip::Seconds() const {
  return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
}

SynthResult Synthesize(const nlohmann::json& description, int sample_rate,
                       const std::function<bool()>& cancelled) {
  SynthResult result;
  result.clip.sample_rate = sample_rate;
  if (sample_rate < kMinSampleRate || sample_rate > kMaxSampleRate) {
    result.errors.push_back("sample_rate: must be from " + std::to_string(kMinSampleRate) + " to " +
                            std::to_string(kMaxSampleRate) + " Hz, got " +
                            std::to_string(sample_rate));
    return result;
  }
  // Parsing and rendering can throw, for example when memory runs out. The catch turns that into
  // an error entry, which keeps the promise that callers see no exception.
  try {
    const SoundDescription sound = ParseDescription(description, result.errors);
    if (!result.ok()) return result;
    const double voice_seconds = VoiceSeconds(sound);
    if (voice_seconds > kMaxVoiceSeconds) {
      result.errors.push_back("description: its notes and layers add up to " +
                              FormatNumber(voice_seconds) + " s of sound to make; keep it under " +
                              FormatNumber(kMaxVoiceSeconds) + " s");
      return result;
    }
    BlockCheck check(cancelled);
    std::vector<double> mix = sound.has_tune ? RenderTune(sound, sample_rate, check)
                                             : RenderLayers(sound, sample_rate, check);
    // Must come before Finish, since a stopped renderer hands back an empty mix that would
    // otherwise pass for a finished clip.
    if (check.Stopped()) {
      result.cancelled = true;
      return result;
    }
    result.clip.samples = Finish(std::move(mix), sound, sample_rate);
  } catch (const std::exception& e) {
    result.clip.samples.clear();
    result.errors.push_back(std::string("description: could not be synthesised (") + e.what() +
                            ")");
  }
  return result;
}

}  // namespace engine::audio
