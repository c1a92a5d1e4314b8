#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/sound_cache.h"

struct Mix_Chunk;

namespace engine {
class Assets;
}

namespace engine::sdl {

// The sound device on SDL2_mixer: 16 channels at 44100 Hz. Each sound is synthesised the first
// time it plays (or ahead of time by Preload), or read back from the cache if it was made on an
// earlier run, and kept as a mixer chunk. A voice names a channel and the play on it, so a stale
// voice never touches a channel that has since been reused.
class SdlAudio : public AudioDevice {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kSampleRate = 44100;

  // A device not open yet: sounds can be played and made ahead before it is, and they start
  // once it is open. Opening can take a while (a sound server to reach, a driver looking for a
  // card that isn't there), so the window's first frame does not wait for it.
  static std::unique_ptr<SdlAudio> Create();
  // False (with `error` saying why) if there is no sound device: the game then plays on silent,
  // and voices waiting for the device are dropped.
  bool OpenDevice(std::string* error);
  // Created and opened; null if no sound device can be opened.
  static std::unique_ptr<SdlAudio> Open(std::string* error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Where problems with a sound go (a description that does not synthesise), once per sound.
  // Standard error until set.
  void SetLog(std::function<void(const std::string&)> log);
  // Keeps made sounds in `cache`'s folder from now on and looks there before making one. Without
  // it every sound is made at every start. Before the first Preload or Play.
  void SetCache(audio::SoundCache cache) { cache_ = std::move(cache); }
  // Makes every sound of the catalogue on a background thread, so that no first play waits for
  // it: first those the scene files name, scene by scene in the order given (the scene being
  // entered, then the ones after it), then the rest. The catalogue must outlive the device, or
  // the next Preload.
  // A sound played while it is still being made starts (from its start) as soon as it is
  // ready, instead of holding up the frame; its voice counts as playing meanwhile.
  void Preload(const Assets& assets, const std::vector<std::string>& scene_files = {});
  // Until everything Preload set out to make is made.
  void WaitForSounds();
  // For a quit: gives up making sounds at once (a tune part-made is dropped, never kept),
  // silences every channel, and leaves the device open for the process's end to close, since
  // closing it waits for the sound already handed to the driver to play out.
  void QuitNow();
  // Holds every channel where it is, or lets them play on.
  void Pause(bool paused);

  Voice Play(const SoundAsset& sound, bool loop, float volume) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;
  bool IsPlaying(Voice voice) const override;
  void SetMasterVolume(float volume) override;
  // Starts the voices whose sounds have become ready.
  void Update() override;
  // The mixer channel a voice sounds on; -1 while it waits for its sound, and once it has ended
  // or been stopped.
  int ChannelOf(Voice voice) const { return Resolve(voice); }

 private:
  struct Clip {
    enum class State { kNone, kSynthesizing, kSynthesized, kReady, kFailed } state = State::kNone;
    std::vector<uint8_t> wav;
    std::vector<std::string> errors;
    Mix_Chunk* chunk = nullptr;
  };
  // A voice played before its sound was made: negative handles, so they never meet a channel's.
  struct Waiting {
    const SoundAsset* sound;
    bool loop;
    float volume;
    Voice started;  // the channel's voice once it plays
  };
  struct Channel {
    int generation = 0;
    bool loop = false;
    float volume = 1;
    uint64_t started = 0;
  };

  SdlAudio() = default;
  Mix_Chunk* ChunkFor(const SoundAsset& sound);
  Voice PlayNow(const SoundAsset& sound, bool loop, float volume);
  // Whether the preload is still to make (or making) `sound`, which it then makes next.
  bool MakingAhead(const SoundAsset& sound);
  // Under the lock: what a preload worker makes next, a wanted sound before the planned order.
  const SoundAsset* NextToMake(const std::vector<const SoundAsset*>& order,
                               std::atomic<std::size_t>& next);
  // The channel of a voice, waiting ones included.
  int Resolve(Voice voice) const;
  // Reads or synthesises off the lock and publishes the result under it; a clip whose making
  // was given up goes back to kNone.
  void Make(const SoundAsset& sound, Clip& clip);
  int FreeChannel() const;
  int Decode(Voice voice) const;
  void ApplyVolume(int channel);
  void StopPreload();

  enum class Device { kNotYet, kOpen, kAbsent };
  Device device_ = Device::kNotYet;
  std::array<Channel, kChannels> channels_{};
  uint64_t plays_ = 0;
  float master_volume_ = 1;
  std::function<void(const std::string&)> log_;

  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<const SoundAsset*, Clip> clips_;
  std::vector<std::thread> preload_;
  bool stop_preload_ = false;
  unsigned active_workers_ = 0;
  std::vector<const SoundAsset*> wanted_;
  std::map<Voice, Waiting> waiting_;
  Voice next_waiting_ = -1;
  // Read by the synthesiser once per block, so it is not under the lock.
  std::atomic<bool> cancel_{false};
  audio::SoundCache cache_{""};
  bool leave_open_ = false;
};

// Synthesises one sound of the catalogue and writes it as a WAV file; no sound device needed.
bool RenderSoundToWav(const Assets& assets, const std::string& name, const std::string& path,
                      std::string* error);

}  // namespace engine::sdl
