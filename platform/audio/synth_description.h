#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/audio/synth_envelope.h"

namespace engine::audio {

enum class Wave { kSine, kTriangle, kSquare, kSaw, kNoise };
enum class FilterType { kNone, kLowPass, kHighPass, kBandPass };

struct Lfo {
  double rate = 0.0;   // Hz
  double depth = 0.0;  // semitones for vibrato, 0..1 for tremolo, octaves for a filter wobble
};

struct Filter {
  FilterType type = FilterType::kNone;
  double cutoff = 1000.0;
  double cutoff_end = 1000.0;
  double slide_time = -1.0;  // negative: slide over the whole note
  double q = 0.7071;
  Lfo wobble;
};

// An extra sine-like overtone on top of the fundamental, which is how bell, music-box and
// marimba colours are made without sampling.
struct Partial {
  double ratio = 2.0;
  double gain = 0.5;
  double decay = 0.0;  // seconds to fall to about a third; 0 keeps it as long as the note
};

struct Repeat {
  int count = 1;
  double interval = 0.0;
  double jitter = 0.0;
  double gain_step = 1.0;
};

struct Layer {
  Wave wave = Wave::kSine;
  double duty = 0.5;
  double freq = 440.0;
  double freq_end = 440.0;
  double slide_time = -1.0;  // negative: slide over the whole note
  double start = 0.0;
  double length = -1.0;  // negative: hold until the clip ends
  double gain = 1.0;
  AdsrEnvelope envelope;
  Lfo vibrato;
  Lfo tremolo;
  std::vector<Filter> filters;  // applied one after another, for steeper slopes
  std::vector<Partial> partials;
  Repeat repeat;
};

struct Note {
  double beat = 0.0;          // start, in quarter-note beats from the start of the tune
  double beats = 1.0;         // how long the key is held
  std::vector<double> freqs;  // several for a chord, none for a rest
  double velocity = 1.0;
};

struct Track {
  Layer instrument;
  std::vector<Note> notes;
  double gain = 1.0;
};

struct Tune {
  double bpm = 120.0;
  int beats_per_bar = 4;
  int bars = 1;
  std::vector<Track> tracks;
  double BarSeconds() const { return beats_per_bar * 60.0 / bpm; }
  double Seconds() const { return bars * BarSeconds(); }
};

struct SoundDescription {
  double duration = 1.0;
  double gain = 0.5;
  double fade = 0.01;
  bool loop = false;
  bool has_tune = false;
  uint64_t seed = 1;
  std::vector<Layer> layers;
  Tune tune;
};

// Fills `errors` with one sentence per problem; the returned description is only meaningful
// when no error was added.
SoundDescription ParseDescription(const nlohmann::json& json, std::vector<std::string>& errors);

}  // namespace engine::audio
