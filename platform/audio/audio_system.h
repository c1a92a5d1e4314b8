#pragma once

#include <memory>
#include <string>
#include <vector>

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
//
// Music carries on across a scene change: a looping voice whose source goes away (disabled, or
// destroyed with its scene) is kept sounding to the end of the frame, and a source that starts
// the same looping clip in that frame (the next scene's music source, when it starts) takes the
// voice over instead of starting the clip again. Loops that nobody takes over end with the frame.
class AudioSystem {
 public:
  AudioSystem(std::unique_ptr<AudioDevice> device, Trace& trace);

  AudioDevice& device() { return *device_; }
  Trace& trace() { return trace_; }
  float ListenerVolume() const { return listener_volume_; }
  void SetListenerVolume(float volume);

  // Keeps a looping voice of `clip` sounding until the end of the frame.
  void KeepLoop(AudioDevice::Voice voice, const SoundAsset* clip);
  // A kept loop of `clip`, now the caller's to stop; 0 if there is none.
  AudioDevice::Voice TakeLoop(const SoundAsset* clip);
  // The end of a frame: stops the loops nobody took, then the device's own frame work.
  void Update();

 private:
  struct KeptLoop {
    AudioDevice::Voice voice;
    const SoundAsset* clip;
  };
  std::unique_ptr<AudioDevice> device_;
  Trace& trace_;
  float listener_volume_ = 1;
  std::vector<KeptLoop> kept_;
};

}  // namespace engine
