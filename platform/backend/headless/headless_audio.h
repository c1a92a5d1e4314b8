#pragma once

#include <map>

#include "platform/audio/audio_system.h"

namespace engine {

// A sound device with no speakers: it keeps track of which voices play, so that tests and the
// headless runner can see what would be heard.
class HeadlessAudio : public AudioDevice {
 public:
  Voice Play(const SoundAsset& sound, bool loop, float volume) override;
  void Stop(Voice voice) override { voices_.erase(voice); }
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override { return voices_.count(voice) != 0; }
  void SetMasterVolume(float volume) override { master_volume_ = volume; }
  float MasterVolume() const { return master_volume_; }

 private:
  struct Playing {
    const SoundAsset* sound;
    bool loop;
    float volume;
  };
  std::map<Voice, Playing> voices_;
  Voice next_ = 1;
  float master_volume_ = 1;
};

}  // namespace engine
