#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/synth_description.h"

namespace engine::audio {

// One sounding of a layer: an effect layer plays one per repeat, a tune one per note.
struct Voice {
  double start = 0.0;  // seconds from the start of the buffer
  double gate = 0.0;   // seconds the note is held before its release
  double freq = 440.0;
  double freq_end = 440.0;
  double gain = 1.0;
  uint64_t seed = 1;
};

// Adds the voice into `out`; whatever would ring past the end of `out` is dropped.
void RenderVoice(const Layer& layer, const Voice& voice, int sample_rate, std::vector<double>& out);

}  // namespace engine::audio
