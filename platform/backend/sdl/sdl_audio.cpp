/*
 * Plays synthesised sounds through SDL_mixer. A sound becomes WAV bytes in Make, on a preload
 * worker or on the thread that plays it, then a mixer chunk in ChunkFor, and PlayNow gives it a
 * channel; workers never touch the mixer. Clip states, wanted_ and active_workers_ are shared with
 * the workers under mutex_. A voice that starts at once gets a positive handle naming its channel,
 * while one that must wait for its sound or the device gets a negative handle, kept in waiting_
 * until Update starts it, so Update has to be called regularly.
 */
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "platform/assets/assets.h"
#include "platform/audio/sound_need_order.h"
#include "platform/audio/synth.h"

namespace engine::sdl {
namespace {

// Small enough that a tap is heard at once (23 ms), large enough not to crackle.
constexpr int kBufferFrames = 1024;
// A stopped voice fades out this fast instead of clicking.
constexpr int kStopFadeMs = 20;
// Generations run from 1 to this and then start again at 1, which bounds the handles built from
// them. An old handle could match again only after its channel has been through 16777216
// generations.
constexpr int kGenerationLimit = 1 << 24;
constexpr unsigned kPreloadWorkers = 1;

std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
  return out;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create() { return std::unique_ptr<SdlAudio>(new SdlAudio()); }

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string* error) {
  std::unique_ptr<SdlAudio> audio = Create();
  if (!audio->OpenDevice(error)) return nullptr;
  return audio;
}

// The first call settles the outcome: later ones return it again without trying and leave error
// untouched.
bool SdlAudio::OpenDevice(std::string* error) {
  if (device_ != Device::kNotYet) return device_ == Device::kOpen;
  device_ = Device::kAbsent;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no sound device: ") + SDL_GetError();
    // What was played before the device opened can no longer start; with the entries gone, those
    // handles read as ended.
    waiting_.clear();
    return false;
  }
  // The audio subsystem stays up when no device opens: quitting it would join ALSA's device
  // watcher, which sleeps in steps of 100 ms, and it costs nothing left as it is.
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    if (error) *error = std::string("no sound device: ") + Mix_GetError();
    waiting_.clear();
    return false;
  }
  Mix_AllocateChannels(kChannels);
  device_ = Device::kOpen;
  // ApplyVolume does nothing until device_ is kOpen, so volumes set earlier reach the mixer only
  // here.
  for (int c = 0; c < kChannels; ++c) ApplyVolume(c);
  return true;
}

SdlAudio::~SdlAudio() {
  // Comes first, as the workers use this object's members.
  StopPreload();
  // Chunks are made only once the device is open, so there are none to free here.
  if (device_ != Device::kOpen) return;
  Mix_HaltChannel(-1);
  for (auto& [sound, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  }
  if (leave_open_) return;
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Silences everything and ends the workers, but leaves the device open: the destructor then skips
// closing the mixer and the audio subsystem.
void SdlAudio::QuitNow() {
  StopPreload();
  if (device_ == Device::kOpen) Mix_HaltChannel(-1);
  leave_open_ = true;
}

void SdlAudio::Pause(bool paused) {
  if (device_ != Device::kOpen) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

void SdlAudio::SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

void SdlAudio::StopPreload() {
  {
    std::lock_guard lock(mutex_);
    stop_preload_ = true;
  }
  // A worker part-way through a tune gives up within one block of samples.
  cancel_ = true;
  for (std::thread& worker : preload_) worker.join();
  preload_.clear();
  // Reset only after the join, so that no worker misses it. Left set, it would also cancel sounds
  // made later by ChunkFor, whose Make polls the same flag.
  cancel_ = false;
  stop_preload_ = false;
}

// The workers keep a reference to assets, which must outlive them: until StopPreload or
// WaitForSounds has returned.
void SdlAudio::Preload(const Assets& assets, const std::vector<std::string>& scene_files) {
  StopPreload();
  auto next = std::make_shared<std::atomic<std::size_t>>(0);
  auto sounds = std::make_shared<std::vector<const SoundAsset*>>();
  // Listing the order reads the scene files, so it is the first worker's first job, after
  // clearing what a killed game left half-written in the cache.
  auto listed = std::make_shared<std::once_flag>();
  auto list = [this, &assets, scene_files, sounds, listed] {
    std::call_once(*listed, [&] {
      cache_.RemoveLeftovers();
      *sounds = SoundsInNeedOrder(assets, scene_files, &cancel_);
    });
  };
  // Few workers: the game's first frames want the processor more than sounds it may never play.
  const unsigned workers = kPreloadWorkers;
  std::lock_guard lock(mutex_);
  active_workers_ = workers;
  for (unsigned w = 0; w < workers; ++w) {
    preload_.emplace_back([this, sounds, next, list] {
      // Below the frames, as the raster workers are: a sound is made well before it is wanted.
      SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
      list();
      for (;;) {
        const SoundAsset* sound;
        Clip* clip;
        {
          std::lock_guard lock(mutex_);
          sound = stop_preload_ ? nullptr : NextToMake(*sounds, *next);
          if (!sound) {
            // Done under the same lock that found nothing left. MakingAhead therefore never queues
            // a sound for a worker that has already decided to leave.
            --active_workers_;
            return;
          }
          // The pointer is used after the lock is released, while other sounds may be added, so
          // clips_ must not move its elements when it grows.
          clip = &clips_[sound];
          // Skips a sound already made or in the making, such as one that was wanted early and now
          // comes up again in the order. Setting kSynthesizing under the lock claims the clip for
          // this thread.
          if (clip->state != Clip::State::kNone) continue;
          clip->state = Clip::State::kSynthesizing;
        }
        Make(*sound, *clip);
        ready_.notify_all();
      }
    });
  }
}

// The caller holds mutex_. Sounds the game has asked for come before the listed order, first asked
// first made.
const SoundAsset* SdlAudio::NextToMake(const std::vector<const SoundAsset*>& order,
                                       std::atomic<std::size_t>& next) {
  if (!wanted_.empty()) {
    const SoundAsset* sound = wanted_.front();
    wanted_.erase(wanted_.begin());
    return sound;
  }
  const std::size_t i = next++;
  return i < order.size() ? order[i] : nullptr;
}

// Unlike StopPreload it sets no flag, so the workers go through the whole order before they are
// joined.
void SdlAudio::WaitForSounds() {
  for (std::thread& worker : preload_) worker.join();
  preload_.clear();
}

// True if a worker is making the sound or will do so, in which case it moves ahead of the order.
// False means it can be played now: it is made, it has failed, or no worker is left and ChunkFor
// has to make it.
bool SdlAudio::MakingAhead(const SoundAsset& sound) {
  std::lock_guard lock(mutex_);
  if (active_workers_ == 0) return false;
  const Clip::State state = clips_[&sound].state;
  if (state != Clip::State::kNone && state != Clip::State::kSynthesizing) return false;
  if (state == Clip::State::kNone &&
      std::find(wanted_.begin(), wanted_.end(), &sound) == wanted_.end()) {
    wanted_.push_back(&sound);
  }
  return true;
}

// Called without the lock, on a clip the caller has already set to kSynthesizing, so that no other
// thread makes it too. Errors also end in kSynthesized; ChunkFor turns them into kFailed.
void SdlAudio::Make(const SoundAsset& sound, Clip& clip) {
  audio::SynthResult result;
  if (std::optional<audio::PcmClip> kept =
          cache_.Load(sound.name, sound.description, kSampleRate)) {
    result.clip = std::move(*kept);
  } else {
    result = audio::Synthesize(sound.description, kSampleRate, [this] { return cancel_.load(); });
    if (result.cancelled) {
      std::lock_guard lock(mutex_);
      // Back to kNone, so that a later preload or ChunkFor can start it afresh.
      clip.state = Clip::State::kNone;
      return;
    }
    if (result.ok()) cache_.Store(sound.name, sound.description, result.clip);
  }
  std::vector<uint8_t> wav;
  if (result.ok() && !result.clip.samples.empty()) wav = audio::EncodeWav(result.clip);
  // From here on a clip without bytes always carries an error, and ChunkFor need only look at the
  // errors.
  if (result.ok() && wav.empty()) result.errors.emplace_back("the sound has no samples");
  std::lock_guard lock(mutex_);
  clip.wav = std::move(wav);
  clip.errors = std::move(result.errors);
  clip.state = Clip::State::kSynthesized;
}

Mix_Chunk* SdlAudio::ChunkFor(const SoundAsset& sound) {
  std::unique_lock lock(mutex_);
  Clip& clip = clips_[&sound];
  if (clip.state == Clip::State::kReady) return clip.chunk;
  if (clip.state == Clip::State::kFailed) return nullptr;
  // The preload thread may be on this very sound; waiting for it is quicker than starting over.
  ready_.wait(lock, [&] { return clip.state != Clip::State::kSynthesizing; });
  // Either nobody has begun the sound or its worker was cancelled, so this thread makes it. The
  // lock is released first because Make takes it itself.
  if (clip.state == Clip::State::kNone) {
    clip.state = Clip::State::kSynthesizing;
    lock.unlock();
    Make(sound, clip);
    lock.lock();
  }
  if (clip.errors.empty()) {
    // The mixer reads the bytes in place, so wav may be cleared only after the load. The 1 has the
    // mixer free rw, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(clip.wav.data(), static_cast<int>(clip.wav.size()));
    clip.chunk = Mix_LoadWAV_RW(rw, 1);
    if (!clip.chunk) clip.errors.push_back(std::string("the mixer refused it: ") + Mix_GetError());
  }
  clip.wav.clear();
  clip.wav.shrink_to_fit();
  if (!clip.chunk) {
    clip.state = Clip::State::kFailed;
    const std::string line =
        sound.source + ": sound " + sound.name + " cannot play: " + Join(clip.errors);
    // log_ is outside code, so it runs without the lock. The kFailed state makes later calls
    // return early, which keeps this to one line per sound.
    lock.unlock();
    if (log_)
      log_(line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
    return nullptr;
  }
  clip.state = Clip::State::kReady;
  return clip.chunk;
}

// Returns -1 when every channel holds a loop. The oldest is the one with the lowest started, a
// running number of plays rather than a time.
int SdlAudio::FreeChannel() const {
  for (int c = 0; c < kChannels; ++c) {
    if (!Mix_Playing(c)) return c;
  }
  // Every channel sounds: the oldest one-shot gives way; a loop (a tune) never does.
  int oldest = -1;
  for (int c = 0; c < kChannels; ++c) {
    if (channels_[c].loop) continue;
    if (oldest < 0 || channels_[c].started < channels_[oldest].started) oldest = c;
  }
  return oldest;
}

AudioDevice::Voice SdlAudio::Play(const SoundAsset& sound, bool loop, float volume) {
  if (device_ == Device::kAbsent) return 0;
  // A sound still being made, or played before the device is open, starts once both are ready
  // instead of holding up the frame.
  if (device_ == Device::kNotYet || MakingAhead(sound)) {
    // Waiting handles count down from -1 and start again there, which keeps them apart from
    // playing voices (positive) and from 0, which means no voice. The last field, 0, marks the
    // sound as not yet started.
    const Voice id = next_waiting_--;
    if (next_waiting_ < -kGenerationLimit) next_waiting_ = -1;
    waiting_[id] = {&sound, loop, volume, 0};
    return id;
  }
  return PlayNow(sound, loop, volume);
}

AudioDevice::Voice SdlAudio::PlayNow(const SoundAsset& sound, bool loop, float volume) {
  Mix_Chunk* chunk = ChunkFor(sound);
  if (!chunk) return 0;
  const int c = FreeChannel();
  if (c < 0) return 0;
  // The channel may still carry a one-shot that gives way, and the new generation makes that
  // voice's handle stale.
  Mix_HaltChannel(c);
  Channel& channel = channels_[c];
  channel.generation = channel.generation % kGenerationLimit + 1;
  channel.loop = loop;
  channel.volume = volume;
  channel.started = ++plays_;
  ApplyVolume(c);
  if (Mix_PlayChannel(c, chunk, loop ? -1 : 0) < 0) return 0;
  // Decode reverses this. If kChannels were 16, generation 3 on channel 5 would give 3 * 16 + 5 +
  // 1 = 54, and back from 53: 53 % 16 = 5 and 53 / 16 = 3.
  return channel.generation * kChannels + c + 1;
}

void SdlAudio::Update() {
  if (device_ != Device::kOpen) return;
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    Waiting& w = it->second;
    if (w.started == 0) {
      std::unique_lock lock(mutex_);
      const Clip::State state = clips_[w.sound].state;
      // A sound not begun is worth waiting for only while a worker runs; otherwise PlayNow makes
      // it on this thread.
      const bool coming = state == Clip::State::kSynthesizing ||
                          (state == Clip::State::kNone && active_workers_ > 0);
      lock.unlock();
      if (coming) {
        ++it;
        continue;
      }
      // If it cannot play, this is 0, which Decode rejects, and the entry is erased just below.
      w.started = PlayNow(*w.sound, w.loop, w.volume);
    }
    // Once it has ended, its handle reads as ended for good.
    it = Decode(w.started) < 0 ? waiting_.erase(it) : std::next(it);
  }
}

// Turns either kind of handle into a channel, or -1 if it has none: not started yet, stopped, or
// its channel reused.
int SdlAudio::Resolve(Voice voice) const {
  if (voice >= 0) return Decode(voice);
  auto it = waiting_.find(voice);
  return it == waiting_.end() ? -1 : Decode(it->second.started);
}

// A sound that has simply run out still decodes until its channel is reused, which is why
// IsPlaying asks the mixer too.
int SdlAudio::Decode(Voice voice) const {
  if (voice <= 0) return -1;
  const int c = (voice - 1) % kChannels;
  return channels_[c].generation == (voice - 1) / kChannels ? c : -1;
}

void SdlAudio::Stop(Voice voice) {
  const int c = Resolve(voice);
  // Only after Resolve, which needs the entry to find the channel. A sound that has not started is
  // simply dropped here and never plays.
  if (voice < 0) waiting_.erase(voice);
  if (c < 0) return;
  // The voice ends now for the game; the channel only finishes its short fade.
  channels_[c].generation = channels_[c].generation % kGenerationLimit + 1;
  // Lets FreeChannel take the channel even during the fade, which it would refuse for a loop.
  channels_[c].loop = false;
  Mix_FadeOutChannel(c, kStopFadeMs);
}

void SdlAudio::SetVolume(Voice voice, float volume) {
  // Kept for PlayNow, which gives it to the channel when the sound starts.
  if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
  const int c = Resolve(voice);
  if (c < 0) return;
  channels_[c].volume = volume;
  ApplyVolume(c);
}

bool SdlAudio::IsPlaying(Voice voice) const {
  // A voice still waiting counts as playing, so a caller does not take it for ended before it was
  // heard.
  if (auto it = waiting_.find(voice); it != waiting_.end() && it->second.started == 0) return true;
  const int c = Resolve(voice);
  return c >= 0 && Mix_Playing(c);
}

void SdlAudio::SetMasterVolume(float volume) {
  master_volume_ = volume;
  for (int c = 0; c < kChannels; ++c) ApplyVolume(c);
}

void SdlAudio::ApplyVolume(int channel) {
  if (device_ != Device::kOpen) return;
  // The product is clamped, not each factor: 0.5 * 0.5 = 0.25 of MIX_MAX_VOLUME (128) gives 32,
  // and anything above 1 plays at 128.
  const float v = std::clamp(channels_[channel].volume * master_volume_, 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

// Needs no sound device, and synthesises afresh without looking in the cache.
bool RenderSoundToWav(const Assets& assets, const std::string& name, const std::string& path,
                      std::string* error) {
  const SoundAsset* sound = assets.FindSound(name);
  if (!sound) {
    if (error) *error = "no sound named " + name;
    return false;
  }
  audio::SynthResult result = audio::Synthesize(sound->description, SdlAudio::kSampleRate);
  if (!result.ok()) {
    if (error) *error = sound->source + ": " + Join(result.errors);
    return false;
  }
  if (!audio::WriteWav(result.clip, path)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine::sdl
