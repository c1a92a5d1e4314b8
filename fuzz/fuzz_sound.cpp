// A sound description: parsed as the synthesiser parses it; the short ones are synthesised
// too, at the lowest sample rate, so that one input stays a moment of work.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_world.h"
#include "platform/assets/json_file.h"
#include "platform/audio/synth.h"
#include "platform/audio/synth_description.h"

namespace {

constexpr int kSampleRate = 8000;
constexpr double kMaxSeconds = 1.0;
constexpr std::size_t kMaxVoices = 32;

std::size_t Voices(const engine::audio::SoundDescription& sound) {
  std::size_t voices = 0;
  for (const engine::audio::Layer& layer : sound.layers) {
    voices += static_cast<std::size_t>(std::max(1, layer.repeat.count));
  }
  for (const engine::audio::Track& track : sound.tune.tracks) voices += track.notes.size();
  return voices;
}

bool Short(const engine::audio::SoundDescription& sound) {
  const double seconds = sound.has_tune ? sound.tune.Seconds() : sound.duration;
  return seconds <= kMaxSeconds && Voices(sound) <= kMaxVoices;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<nlohmann::json> description = engine::ParseJsonText(fuzz::Text(data, size), error);
  if (!description) return 0;
  std::vector<std::string> errors;
  engine::audio::SoundDescription sound;
  try {
    sound = engine::audio::ParseDescription(*description, errors);
  } catch (const std::exception&) {
    // Synthesize catches the same and reports the description as one that cannot be made.
    return 0;
  }
  if (errors.empty() && Short(sound)) engine::audio::Synthesize(*description, kSampleRate);
  return 0;
}
