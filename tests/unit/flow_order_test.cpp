/*
 * Follows the order scene along its timeline: the phone at 2 seconds, the pen at 4, the note at 6
 * and the next scene at 8. The fixture loads the scene and notes its start time, and the tests
 * then move to times counted from there. A second test reloads the scene under many seeds to check
 * how evenly the note's picture is chosen.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/flow/catalogue.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/time/random.h"
#include "platform/ui/image.h"
#include "tests/unit/game_scene_runtime.h"

namespace game {
namespace {

using testing::GameSceneRuntime;

constexpr double kFrame = GameSceneRuntime::kFrame;

class OrderTest : public ::testing::Test {
 protected:
  OrderTest() {
    rt_.Load(scenes::kOrder);
    start_ = rt_.Now();
  }
  // Runs up to `t` seconds after the scene started.
  void RunTo(double t) { rt_.Run(start_ + t - rt_.Now()); }
  bool Shown(const std::string& path) { return rt_.Find(path, false).ActiveInHierarchy(); }
  bool PenWrites() { return rt_.Get<engine::Animator>("Pen").Enabled(); }
  double SoundAt(const std::string& source) {
    for (const auto& e : rt_.Events("sound")) {
      if (e.fields["name"] == source) return e.t - start_;
    }
    // No expected time is negative, so a sound that never played can't pass for one on time.
    return -1;
  }

  GameSceneRuntime rt_;
  double start_ = 0;
};

TEST_F(OrderTest, PhoneRingsPenWritesNoteShowsThenTheSelectionOpens) {
  EXPECT_FALSE(Shown("Phone/Vibration"));
  EXPECT_FALSE(PenWrites());
  EXPECT_FALSE(Shown("Note"));
  EXPECT_EQ(SoundAt("MenuMusic"), 0);

  // Each step is checked one frame early and again on time, which pins it to its exact frame.
  RunTo(2 - kFrame);
  EXPECT_FALSE(Shown("Phone/Vibration"));
  RunTo(2);
  EXPECT_TRUE(Shown("Phone/Vibration"));
  EXPECT_NEAR(SoundAt("PhoneRing"), 2, 1e-6);

  RunTo(4 - kFrame);
  EXPECT_FALSE(PenWrites());
  RunTo(4);
  EXPECT_TRUE(PenWrites());
  EXPECT_NEAR(SoundAt("Writing"), 4, 1e-6);

  RunTo(6 - kFrame);
  EXPECT_FALSE(Shown("Note"));
  RunTo(6);
  EXPECT_TRUE(Shown("Note"));

  RunTo(8 - kFrame);
  EXPECT_TRUE(rt_.Events("load").size() == 1) << "only the order scene's own load so far";
  RunTo(8);
  ASSERT_EQ(rt_.Events("load").size(), 2u);
  EXPECT_EQ(rt_.Events("load")[1].fields["name"], "CakeSelection");
  EXPECT_NEAR(rt_.Events("load")[1].t - start_, 8, 1e-6);
  // Nothing is undone before the load.
  EXPECT_TRUE(Shown("Phone/Vibration"));
  EXPECT_TRUE(PenWrites());
  EXPECT_TRUE(rt_.Get<engine::AudioSource>("SoundManager/Writing").IsPlaying());
  rt_.Frame();
  EXPECT_EQ(rt_.runtime().scenes().ActiveSceneName(), "CakeSelection");
}

TEST_F(OrderTest, EachOfTheThreePicturesAppearsAboutEquallyOften) {
  std::map<std::string, int> shown;
  constexpr int kRuns = 150;
  for (int seed = 1; seed <= kRuns; ++seed) {
    // Seeded before the load, with fixed seeds 1 to 150, so the counts are the same on each run.
    rt_.world().random().Seed(seed);
    rt_.Load(scenes::kOrder);
    rt_.Run(6);
    ASSERT_TRUE(rt_.Find("Note", false).ActiveInHierarchy());
    ++shown[rt_.Get<engine::Image>("Note").GetSprite()->name];
  }
  ASSERT_EQ(shown.size(), 3u);
  for (const char* picture : {"order_note_1", "order_note_2", "order_note_3"}) {
    // The bound is 150 / 3 - 20 = 30, so each picture must appear at least 31 times.
    EXPECT_GT(shown[picture], kRuns / 3 - 20) << picture;  // 50 expected each
  }
}

}  // namespace
}  // namespace game
