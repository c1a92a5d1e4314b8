#pragma once

#include <memory>
#include <string>

namespace engine {

struct SoundAsset;
class Trace;

// The sound device as the runtime sees it. The SDL backend mixes real channels; the headless
// backend only records what plays. Voices are small handles; 0 means none.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  using Voice = int;
  virtual Voice Play(const SoundAsset& sound, bool loop, float volume) = 0;
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
  virtual bool IsPlaying(Voice voice) const = 0;
  // The listener volume scales every voice.
  virtual void SetMasterVolume(float volume) = 0;
  virtual void Update() {}
};

// The runtime's audio service: the device, the listener volume, and a "sound" trace event for
// every source that starts.
class AudioSystem {
 public:
  AudioSystem(std::unique_ptr<AudioDevice> device, Trace& trace);

  AudioDevice& device() { return *device_; }
  Trace& trace() { return trace_; }
  float ListenerVolume() const { return listener_volume_; }
  void SetListenerVolume(float volume);

 private:
  std::unique_ptr<AudioDevice> device_;
  Trace& trace_;
  float listener_volume_ = 1;
};

}  // namespace engine
