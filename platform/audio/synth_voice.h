#pragma once

#include <cstdint>
#include <functional>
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

// Samples a voice renders between two looks at whether to give up: 23 ms of sound, well under
// a millisecond of work.
constexpr long kCancelBlockSamples = 1024;

// Asks a caller's question once per block and remembers a yes, so that every voice after the
// first one told to stop returns at once.
class BlockCheck {
 public:
  explicit BlockCheck(const std::function<bool()>& cancelled) : cancelled_(cancelled) {}
  bool Stop() {
    if (!stopped_ && cancelled_ && cancelled_()) stopped_ = true;
    return stopped_;
  }
  bool Stopped() const { return stopped_; }

 private:
  const std::function<bool()>& cancelled_;
  bool stopped_ = false;
};

// Adds the voice into `out`; whatever would ring past the end of `out` is dropped. Stops part-way
// when `check` says so.
void RenderVoice(const Layer& layer, const Voice& voice, int sample_rate, std::vector<double>& out,
                 BlockCheck& check);

}  // namespace engine::audio
