/*
 * Books each played sound under a fresh, rising handle; a volume change for a handle no longer
 * booked does nothing.
 */
#include "platform/backend/headless/headless_audio.h"

namespace engine {

AudioDevice::Voice HeadlessAudio::Play(const SoundAsset& sound, bool loop, float volume) {
  Voice voice = next_++;
  voices_[voice] = {&sound, loop, volume};
  return voice;
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

}  // namespace engine
