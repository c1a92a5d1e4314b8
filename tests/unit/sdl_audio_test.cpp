/*
 * Plays synthesised tones through the SDL audio device and checks its answers against the state of
 * SDL_mixer's own channels. Play returns a voice handle: zero means nothing will sound, and a
 * negative one waits until its clip is made or the device is open. ChannelOf leads from a handle
 * to the mixer channel, or to -1 while it waits. Preload makes clips in the background, Update
 * starts the waiting voices that have become ready, and an optional cache folder keeps finished
 * clips for later plays.
 */
#include "platform/backend/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/audio/sound_cache.h"
#include "tests/unit/sdl_test_support.h"

namespace engine::sdl {
namespace {

// A steady sine whose clip is exactly `seconds` long, which lets the cache tests tell clips apart
// by length. The cache matches entries by name and description; the source is what log lines begin
// with.
SoundAsset Tone(const std::string& name, double seconds) {
  SoundAsset sound;
  sound.name = name;
  sound.source = "sounds/" + name + ".json";
  sound.description = {
      {"duration", seconds},
      {"gain", 0.3},
      {"layers",
       {{{"wave", "sine"},
         {"freq", 440},
         {"envelope", {{"attack", 0.01}, {"decay", 0.05}, {"sustain", 0.5}, {"release", 0.05}}}}}}};
  return sound;
}

class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before Open, since SDL chooses its audio driver when its audio subsystem starts.
    testing::UseDummyDrivers();
    std::string error;
    audio_ = SdlAudio::Open(&error);
    ASSERT_TRUE(audio_) << error;
    audio_->SetLog([this](const std::string& line) { log_.push_back(line); });
  }

  std::unique_ptr<SdlAudio> audio_;
  std::vector<std::string> log_;
  // Long enough for a one-shot to be still sounding while a test examines it.
  SoundAsset tone_ = Tone("tone", 3);
};

TEST_F(AudioDeviceTest, PlaysAndStopsASynthesisedClip) {
  const AudioDevice::Voice voice = audio_->Play(tone_, /*loop=*/false, 1);
  ASSERT_NE(voice, 0) << (log_.empty() ? "" : log_.front());
  EXPECT_TRUE(audio_->IsPlaying(voice));
  audio_->Stop(voice);
  EXPECT_FALSE(audio_->IsPlaying(voice));
  EXPECT_TRUE(log_.empty());
}

TEST_F(AudioDeviceTest, WhenEveryChannelSoundsTheOldestOneShotGivesWayAndItsVoiceGoesStale) {
  std::vector<AudioDevice::Voice> loops;
  // Leaves two channels free, which the two one-shots below take, so the next Play finds every
  // channel busy. Loops are never the ones to give way.
  for (int i = 0; i < SdlAudio::kChannels - 2; ++i) loops.push_back(audio_->Play(tone_, true, 1));
  const AudioDevice::Voice oldest = audio_->Play(tone_, false, 1);
  const AudioDevice::Voice newer = audio_->Play(tone_, false, 1);
  // Noted now, because the handle no longer leads to the channel once its voice has been replaced.
  const int channel = audio_->ChannelOf(oldest);
  ASSERT_GE(channel, 0);

  // Half volume makes a stray change visible: if the stale handle still reached the channel,
  // SetVolume(oldest, 1) would raise it from 64 to 128.
  const AudioDevice::Voice extra = audio_->Play(tone_, false, 0.5f);
  ASSERT_NE(extra, 0);
  EXPECT_EQ(audio_->ChannelOf(extra), channel);
  EXPECT_FALSE(audio_->IsPlaying(oldest));
  EXPECT_TRUE(audio_->IsPlaying(newer));
  for (AudioDevice::Voice loop : loops) EXPECT_TRUE(audio_->IsPlaying(loop));

  // The stale handle reaches nothing on the channel it once had.
  audio_->SetVolume(oldest, 1);
  // A volume of -1 only asks the mixer for the current value and changes nothing.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->Stop(oldest);
  EXPECT_TRUE(audio_->IsPlaying(extra));
}

// Hidden, the game holds its sounds where they are; they go on, not again, once it is shown.
TEST_F(AudioDeviceTest, PausedVoicesHoldAndResume) {
  const AudioDevice::Voice tune = audio_->Play(tone_, /*loop=*/true, 1);
  ASSERT_NE(tune, 0);
  audio_->Pause(true);
  const int channel = audio_->ChannelOf(tune);
  EXPECT_TRUE(Mix_Paused(channel));
  EXPECT_TRUE(audio_->IsPlaying(tune)) << "a held voice is still the scene's";
  audio_->Pause(false);
  EXPECT_FALSE(Mix_Paused(channel));
  // The same channel under the same handle shows the voice was held in place and not started anew.
  EXPECT_EQ(audio_->ChannelOf(tune), channel);
  EXPECT_TRUE(audio_->IsPlaying(tune));
}

TEST_F(AudioDeviceTest, ListenerVolumeScalesEveryVoice) {
  const AudioDevice::Voice voice = audio_->Play(tone_, true, 0.5f);
  const int channel = audio_->ChannelOf(voice);
  ASSERT_GE(channel, 0);
  // The channel gets the voice's volume times the master volume: 0.5 x 1 x 128 = 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->SetMasterVolume(0);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  audio_->SetMasterVolume(1);
  // Back at 64, so muting had not overwritten the voice's own volume.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  // A voice started while the listener is muted starts silent.
  audio_->SetMasterVolume(0);
  const AudioDevice::Voice muted = audio_->Play(tone_, true, 1);
  EXPECT_EQ(Mix_Volume(audio_->ChannelOf(muted), -1), 0);
}

TEST_F(AudioDeviceTest, SoundThatDoesNotSynthesiseIsLoggedOnceAndPlaysNothing) {
  SoundAsset broken = tone_;
  broken.name = "broken";
  broken.source = "sounds/broken.json";
  // No wave has this name, so synthesis fails. The second Play also returns 0 but adds no line, so
  // a sound played every frame would not flood the log.
  broken.description["layers"][0]["wave"] = "kazoo";
  EXPECT_EQ(audio_->Play(broken, false, 1), 0);
  EXPECT_EQ(audio_->Play(broken, false, 1), 0);
  ASSERT_EQ(log_.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(log_[0].rfind("sounds/broken.json: ", 0), 0u) << log_[0];
}

TEST_F(AudioDeviceTest, PreloadedSoundsPlayAtOnce) {
  Assets assets;
  for (int i = 0; i < 4; ++i) assets.AddSound(Tone("tone_" + std::to_string(i), 0.5));
  audio_->Preload(assets);
  // Whether the preload has reached it yet or not, the first play finds the clip.
  for (const auto& [name, sound] : assets.Sounds()) {
    // Any handle but 0 will do: a clip still being made gives a negative one, a finished clip a
    // playing one.
    EXPECT_NE(audio_->Play(sound, false, 1), 0) << name;
  }
  audio_.reset();  // joins the preload before the catalogue goes
}

// The bytes a clip of `samples` mono samples takes once the mixer has made it stereo.
Uint32 MixedBytes(std::size_t samples) {
  // Two channels of 2 bytes each: 1000 samples take 4000 bytes. This holds as long as the mixer
  // runs at the clip's own sample rate, so that no resampling changes the length.
  return static_cast<Uint32>(samples * 2 * sizeof(int16_t));
}

// Gives each test a cache folder named after the test. It is emptied before and after, so entries
// left by an interrupted run cannot pass for ones this run made.
class AudioCacheTest : public AudioDeviceTest {
 protected:
  AudioCacheTest()
      : folder_((std::filesystem::temp_directory_path() /
                 ("cakeparty_audio_cache_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                    .string()),
        cache_(folder_) {
    std::filesystem::remove_all(folder_);
  }
  ~AudioCacheTest() override { std::filesystem::remove_all(folder_); }

  // Reads the length of the clip on the voice's channel, which tells where the clip came from:
  // 1000 samples from kept_, or the full tone if it was synthesised. The voice must already have a
  // channel. That holds when nothing is being preloaded, as Play then makes the clip before it
  // returns.
  Uint32 PlayedBytes(const SoundAsset& sound) {
    const AudioDevice::Voice voice = audio_->Play(sound, false, 1);
    EXPECT_NE(voice, 0) << (log_.empty() ? "" : log_.front());
    const Mix_Chunk* chunk = Mix_GetChunk(audio_->ChannelOf(voice));
    return chunk ? chunk->alen : 0;
  }

  std::string folder_;
  audio::SoundCache cache_;
  // Not what the tone sounds like: a play of it shows that the clip came from the cache.
  audio::PcmClip kept_{SdlAudio::kSampleRate, std::vector<int16_t>(1000, 0)};
};

TEST_F(AudioCacheTest, AKeptClipIsPlayedWithoutBeingMadeAgain) {
  // Stored under the tone's own name and description, so the entry counts as valid although its
  // samples are silence.
  ASSERT_TRUE(cache_.Store(tone_.name, tone_.description, kept_));
  audio_->SetCache(cache_);
  EXPECT_EQ(PlayedBytes(tone_), MixedBytes(1000));
}

TEST_F(AudioCacheTest, ASoundIsMadeOnceAndKept) {
  audio_->SetCache(cache_);
  const std::size_t samples = 3 * SdlAudio::kSampleRate;
  EXPECT_EQ(PlayedBytes(tone_), MixedBytes(samples));
  std::optional<audio::PcmClip> kept =
      cache_.Load(tone_.name, tone_.description, SdlAudio::kSampleRate);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->samples.size(), samples);
}

TEST_F(AudioCacheTest, AChangedOrDamagedEntryIsMadeAgainNeverPlayed) {
  // Keeps the name but not the description, so the entry stored below under the old description
  // must not be used for it.
  SoundAsset changed = tone_;
  changed.description["layers"][0]["freq"] = 550;
  ASSERT_TRUE(cache_.Store(tone_.name, tone_.description, kept_));
  SoundAsset damaged = Tone("damaged", 3);
  ASSERT_TRUE(cache_.Store(damaged.name, damaged.description, kept_));
  {
    // Opening for reading as well as writing keeps the file from being truncated, so only its last
    // byte changes and its size stays the same. The block closes the file, and so flushes the
    // change, before the cache is read.
    std::fstream file(cache_.PathFor(damaged.name),
                      std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(-1, std::ios::end);
    file.put('\x7f');
  }
  audio_->SetCache(cache_);
  const std::size_t samples = 3 * SdlAudio::kSampleRate;
  EXPECT_EQ(PlayedBytes(changed), MixedBytes(samples));
  EXPECT_EQ(PlayedBytes(damaged), MixedBytes(samples));
  // Both entries now hold the sound as it is described.
  for (const SoundAsset* sound : {&changed, &damaged}) {
    std::optional<audio::PcmClip> kept =
        cache_.Load(sound->name, sound->description, SdlAudio::kSampleRate);
    ASSERT_TRUE(kept) << sound->name;
    EXPECT_EQ(kept->samples.size(), samples) << sound->name;
  }
}

TEST_F(AudioCacheTest, AFifoInAnEntrysPlaceNeitherSilencesTheGameNorHoldsTheQuit) {
  std::filesystem::create_directories(folder_ + "/sounds");
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so a worker
  // that simply opened the entry would hang.
  ASSERT_EQ(mkfifo(cache_.PathFor(tone_.name).c_str(), 0600), 0);
  Assets assets;
  assets.AddSound(tone_);
  audio_->SetCache(cache_);
  audio_->Preload(assets);
  // Waits on a thread of its own so that the test can give up after 10 seconds. Otherwise a stuck
  // worker would hang the whole run.
  auto made = std::async(std::launch::async, [this] { audio_->WaitForSounds(); });
  if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Lets the worker stuck opening the FIFO go, so that the test can end.
    close(open(cache_.PathFor(tone_.name).c_str(), O_WRONLY | O_NONBLOCK));
    ADD_FAILURE() << "the sound worker is stuck on the FIFO";
  }
  made.get();
  // The sound is made from its description, as if there were no entry.
  EXPECT_EQ(PlayedBytes(tone_), MixedBytes(3 * SdlAudio::kSampleRate));
}

TEST_F(AudioCacheTest, AQuitWhileATuneIsMadeKeepsNoneOfIt) {
  // Minutes of chords: far more than the preload can make before the quit below.
  SoundAsset tune;
  tune.name = "long_tune";
  tune.source = "sounds/long_tune.json";
  std::string bar = "C4+E4+G4+C5+E5+G5+C6+E6 1";
  std::string notes = bar;
  // Starts at 1 because notes already holds the first bar, which makes 12 bars.
  for (int i = 1; i < 12; ++i) notes += " | " + bar;
  tune.description = {
      {"tune",
       {{"bpm", 30},
        {"tracks",
         {{{"instrument", {{"wave", "saw"}, {"filter", {{"type", "lowpass"}, {"cutoff", 900}}}}},
           {"notes", notes}}}}}}};
  Assets assets;
  assets.AddSound(tune);
  audio_->SetCache(cache_);
  audio_->Preload(assets);
  audio_->QuitNow();
  EXPECT_FALSE(std::filesystem::exists(cache_.PathFor(tune.name)));
  // The folder exists only if something created it before the quit; if it does, it must not hold a
  // partial file under another name either.
  if (std::filesystem::exists(folder_ + "/sounds")) {
    EXPECT_TRUE(std::filesystem::is_empty(folder_ + "/sounds")) << "no half-written entry";
  }
  audio_.reset();
  // What a quit leaves open for the process's end to close, the tests after this one need shut.
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST_F(AudioDeviceTest, ASoundPlayedWhileBeingMadeStartsOnceReadyInsteadOfHoldingUpTheFrame) {
  Assets assets;
  // Seconds of sound take a while to synthesise, so both clips should still be in the making when
  // they are played below.
  assets.AddSound(Tone("music", 5));
  assets.AddSound(Tone("chime", 4));
  const SoundAsset& music = *assets.FindSound("music");
  const SoundAsset& chime = *assets.FindSound("chime");
  audio_->Preload(assets);
  const AudioDevice::Voice voice = audio_->Play(music, /*loop=*/true, 0.5f);
  const AudioDevice::Voice dropped = audio_->Play(chime, false, 1);
  ASSERT_LT(voice, 0) << "waits for its sound";
  ASSERT_LT(dropped, 0);
  EXPECT_TRUE(audio_->IsPlaying(voice));
  EXPECT_EQ(audio_->ChannelOf(voice), -1);
  audio_->SetVolume(voice, 0.25f);
  audio_->Stop(dropped);
  EXPECT_FALSE(audio_->IsPlaying(dropped));

  audio_->WaitForSounds();
  // WaitForSounds only sees the clips finished; it is Update that puts waiting voices on channels.
  // The handle stays the same, so the negative value now leads to a channel.
  audio_->Update();
  const int channel = audio_->ChannelOf(voice);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(audio_->IsPlaying(voice));
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4) << "at the volume set while it waited";
  // With -1 the mixer counts all sounding channels, so a chime started by mistake would make this
  // 2.
  EXPECT_EQ(Mix_Playing(-1), 1) << "the voice stopped while waiting never starts";
  audio_->Stop(voice);
  EXPECT_FALSE(audio_->IsPlaying(voice));
  EXPECT_TRUE(log_.empty()) << log_.front();
}

// The window's first frame comes before the sound device is open: what plays meanwhile starts
// once it is, at the volumes set meanwhile.
TEST(AudioDeviceOpeningTest, VoicesPlayedBeforeTheDeviceOpensStartOnceItIs) {
  testing::UseDummyDrivers();
  std::unique_ptr<SdlAudio> audio = SdlAudio::Create();
  const SoundAsset tone = Tone("tone", 3);
  audio->SetMasterVolume(0.5f);
  const AudioDevice::Voice voice = audio->Play(tone, /*loop=*/true, 1);
  ASSERT_NE(voice, 0);
  // An Update before the device is open must keep the voice waiting and not drop it.
  audio->Update();
  EXPECT_TRUE(audio->IsPlaying(voice));
  EXPECT_EQ(audio->ChannelOf(voice), -1);

  std::string error;
  ASSERT_TRUE(audio->OpenDevice(&error)) << error;
  audio->Update();
  const int channel = audio->ChannelOf(voice);
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(audio->IsPlaying(voice));
  // The master volume of 0.5 set before opening applies to the voice's 1, giving 64 of 128.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
}

TEST(AudioDeviceOpeningTest, WithoutADeviceWaitingVoicesEndAndTheGamePlaysOnSilent) {
  // SDL knows no driver of this name, so opening fails even on a machine with sound hardware.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<SdlAudio> audio = SdlAudio::Create();
  const SoundAsset tone = Tone("tone", 1);
  const AudioDevice::Voice waiting = audio->Play(tone, /*loop=*/true, 1);
  std::string error;
  EXPECT_FALSE(audio->OpenDevice(&error));
  EXPECT_NE(error.find("no sound device"), std::string::npos) << error;
  // After the failed opening, this is the step that ends the voices that were waiting for it.
  audio->Update();
  EXPECT_FALSE(audio->IsPlaying(waiting));
  EXPECT_EQ(audio->Play(tone, false, 1), 0);
  // These calls have no result to check; they must simply be harmless without a device.
  audio->SetMasterVolume(1);
  audio->Pause(true);
  audio->QuitNow();
}

TEST(RenderSoundTest, WritesTheSynthesisedSoundAsWav) {
  Assets assets;
  assets.AddSound(Tone("tone", 0.25));
  const std::string path =
      (std::filesystem::temp_directory_path() / "cakeparty_render_sound_test.wav").string();
  std::string error;
  ASSERT_TRUE(RenderSoundToWav(assets, "tone", path, &error)) << error;
  std::ifstream file(path, std::ios::binary);
  std::string header(44, '\0');
  file.read(header.data(), 44);
  EXPECT_EQ(header.substr(0, 4), "RIFF");
  EXPECT_EQ(header.substr(8, 4), "WAVE");
  // A 44-byte header, then 0.25 s at 44100 samples a second: 11025 mono samples of 2 bytes, 22094
  // bytes in all.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * 11025u);
  std::filesystem::remove(path);

  EXPECT_FALSE(RenderSoundToWav(assets, "missing", path, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl
