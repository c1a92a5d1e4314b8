/*
 * Checks how an AudioSource drives the audio device and what it reports. The fixture gives the
 * runtime a HeadlessAudio and keeps a raw pointer to it, so a test can act on a source and then
 * read the voices the device holds. A trace listener gathers the sound events of the same run, so
 * voices, which a new play replaces, can be compared with events, which add up.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/headless_audio.h"
#include "tests/unit/fake_field_context.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::FakeFieldContext;
using testing::TestRuntime;

class AudioSourceTest : public ::testing::Test {
 protected:
  // WithDevice fills device_ while rt_ is being built. The listener goes in before a test makes
  // its first source, so a sound played on start is caught too.
  AudioSourceTest() : rt_(WithDevice(device_)) {
    world_.assets().AddSound({"ding", json::object(), "ding.json"});
    world_.assets().AddSound({"tune", json::object(), "tune.json"});
    world_.trace().Listen([this](const json& e) {
      if (e["event"] == "sound") sounds_.push_back(e);
    });
  }

  static RuntimeOptions WithDevice(HeadlessAudio*& device) {
    RuntimeOptions options;
    auto audio = std::make_unique<HeadlessAudio>();
    // The raw pointer is taken before the move. The options own the device from then on, so
    // device_ is for looking only and must not be deleted.
    device = audio.get();
    options.audio = std::move(audio);
    return options;
  }

  AudioSource& Source(const std::string& name, const char* fields) {
    Object& object = world_.CreateObject(name);
    AudioSource& source = ctx_.Add<AudioSource>(object, json::parse(fields));
    // front() is evaluated only when the check fails, so it is not called on an empty list.
    EXPECT_TRUE(ctx_.errors.empty()) << ctx_.errors.front();
    return source;
  }

  // Must stay above rt_: members are initialized in this order, and below it the nullptr here
  // would wipe out the pointer WithDevice had stored.
  HeadlessAudio* device_ = nullptr;
  TestRuntime rt_;
  World& world_ = rt_.world();
  FakeFieldContext ctx_{world_, world_.assets()};
  std::vector<json> sounds_;
};

TEST_F(AudioSourceTest, PlayStartsTheClipAndTellsTheTrace) {
  AudioSource& source = Source("Bell", R"({"clip": "ding", "volume": 0.5})");
  EXPECT_FALSE(source.IsPlaying());
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  auto playing = device_->Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].sound, "ding");
  EXPECT_FALSE(playing[0].loop);
  EXPECT_FLOAT_EQ(playing[0].volume, 0.5f);
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0]["name"], "Bell");
  EXPECT_EQ(sounds_[0]["clip"], "ding");
}

TEST_F(AudioSourceTest, PlayAgainRestartsWithOneVoiceAndOneEventPerPlay) {
  AudioSource& source = Source("Bell", R"({"clip": "ding"})");
  source.Play();
  source.Play();
  source.Play();
  EXPECT_EQ(device_->Playing().size(), 1u);
  // Three plays leave one voice, but the device and the trace both count 3.
  EXPECT_EQ(device_->PlayCount(), 3);
  EXPECT_EQ(sounds_.size(), 3u);
}

TEST_F(AudioSourceTest, StopEndsTheVoice) {
  AudioSource& source = Source("Music", R"({"clip": "tune", "loop": true})");
  source.Play();
  EXPECT_TRUE(device_->Playing()[0].loop);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(device_->Playing().empty());
}

TEST_F(AudioSourceTest, MuteSilencesTheVoiceAndSurvivesLaterPlays) {
  AudioSource& source = Source("Music", R"({"clip": "tune", "loop": true, "volume": 0.8})");
  source.Play();
  source.SetMute(true);
  EXPECT_FLOAT_EQ(device_->Playing("tune").at(0).volume, 0);
  EXPECT_TRUE(source.IsPlaying()) << "muted still plays";
  source.Play();
  EXPECT_FLOAT_EQ(device_->Playing("tune").at(0).volume, 0);
  EXPECT_EQ(sounds_.size(), 2u) << "a muted play is still a play";
  source.SetMute(false);
  // Unmuting brings back 0.8, so muting must leave the source's own volume untouched.
  EXPECT_FLOAT_EQ(device_->Playing("tune").at(0).volume, 0.8f);
  source.SetVolume(0.3f);
  EXPECT_FLOAT_EQ(device_->Playing("tune").at(0).volume, 0.3f);
}

TEST_F(AudioSourceTest, MutedInTheSceneStartsSilent) {
  AudioSource& source = Source("Music", R"({"clip": "tune", "mute": true})");
  source.Play();
  EXPECT_TRUE(source.Mute());
  EXPECT_FLOAT_EQ(device_->Playing().at(0).volume, 0);
}

TEST_F(AudioSourceTest, ListenerVolumeScalesEveryVoice) {
  Source("Bell", R"({"clip": "ding", "volume": 0.5})").Play();
  Source("Music", R"({"clip": "tune"})").Play();
  rt_.runtime().audio().SetListenerVolume(0);
  for (const auto& voice : device_->Playing()) EXPECT_FLOAT_EQ(voice.volume, 0) << voice.sound;
  rt_.runtime().audio().SetListenerVolume(1);
  EXPECT_FLOAT_EQ(device_->Playing("ding").at(0).volume, 0.5f);
  EXPECT_FLOAT_EQ(device_->Playing("tune").at(0).volume, 1);
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingStopsTheVoice) {
  AudioSource& bell = Source("Bell", R"({"clip": "ding"})");
  AudioSource& music = Source("Music", R"({"clip": "tune"})");
  bell.Play();
  music.Play();
  bell.object().SetActive(false);
  EXPECT_TRUE(device_->Playing("ding").empty());
  world_.Destroy(music.object());
  EXPECT_TRUE(device_->Playing().empty());

  bell.Play();  // an inactive source stays quiet
  EXPECT_TRUE(device_->Playing().empty());
  // The two events are from the first plays of the bell and the music; the play on the inactive
  // bell adds none.
  EXPECT_EQ(sounds_.size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnStartPlaysWhenEnabled) {
  // No Play() here: adding the component with these fields has to start the clip.
  Source("Music", R"({"clip": "tune", "loop": true, "play_on_start": true})");
  EXPECT_EQ(device_->Playing("tune").size(), 1u);
  ASSERT_EQ(sounds_.size(), 1u);
  EXPECT_EQ(sounds_[0]["name"], "Music");
}

TEST_F(AudioSourceTest, WithoutAClipNothingPlays) {
  // A missing clip is no field error, as Source() would fail on one.
  AudioSource& source = Source("Quiet", R"({})");
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device_->PlayCount(), 0);
  EXPECT_TRUE(sounds_.empty());
}

}  // namespace
}  // namespace engine
