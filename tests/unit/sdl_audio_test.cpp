#include "platform/backend/sdl/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "tests/unit/sdl_test_support.h"

namespace engine::sdl {
namespace {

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
    testing::UseDummyDrivers();
    std::string error;
    audio_ = SdlAudio::Open(&error);
    ASSERT_TRUE(audio_) << error;
    audio_->SetLog([this](const std::string& line) { log_.push_back(line); });
  }

  std::unique_ptr<SdlAudio> audio_;
  std::vector<std::string> log_;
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
  for (int i = 0; i < SdlAudio::kChannels - 2; ++i) loops.push_back(audio_->Play(tone_, true, 1));
  const AudioDevice::Voice oldest = audio_->Play(tone_, false, 1);
  const AudioDevice::Voice newer = audio_->Play(tone_, false, 1);
  const int channel = audio_->ChannelOf(oldest);
  ASSERT_GE(channel, 0);

  const AudioDevice::Voice extra = audio_->Play(tone_, false, 0.5f);
  ASSERT_NE(extra, 0);
  EXPECT_EQ(audio_->ChannelOf(extra), channel);
  EXPECT_FALSE(audio_->IsPlaying(oldest));
  EXPECT_TRUE(audio_->IsPlaying(newer));
  for (AudioDevice::Voice loop : loops) EXPECT_TRUE(audio_->IsPlaying(loop));

  // The stale handle reaches nothing on the channel it once had.
  audio_->SetVolume(oldest, 1);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->Stop(oldest);
  EXPECT_TRUE(audio_->IsPlaying(extra));
}

TEST_F(AudioDeviceTest, ListenerVolumeScalesEveryVoice) {
  const AudioDevice::Voice voice = audio_->Play(tone_, true, 0.5f);
  const int channel = audio_->ChannelOf(voice);
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  audio_->SetMasterVolume(0);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  audio_->SetMasterVolume(1);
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
  broken.description["layers"][0]["wave"] = "kazoo";
  EXPECT_EQ(audio_->Play(broken, false, 1), 0);
  EXPECT_EQ(audio_->Play(broken, false, 1), 0);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_EQ(log_[0].rfind("sounds/broken.json: ", 0), 0u) << log_[0];
}

TEST_F(AudioDeviceTest, PreloadedSoundsPlayAtOnce) {
  Assets assets;
  for (int i = 0; i < 4; ++i) assets.AddSound(Tone("tone_" + std::to_string(i), 0.5));
  audio_->Preload(assets);
  // Whether the preload has reached it yet or not, the first play finds the clip.
  for (const auto& [name, sound] : assets.Sounds()) {
    EXPECT_NE(audio_->Play(sound, false, 1), 0) << name;
  }
  audio_.reset();  // joins the preload before the catalogue goes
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
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 2u * 11025u);
  std::filesystem::remove(path);

  EXPECT_FALSE(RenderSoundToWav(assets, "missing", path, &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::sdl
