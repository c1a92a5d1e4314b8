/*
 * Plays a component's clip through the world's audio device, holding one voice at most, with
 * voice_ at 0 for none. Play replaces the voice and Stop ends it, while Leave parks a sounding
 * loop with the AudioSystem, where another source's Play can pick it up through TakeLoop.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& type) {
  type.Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
      .Field("loop", &AudioSource::loop_)
      .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
      .Field("mute", &AudioSource::mute_)
      .Field("play_on_start", &AudioSource::play_on_start_)
      .State("playing", &AudioSource::IsPlaying)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
  if (play_on_start_) Play();
}

void AudioSource::Play() {
  // Comes before the checks, so a Play that cannot start anything still silences the old voice.
  EndVoice();
  if (!clip_ || !IsActiveAndEnabled()) return;
  AudioSystem& audio = world().audio();
  // The previous scene's music, if it was this very loop, goes on where it is.
  if (loop_) voice_ = audio.TakeLoop(clip_);
  // A voice taken over still has the volume its last source gave it.
  if (voice_ != 0) {
    audio.device().SetVolume(voice_, HeardVolume());
  } else {
    voice_ = audio.device().Play(*clip_, loop_, HeardVolume());
  }
  // Leave needs to know how this voice was started; loop_ may change while it sounds.
  voice_loops_ = loop_;
  audio.trace().Emit("sound", {{"name", object().Name()},
                               {"clip", clip_->name},
                               {"volume", NumberJson(HeardVolume() * audio.ListenerVolume())},
                               {"mute", mute_}});
}

void AudioSource::Stop() {
  // Asked first, because EndVoice clears voice_. A clip that ran out by itself gives no event.
  const bool was_playing = IsPlaying();
  EndVoice();
  if (was_playing) {
    world().audio().trace().Emit(
        "sound_stop", {{"name", object().Name()}, {"clip", clip_ ? clip_->name : std::string()}});
  }
}

void AudioSource::Leave() {
  if (!voice_loops_ || !IsPlaying()) {
    Stop();
    return;
  }
  world().audio().trace().Emit("sound_stop", {{"name", object().Name()}, {"clip", clip_->name}});
  world().audio().KeepLoop(voice_, clip_);
  // Gives the voice up, so that a second Leave, on destruction after disabling, does not stop the
  // kept loop.
  voice_ = 0;
}

void AudioSource::EndVoice() {
  if (voice_ == 0) return;
  world().audio().device().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::IsPlaying() const {
  return voice_ != 0 && world().audio().device().IsPlaying(voice_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) world().audio().device().SetVolume(voice_, HeardVolume());
}

void AudioSource::SetMute(bool mute) {
  // volume_ is untouched, so unmuting brings back the old level.
  mute_ = mute;
  if (voice_ != 0) world().audio().device().SetVolume(voice_, HeardVolume());
}

float AudioSource::HeardVolume() const { return mute_ ? 0.0f : volume_; }

}  // namespace engine
