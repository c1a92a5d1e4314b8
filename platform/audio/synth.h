#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace engine::audio {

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
  bool ok() const { return errors.empty(); }
};

// Deterministic: the same description always gives the same samples; noise draws from a
// generator seeded by the description's "seed" (default 1). Never throws: a bad description
// gives an empty clip and a list of errors. docs/sounds.md describes the language.
SynthResult Synthesize(const nlohmann::json& description, int sample_rate = 44100);

// RIFF PCM, 16-bit, mono.
std::vector<uint8_t> EncodeWav(const PcmClip& clip);
bool WriteWav(const PcmClip& clip, const std::string& path);

}  // namespace engine::audio
