#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::audio {

// Bump it whenever the same description comes out as different samples (a change to an
// oscillator, an envelope, a filter, the parser's defaults): clips rendered earlier and kept on
// disk are then made again instead of being played.
constexpr int kSynthVersion = 1;

struct PcmClip {
  int sample_rate = 44100;
  std::vector<int16_t> samples;  // mono
  double Seconds() const;
};

struct SynthResult {
  PcmClip clip;
  // Each entry is a sentence that starts with the JSON path it is about, so a scene author can
  // find the bad value without reading the synthesiser.
  std::vector<std::string> errors;
  // Given up part-way because the caller said so: an empty clip and no errors.
  bool cancelled = false;
  bool ok() const { return errors.empty() && !cancelled; }
};

// Deterministic: the same description always gives the same samples; noise draws from a
// generator seeded by the description's "seed" (default 1). Never throws: a bad description
// gives an empty clip and a list of errors. docs/sounds.md describes the language. `cancelled`,
// if given, is asked once per block of samples (a few hundredths of a second of sound) whether to
// give up, so a long tune never holds up a quit; it may be asked from the synthesising thread
// only, and should be cheap.
SynthResult Synthesize(const nlohmann::json& description, int sample_rate = 44100,
                       const std::function<bool()>& cancelled = {});

// RIFF PCM, 16-bit, mono.
std::vector<uint8_t> EncodeWav(const PcmClip& clip);
bool WriteWav(const PcmClip& clip, const std::string& path);

}  // namespace engine::audio
