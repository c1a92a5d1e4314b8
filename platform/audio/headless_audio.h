#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

namespace engine {

// A sound device with no speakers, the runtime's when it is given none: it keeps track of which
// voices play, so that tests and the headless runner can see what would be heard. Voices play
// until they are stopped, whatever their length.
class HeadlessAudio : public AudioDevice {
 public:
  // A voice as a listener would hear it: `volume` is its own volume times the listener's.
  struct Heard {
    Voice voice;
    std::string sound;
    bool loop;
    float volume;
  };

  Voice Play(const SoundAsset& sound, bool loop, float volume) override;
  void Stop(Voice voice) override { voices_.erase(voice); }
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override { return voices_.count(voice) != 0; }
  void SetMasterVolume(float volume) override { master_volume_ = volume; }

  // The voices playing now, oldest first.
  std::vector<Heard> Playing() const;
  // The playing voices of one sound.
  std::vector<Heard> Playing(const std::string& sound) const;
  // Every Play so far, including voices that have been stopped.
  int PlayCount() const { return plays_; }

 private:
  struct Voiced {
    const SoundAsset* sound;
    bool loop;
    float volume;
  };
  std::map<Voice, Voiced> voices_;
  Voice next_ = 1;
  int plays_ = 0;
  float master_volume_ = 1;
};

}  // namespace engine
