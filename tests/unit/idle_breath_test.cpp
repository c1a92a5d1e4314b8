#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/effects/my_idle_breath.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/near.h"
#include "tests/unit/test_world.h"

namespace game {
namespace {

using engine::Transform;
using engine::Vec3;
using engine::testing::Near;
using engine::testing::TestRuntime;
using nlohmann::json;

constexpr double kFrame = TestRuntime::kFrame;
constexpr double kCycle = 12.5;

Vec3 Flat(float xy) { return {xy, xy, 0}; }

struct Flags {
  bool l1 = false, l2 = false, l3 = false, l4 = false;
};

// A headless world holding one breathing object named "Cake", placed as a scene author would.
class Stage {
 public:
  Stage(Flags flags, Vec3 scale = {1, 1, 1}) {
    const json breath = {{"type", "My_IdleBreath"},
                         {"is_level_1", flags.l1},
                         {"is_level_2", flags.l2},
                         {"is_level_3", flags.l3},
                         {"is_level_4", flags.l4}};
    const json cake = {{"name", "Cake"},
                       {"scale", json::array({scale.x, scale.y, scale.z})},
                       {"components", json::array({breath})}};
    engine::SceneBuildResult built = engine::BuildScene(
        rt_.world(), rt_.world().assets(), json{{"objects", json::array({cake})}}, "fixture.json");
    if (!built.ok()) throw std::runtime_error(built.problems.front());
  }

  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  engine::Object& Object() {
    engine::Object* found = rt_.world().Find("Cake");
    if (!found) throw std::runtime_error("no Cake");
    return *found;
  }
  Transform& Cake() { return Object().transform(); }
  My_IdleBreath& Breath() { return *Object().GetComponent<My_IdleBreath>(); }

  // Runs the frame in which the component starts: the breath counts its time from here.
  void Start() { rt_.Frame(); }
  void Run(double seconds) { rt_.Run(seconds); }
  // Runs `seconds` of frames, calling `look` after each, until a look fails fatally.
  void Watch(double seconds, const std::function<void()>& look) {
    const double end = rt_.Now() + seconds - 1e-9;
    while (rt_.Now() < end && !::testing::Test::HasFatalFailure()) {
      rt_.Frame();
      look();
    }
  }
  engine::World& world() { return rt_.world(); }

 private:
  TestRuntime rt_;
};

struct Leg {
  float to;
  double seconds;
};

// The four legs of a cycle for a swell and a dip.
std::vector<Leg> Cycle(float swell, float dip) {
  return {{swell, 3}, {1, 2.5}, {swell, 3}, {dip, 4}};
}

// Runs one cycle from `from`, checking every leg halfway, where the default OutQuad curve has
// covered three quarters of the way, and at its end.
void ExpectCycle(Stage& stage, Vec3 from, float swell, float dip) {
  for (const Leg& leg : Cycle(swell, dip)) {
    SCOPED_TRACE(leg.to);
    const Vec3 to = Flat(leg.to);
    stage.Run(leg.seconds / 2);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), from + (to - from) * 0.75f, 1e-5f));
    stage.Run(leg.seconds / 2);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), to));
    from = to;
  }
}

struct LevelCase {
  const char* name;
  Flags flags;
  float swell, dip;
};

TEST(IdleBreathTest, EachLevelSwellsSettlesSwellsAndDipsOverTwelveAndAHalfSeconds) {
  const LevelCase cases[] = {
      {"no flag: level 0", {}, 1.01f, 0.99f},  {"level 1", {.l1 = true}, 1.025f, 0.98f},
      {"level 2", {.l2 = true}, 1.05f, 0.95f}, {"level 3", {.l3 = true}, 1.1f, 0.9f},
      {"level 4", {.l4 = true}, 1.2f, 0.8f},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(c.flags);
    stage.Start();
    ExpectCycle(stage, {1, 1, 1}, c.swell, c.dip);
    // The next cycle follows at once, from the dip.
    ExpectCycle(stage, Flat(c.dip), c.swell, c.dip);
  }
}

TEST(IdleBreathTest, WithSeveralFlagsSetTheLowestLevelWins) {
  const LevelCase cases[] = {
      {"1 and 3: level 1", {.l1 = true, .l3 = true}, 1.025f, 0.98f},
      {"2 and 4: level 2", {.l2 = true, .l4 = true}, 1.05f, 0.95f},
      {"3 and 4: level 3", {.l3 = true, .l4 = true}, 1.1f, 0.9f},
      {"all four: level 1", {true, true, true, true}, 1.025f, 0.98f},
  };
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(c.flags);
    stage.Start();
    ExpectCycle(stage, {1, 1, 1}, c.swell, c.dip);
  }
}

TEST(IdleBreathTest, FlagChangedDuringACycleTakesEffectFromTheNextCycle) {
  struct ChangeCase {
    const char* name;
    Flags before, after;
    double at;  // seconds into the first cycle
    float swell_before, dip_before, swell_after, dip_after;
  };
  const ChangeCase cases[] = {
      {"level 4 on during leg 1", {}, {.l4 = true}, 1, 1.01f, 0.99f, 1.2f, 0.8f},
      {"level 4 on a frame before leg 4 ends",
       {},
       {.l4 = true},
       kCycle - kFrame,
       1.01f,
       0.99f,
       1.2f,
       0.8f},
      {"level 4 off during leg 2, level 0 follows", {.l4 = true}, {}, 4, 1.2f, 0.8f, 1.01f, 0.99f},
      {"level 1 on under level 3 during leg 3",
       {.l3 = true},
       {.l1 = true, .l3 = true},
       7,
       1.1f,
       0.9f,
       1.025f,
       0.98f},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage(c.before);
    stage.Start();
    std::vector<Leg> legs = Cycle(c.swell_before, c.dip_before);
    for (const Leg& leg : Cycle(c.swell_after, c.dip_after)) legs.push_back(leg);
    double now = 0;
    bool changed = false;
    for (const Leg& leg : legs) {
      SCOPED_TRACE(leg.to);
      if (!changed && now + leg.seconds > c.at) {
        stage.Run(c.at - now);
        My_IdleBreath& breath = stage.Breath();
        breath.is_level_1 = c.after.l1;
        breath.is_level_2 = c.after.l2;
        breath.is_level_3 = c.after.l3;
        breath.is_level_4 = c.after.l4;
        changed = true;
        stage.Run(now + leg.seconds - c.at);
      } else {
        stage.Run(leg.seconds);
      }
      now += leg.seconds;
      EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(leg.to)));
    }
  }
}

// Authored away from 1 and with a depth scale, the object is brought to the flat absolute
// scales of its level by the end of the first leg and stays among them.
TEST(IdleBreathTest, ZScaleIsZeroFromTheFirstLegOnAndTheAuthoredScaleNeverReturns) {
  for (const Vec3 authored : {Vec3{1, 1, 1}, Vec3{2, 0.5f, 3}, Vec3{0.6f, 0.6f, 1}}) {
    SCOPED_TRACE(authored.x);
    Stage stage({.l2 = true}, authored);
    stage.Start();
    // Leg 1 eases every axis, z with x and y, from the authored scale.
    stage.Run(1.5);
    EXPECT_TRUE(
        Near(stage.Cake().LocalScale(), authored + (Flat(1.05f) - authored) * 0.75f, 1e-5f));
    stage.Run(1.5);
    EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(1.05f)));
    stage.Watch(3 * kCycle, [&] {
      const Vec3 s = stage.Cake().LocalScale();
      ASSERT_EQ(s.z, 0.0f);
      ASSERT_EQ(s.x, s.y);
      ASSERT_GE(s.x, 0.95f - 1e-6f);
      ASSERT_LE(s.x, 1.05f + 1e-6f);
    });
  }
}

TEST(IdleBreathTest, BreathesOnForManyCyclesOneLegAtATime) {
  Stage stage({.l3 = true});
  stage.Start();
  stage.Run(3);
  stage.Run(100 * kCycle);
  // A hundred cycles on, the legs still end on the same beat, and only one tween is running.
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(1.1f)));
  EXPECT_EQ(stage.world().tweens().ActiveCount(), 1u);
  stage.Run(2.5);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(1)));
  stage.Run(3);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(1.1f)));
  stage.Run(4);
  EXPECT_TRUE(Near(stage.Cake().LocalScale(), Flat(0.9f)));
  EXPECT_EQ(stage.world().tweens().ActiveCount(), 1u);
}

// No leg's completion step may call back into a destroyed component.
TEST(IdleBreathTest, DestroyedMidLegTheBreathEndsQuietly) {
  for (const bool whole_object : {true, false}) {
    SCOPED_TRACE(whole_object);
    Stage stage({.l4 = true});
    stage.Start();
    stage.Run(kCycle - 1);
    if (whole_object) {
      stage.world().Destroy(stage.Object());
    } else {
      stage.world().Destroy(stage.Breath());
    }
    stage.Run(2 * kCycle);
    EXPECT_EQ(stage.world().tweens().ActiveCount(), 0u);
  }
}

}  // namespace
}  // namespace game
