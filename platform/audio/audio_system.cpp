#include "platform/audio/audio_system.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device, Trace& trace)
    : device_(std::move(device)), trace_(trace) {}

void AudioSystem::SetListenerVolume(float volume) {
  listener_volume_ = volume;
  device_->SetMasterVolume(volume);
}

}  // namespace engine
