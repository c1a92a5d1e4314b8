#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "tests/unit/game_scene_runtime.h"

namespace game::testing {

// What the fixtures of the game's stages share: a runtime over the game's own scenes, the
// stage opened for a cake, and the time and trace helpers their timelines are checked with.
class GameStageTest : public ::testing::Test {
 public:
  static constexpr double kFrame = GameSceneRuntime::kFrame;
  // Game times land on frames; this absorbs the sum of frame steps.
  static constexpr double kTime = 1e-6;
  static constexpr float kPlace = 1e-3f;
  static constexpr int kDefaultCake = 3;

 protected:
  explicit GameStageTest(std::uint64_t seed = 1234) : rt_(seed) {}
  // The chosen cake outlives a scene, and the tests of a process share it.
  ~GameStageTest() override { GameManager::Instance().selectedCake = kDefaultCake; }

  // Loads the stage for `cake` and runs the frame it starts in; `start_` is that frame's time.
  void OpenStage(const std::string& scene, int cake) {
    GameManager::Instance().selectedCake = cake;
    rt_.Load(scene);
    start_ = rt_.Now();
  }

  engine::Object& Obj(const std::string& target) { return rt_.Find(target, false); }
  bool Shown(const std::string& target) { return Obj(target).ActiveInHierarchy(); }

  void RunUntil(double t) {
    if (t > rt_.Now()) rt_.Run(t - rt_.Now());
  }

  // The times of the events of a kind for one source, from `since` on.
  std::vector<double> TimesOf(const std::string& event, const std::string& name, double since) {
    std::vector<double> out;
    for (const auto& e : rt_.Events(event)) {
      if (e.t >= since - kTime && e.fields.value("name", "") == name) out.push_back(e.t);
    }
    return out;
  }
  static void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTime) << i;
  }

  // Degrees in (-180, 180], so that -30 and 330 compare equal.
  static float Angle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a <= -180) a += 360;
    if (a > 180) a -= 360;
    return a;
  }

  GameSceneRuntime rt_;
  double start_ = 0;
};

}  // namespace game::testing
