/*
 * Checks shakes at two levels: the list of timed offsets that MakeShakePath produces, and the
 * shake tweens as they move a Transform frame by frame. The rows of kShakes drive both the path
 * test and the scale test, so the same bounds on strength are checked in the plan and in motion.
 * Rotation shakes take their values from a key-value table instead, so the reading of that table
 * is tested before the swings themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/time/random.h"
#include "platform/tween/rotation_shake.h"
#include "platform/tween/shake_path.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

float Radius(Vec3 v) { return std::hypot(v.x, v.y); }
// In degrees, from -180 to 180, so the difference of two headings can fall anywhere between -360
// and 360.
float Heading(Vec3 v) { return std::atan2(v.y, v.x) / kDegToRad; }

struct ShakeCase {
  double duration;
  float strength;
  int vibrato;
  float randomness;
  bool fade_out;
};

const ShakeCase kShakes[] = {
    {1.0, 0.2f, 10, 90, true},
    {0.5, 0.5f, 20, 45, false},
    {0.1, 1.0f, 10, 180, true},  // too short for vibrato: still two segments
    {2.0, 0.05f, 4, 0, true},
};

TEST(TweenShakeTest, PathHasShorterSegmentsFirstAndEndsAtRest) {
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.duration);
    Random random(7);
    std::vector<ShakeStep> path =
        MakeShakePath(random, c.duration, c.strength, c.vibrato, c.randomness, c.fade_out);
    // One segment per whole vibration, but at least two: 10 * 1.0 gives 10, while 10 * 0.1 gives 1
    // and is raised to 2.
    const int expected = std::max(2, static_cast<int>(std::floor(c.vibrato * c.duration)));
    ASSERT_EQ(path.size(), static_cast<std::size_t>(expected));
    // End times are fractions of the whole duration, so the last one is 1 however long the shake
    // lasts.
    EXPECT_EQ(path.back().end_time, 1.0f);
    EXPECT_EQ(path.back().offset, Vec3{});
    float last_time = 0, last_span = 0, last_radius = c.strength;
    // The last step is left out because it is the return to rest: its offset is zero, so it has no
    // meaningful heading and would fail the constant-radius check.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
      const float span = path[i].end_time - last_time;
      EXPECT_GT(span, last_span);
      const float radius = Radius(path[i].offset);
      EXPECT_LE(radius, c.strength * 1.0001f);
      if (c.fade_out) {
        EXPECT_LE(radius, last_radius * 1.0001f);
      } else {
        EXPECT_NEAR(radius, c.strength, 1e-5f);
      }
      if (i > 0) {
        // Each heading is the last one turned by 180 degrees, give or take `randomness`.
        float turn =
            std::fmod(Heading(path[i].offset) - Heading(path[i - 1].offset) + 720.0f, 360.0f);
        // Adding 720 keeps the value given to fmod positive. From heading 170 to -20 the
        // difference is -190, which becomes 530 and then 170, 10 degrees off a straight reversal.
        EXPECT_LE(std::fabs(turn - 180.0f), c.randomness + 0.01f);
      }
      last_time = path[i].end_time;
      last_span = span;
      last_radius = radius;
    }
  }
}

TEST(TweenShakeTest, ShakeScaleStaysWithinStrengthAndEndsWhereItBegan) {
  for (const ShakeCase& c : kShakes) {
    SCOPED_TRACE(c.duration);
    TestRuntime rt;
    Transform& t = rt.world().CreateObject("Cake").transform();
    // Uneven and away from 1, so a shake that worked from a scale of one, or did not return to its
    // start, would show.
    const Vec3 rest{1.3f, 0.9f, 1};
    t.SetLocalScale(rest);
    bool done = false;
    rt.world()
        .tweens()
        .ShakeScale(t, c.duration, c.strength, c.vibrato, c.randomness, c.fade_out)
        .OnComplete([&] { done = true; });
    float widest = 0;
    while (!done) {
      rt.Frame();
      const Vec3 offset = t.LocalScale() - rest;
      widest = std::max(widest, Radius(offset));
      EXPECT_EQ(offset.z, 0.0f);
      // Also ends the loop if the completion step never comes.
      ASSERT_LE(rt.Now(), c.duration + 1e-6);
    }
    EXPECT_LE(widest, c.strength * 1.0001f);
    EXPECT_GT(widest, c.strength * 0.3f);  // it did shake
    // Compared exactly: the shake must put back the starting scale itself, not a rounded sum of
    // offsets.
    EXPECT_EQ(t.LocalScale(), rest);
  }
}

TEST(TweenShakeTest, SameSeedShakesTheSameWay) {
  // Each call builds its own world, so the seed is the one thing that differs between runs. The
  // scale is read after 20 frames, while the shake still holds it away from rest; at rest all
  // seeds would agree.
  auto shake = [](std::uint64_t seed) {
    RuntimeOptions options;
    options.seed = seed;
    TestRuntime rt(std::move(options));
    Transform& t = rt.world().CreateObject("Cake").transform();
    rt.world().tweens().ShakeScale(t, 1.0, 0.3f);
    rt.Frames(20);
    return t.LocalScale();
  };
  EXPECT_EQ(shake(5), shake(5));
  EXPECT_NE(shake(5), shake(6));
}

TEST(TweenShakeTest, SettingsTableReadsItsKeysAndIgnoresOthers) {
  std::vector<std::string> problems;
  ShakeSettings s = ShakeSettings::FromTable({{"z", 15},
                                              {"time", 0.5},
                                              {"delay", 0.25},
                                              {"looptype", "pingpong"},
                                              {"easetype", "easeInOutSine"},
                                              {"islocal", true},
                                              {"name", "wobble"}},
                                             &problems);
  // "islocal" and "name" have no effect on the settings checked here and are not reported as
  // problems either.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(s.z, 15.0f);
  EXPECT_EQ(s.time, 0.5);
  EXPECT_EQ(s.delay, 0.25);
  EXPECT_EQ(s.loop, ShakeLoop::kPingPong);
  EXPECT_EQ(s.ease, Ease::kInOutSine);

  // The problem list may be left out.
  ShakeSettings defaults = ShakeSettings::FromTable({{"z", 4}});
  EXPECT_EQ(defaults.time, 1.0);
  EXPECT_EQ(defaults.delay, 0.0);
  EXPECT_EQ(defaults.loop, ShakeLoop::kNone);
  EXPECT_EQ(ShakeSettings::FromTable({{"looptype", "loop"}}).loop, ShakeLoop::kLoop);
}

TEST(TweenShakeTest, SettingsTableReportsBadValuesAndKeepsDefaults) {
  std::vector<std::string> problems;
  ShakeSettings s = ShakeSettings::FromTable(
      {{"z", "lots"}, {"time", 2}, {"looptype", "bounce"}, {"easetype", "wobbly"}}, &problems);
  // The three are the text given for "z", the unknown loop type and the unknown ease. The whole
  // number given for "time" is accepted, and the bad entries do not stop it from being read.
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_EQ(s.z, 0.0f);
  EXPECT_EQ(s.time, 2.0);
  EXPECT_EQ(s.loop, ShakeLoop::kNone);
  EXPECT_EQ(s.ease, Ease::kLinear);
}

TEST(TweenShakeTest, RotationShakeSwingsBothWaysWithinItsAngleAndEndsAtRest) {
  TestRuntime rt;
  Transform& t = rt.world().CreateObject("Bell").transform();
  // A start away from zero shows that the swing is measured from the current rotation.
  t.SetLocalRotation(30);
  bool done = false;
  rt.world()
      .tweens()
      .ShakeRotation(t, ShakeSettings::FromTable({{"z", 12}, {"time", 1.0}, {"delay", 0.5}}))
      .OnComplete([&] { done = true; });
  rt.Run(0.5);
  EXPECT_EQ(t.LocalRotation(), 30.0f);  // nothing before the delay
  float low = 30, high = 30;
  while (!done) {
    rt.Frame();
    low = std::min(low, t.LocalRotation());
    high = std::max(high, t.LocalRotation());
    // The limit is the 0.5 s delay plus the 1 s shake.
    ASSERT_LE(rt.Now(), 1.5 + 1e-6);
  }
  // Each side must pass half of the 12 degrees, so a shake that leans one way or barely moves
  // fails.
  EXPECT_LT(low, 30 - 6.0f);
  EXPECT_GT(high, 30 + 6.0f);
  EXPECT_GE(low, 30 - 12.0f);
  EXPECT_LE(high, 30 + 12.0f);
  EXPECT_EQ(t.LocalRotation(), 30.0f);
}

TEST(TweenShakeTest, LoopingRotationShakeKeepsGoingUntilKilled) {
  for (const char* loop : {"loop", "pingpong"}) {
    SCOPED_TRACE(loop);
    TestRuntime rt;
    Transform& t = rt.world().CreateObject("Bell").transform();
    rt.world().tweens().ShakeRotation(
        t, ShakeSettings::FromTable({{"z", 10}, {"time", 0.5}, {"looptype", loop}}));
    rt.Run(2.0);
    EXPECT_TRUE(rt.world().tweens().IsTweening(t));
    // Two seconds is exactly four rounds of 0.5 s, a point where the bell may be at rest, so the
    // rotation is read a little way into the next round.
    rt.Run(0.1);
    EXPECT_NE(t.LocalRotation(), 0.0f);
    // Kill returns how many tweens it stopped: the repeated rounds count as one.
    EXPECT_EQ(rt.world().tweens().Kill(t), 1);
  }
}

}  // namespace
}  // namespace engine
