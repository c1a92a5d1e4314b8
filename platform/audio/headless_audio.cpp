/*
 * Keeps a map entry for each playing voice, so a voice plays exactly as long as its entry exists.
 * Numbers count up from 1, which puts the map in order of age.
 */
#include "platform/audio/headless_audio.h"

#include "platform/assets/assets.h"

namespace engine {

AudioDevice::Voice HeadlessAudio::Play(const SoundAsset& sound, bool loop, float volume) {
  Voice voice = next_++;
  // Keeps the sound's address, so the asset must outlive the voice: Playing reads its name.
  voices_[voice] = {&sound, loop, volume};
  ++plays_;
  return voice;
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

std::vector<HeadlessAudio::Heard> HeadlessAudio::Playing() const {
  std::vector<Heard> heard;
  for (const auto& [voice, v] : voices_) {
    heard.push_back({voice, v.sound->name, v.loop, v.volume * master_volume_});
  }
  return heard;
}

std::vector<HeadlessAudio::Heard> HeadlessAudio::Playing(const std::string& sound) const {
  std::vector<Heard> heard = Playing();
  std::erase_if(heard, [&](const Heard& h) { return h.sound != sound; });
  return heard;
}

}  // namespace engine
