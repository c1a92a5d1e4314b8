// The game's mix as a child hears it on a small speaker: every sound at the volume its source
// plays it, measured for loudness (EBU R128), for what a speaker with no low end leaves of it,
// for hiss, and for gaps in its loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "platform/backend/sdl/sdl_audio.h"
#include "tests/unit/game_scene_runtime.h"
#include "tests/unit/sound_measures.h"

namespace engine::testing {
namespace {

constexpr int kRate = sdl::SdlAudio::kSampleRate;

TEST(SoundMeasuresTest, ReadTheFiguresOfPlainSignals) {
  auto tone = [](double freq, double amplitude, double seconds) {
    std::vector<double> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t n = 0; n < out.size(); ++n) {
      out[n] = amplitude * std::sin(2 * std::numbers::pi * freq * n / kRate);
    }
    return out;
  };
  // The loudness meter's own reference: a full-scale 997 Hz tone reads -3 LUFS.
  EXPECT_NEAR(Loudness(tone(997, 1.0, 2), kRate), -3.0, 0.1);
  // A click shorter than the measuring window is heard with the silence after it.
  EXPECT_NEAR(Loudness(tone(997, 1.0, 0.1), kRate), -3.0 - 10 * std::log10(4.0), 0.3);

  SoundMeasures low = Measure(tone(100, 0.5, 2), kRate, true);
  EXPECT_GT(low.lost_above_300, 15);
  EXPECT_NEAR(low.share_above_5k, 0, 0.001);
  SoundMeasures high = Measure(tone(8000, 0.5, 2), kRate, false);
  EXPECT_NEAR(high.lost_above_300, 0, 0.1);
  EXPECT_GT(high.share_above_5k, 0.95);
  EXPECT_EQ(high.longest_silence, 0);

  // A rest of 0.1 s in the middle of a loop, and one split across its seam (to within the two
  // 5 ms stretches it may start and end in).
  std::vector<double> rest = tone(440, 0.5, 1);
  std::fill(rest.begin() + kRate / 2, rest.begin() + kRate / 2 + kRate / 10, 0.0);
  EXPECT_NEAR(LongestSilenceInLoop(rest, kRate), 0.1, 0.011);
  std::rotate(rest.begin(), rest.begin() + kRate / 2 + kRate / 20, rest.end());
  EXPECT_NEAR(LongestSilenceInLoop(rest, kRate), 0.1, 0.011);
  EXPECT_EQ(LongestSilenceInLoop(tone(440, 0.5, 1), kRate), 0);
}

// The targets of the mix.
constexpr double kLoudest = -16;          // LUFS
constexpr double kMusicUnderEffects = 6;  // LU under the effects' median
constexpr double kLongestGap = 0.05;      // seconds of silence inside a loop
constexpr double kMostLostAbove300 = 10;  // LU
constexpr double kMostShareAbove5k = 0.60;

// One way the game plays a clip: at a volume, once or round and round.
struct Played {
  std::string clip;
  float volume = 1;
  bool loop = false;
  bool music = false;
  bool in_a_scene = true;
  std::string where;  // a source that plays it so ("MainMenu: SoundManager/MenuMusic")
  SoundMeasures heard;
};

std::string Fixed(double value, int digits = 1) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(digits) << value;
  return out.str();
}

std::string Describe(const Played& p) {
  std::ostringstream out;
  out << p.clip << " (" << p.where << ", volume " << p.volume << (p.loop ? ", looping" : "") << ")";
  return out.str();
}

// Every source of every scene, each clip at each volume and looping once; then each sound that
// no scene plays, at full volume, so a new one meets the targets before a scene takes it.
std::vector<Played> EveryPlayedSound() {
  game::testing::GameSceneRuntime rt;
  std::map<std::tuple<std::string, float, bool>, Played> found;
  for (const SceneEntry& scene : rt.runtime().scenes().SceneList()) {
    rt.Load(scene.name);
    std::set<const AudioSource*> music;
    if (game::SoundManager* manager = game::SoundManager::instance.get()) {
      for (const auto& source : {manager->bgSound1, manager->bgsound2, manager->bgsound3}) {
        music.insert(source.get());
      }
    }
    rt.world().ForEachObject([&](Object& object) {
      for (const auto& component : object.Components()) {
        const auto* source = dynamic_cast<const AudioSource*>(component.get());
        if (!source || !source->Clip()) continue;
        Played p{source->Clip()->name,
                 source->Volume(),
                 source->Loop(),
                 music.contains(source),
                 true,
                 scene.name + ": " + object.Path(),
                 {}};
        found.try_emplace({p.clip, p.volume, p.loop}, p);
      }
    });
  }
  std::set<std::string> played;
  for (const auto& [key, p] : found) played.insert(p.clip);
  std::vector<Played> out;
  for (auto& [key, p] : found) out.push_back(p);
  for (const auto& [name, sound] : rt.world().assets().Sounds()) {
    if (played.contains(name)) continue;
    const bool loops = sound.description.value("loop", sound.description.contains("tune"));
    out.push_back({name, 1, loops, false, false, "no scene plays it", {}});
  }
  return out;
}

TEST(SoundMixTest, EverySoundSuitsASmallSpeaker) {
  std::vector<Played> sounds = EveryPlayedSound();
  ASSERT_FALSE(sounds.empty());
  game::testing::GameSceneRuntime rt;
  for (Played& p : sounds) {
    const SoundAsset* asset = rt.world().assets().FindSound(p.clip);
    ASSERT_NE(asset, nullptr) << p.clip;
    audio::SynthResult made = audio::Synthesize(asset->description, kRate);
    ASSERT_TRUE(made.ok()) << p.clip;
    std::vector<double> heard(made.clip.samples.size());
    for (std::size_t n = 0; n < heard.size(); ++n) {
      heard[n] = made.clip.samples[n] / 32768.0 * p.volume;
    }
    p.heard = Measure(heard, kRate, p.loop);
  }

  std::vector<double> effects;
  for (const Played& p : sounds) {
    if (p.in_a_scene && !p.music) effects.push_back(p.heard.loudness);
  }
  ASSERT_FALSE(effects.empty());
  std::sort(effects.begin(), effects.end());
  const std::size_t mid = effects.size() / 2;
  const double median = effects.size() % 2 ? effects[mid] : (effects[mid - 1] + effects[mid]) / 2;

  std::cout << std::fixed << std::setprecision(1) << "effects' median " << median << " LUFS\n";
  for (const Played& p : sounds) {
    const SoundMeasures& m = p.heard;
    std::cout << "  " << std::left << std::setw(16) << p.clip << std::right << std::setw(7)
              << m.loudness << " LUFS, " << std::setw(5) << m.lost_above_300
              << " LU lost above 300 Hz, " << std::setw(5) << m.share_above_5k * 100
              << " % above 5 kHz";
    if (p.loop) std::cout << ", longest silence " << std::setprecision(3) << m.longest_silence;
    std::cout << std::setprecision(1) << "  (" << p.where << ", volume " << Fixed(p.volume, 2)
              << ")\n";

    const std::string name = Describe(p);
    EXPECT_LE(m.loudness, kLoudest)
        << name << ": " << Fixed(m.loudness) << " LUFS, louder than " << kLoudest << " LUFS";
    if (p.music) {
      EXPECT_LE(m.loudness, median - kMusicUnderEffects)
          << name << ": music at " << Fixed(m.loudness) << " LUFS, less than " << kMusicUnderEffects
          << " LU under the effects' median of " << Fixed(median) << " LUFS";
    }
    EXPECT_LE(m.lost_above_300, kMostLostAbove300)
        << name << ": loses " << Fixed(m.lost_above_300)
        << " LU with nothing under 300 Hz, more than " << kMostLostAbove300;
    EXPECT_LE(m.share_above_5k, kMostShareAbove5k)
        << name << ": " << Fixed(m.share_above_5k * 100)
        << " % of its energy above 5 kHz, more than " << kMostShareAbove5k * 100 << " %";
    if (p.loop) {
      EXPECT_LE(m.longest_silence, kLongestGap)
          << name << ": " << Fixed(m.longest_silence, 3) << " s of silence in its loop, more than "
          << Fixed(kLongestGap, 3) << " s";
    }
  }
}

}  // namespace
}  // namespace engine::testing
