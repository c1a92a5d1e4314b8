/*
 * Owns the device and the loops parked during a frame, which either leave through TakeLoop or are
 * stopped by Update.
 */
#include "platform/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, Trace& trace)
    : device_(std::move(device)), trace_(trace) {}

void AudioSystem::SetListenerVolume(float volume) {
  listener_volume_ = volume;
  device_->SetMasterVolume(volume);
}

void AudioSystem::KeepLoop(AudioDevice::Voice voice, const SoundAsset* clip) {
  if (voice != 0) kept_.push_back({voice, clip});
}

AudioDevice::Voice AudioSystem::TakeLoop(const SoundAsset* clip) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->clip != clip) continue;
    const AudioDevice::Voice voice = it->voice;
    // Removed before the check: Update must not stop a voice that now has a new owner, and an
    // ended one is of no more use.
    kept_.erase(it);
    if (device_->IsPlaying(voice)) return voice;
    return 0;
  }
  return 0;
}

void AudioSystem::Update() {
  for (const KeptLoop& loop : kept_) device_->Stop(loop.voice);
  kept_.clear();
  device_->Update();
}

}  // namespace engine
