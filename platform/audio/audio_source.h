#pragma once

#include "platform/audio/audio_system.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace engine {

struct SoundAsset;

// A sound played from an object: its clip, from the start, once or looping, at a volume. A
// muted source keeps playing silently and stays muted for later plays. Its voice stops when
// the source is disabled, its object deactivated, or either destroyed; a looping voice then
// sounds on to the end of the frame, for a source of the same loop to carry on (AudioSystem).
class AudioSource : public Component {
 public:
  static void Reflect(TypeBuilder<AudioSource>& type);

  // Plays the clip from the start, ending the voice it had; tells the trace ("sound", with the
  // volume heard and the mute flag). A looping clip that a source left this frame (the last
  // scene's music) is taken over where it is instead. Nothing plays without a clip or while the
  // source is inactive.
  void Play();
  // Tells the trace ("sound_stop") if it was playing; a restart by Play does not.
  void Stop();
  bool IsPlaying() const;

  const SoundAsset* Clip() const { return clip_; }
  void SetClip(const SoundAsset* clip) { clip_ = clip; }
  bool Loop() const { return loop_; }
  // From the next play on.
  void SetLoop(bool loop) { loop_ = loop; }
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Mute() const { return mute_; }
  void SetMute(bool mute);

 protected:
  void OnEnable() override;
  void OnDisable() override { Leave(); }
  void OnDestroy() override { Leave(); }

 private:
  float HeardVolume() const;
  void EndVoice();
  // Stop, except that a loop is handed to the audio system to carry on.
  void Leave();

  const SoundAsset* clip_ = nullptr;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool play_on_start_ = false;
  AudioDevice::Voice voice_ = 0;
  bool voice_loops_ = false;
};

}  // namespace engine
