#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "tests/unit/baking_stage.h"

namespace game {
namespace {

using engine::Vec3;
using testing::BakingStageTest;

class BakingToolsTest : public BakingStageTest {
 protected:
  float Cream() { return Alpha(kCreamLayer); }
  float CreamBarFill() { return ImageOf("CreamBar/Fill").FillAmount(); }
  bool Loaded() { return Shown("Knife/Loaded") && !Shown("Knife/Plain"); }
  bool Plain() { return Shown("Knife/Plain") && !Shown("Knife/Loaded"); }
  bool KnifeOnCake() { return Touching(kKnife, "CakeBowl/Cake"); }
  std::vector<double> Heat() { return TimesOf("sound", "OvenHum", start_); }

  // A collider of another name where a tool can be carried to.
  engine::Object& Decoy(const std::string& name, Vec3 at) {
    engine::Object& decoy = rt_.world().CreateObject(name);
    decoy.transform().SetPosition(at);
    decoy.AddComponent<engine::BoxCollider>().SetSize({1, 1});
    return decoy;
  }
  bool Touches(const std::string& tool, engine::Object& other) {
    return Obj(tool).GetComponent<engine::BoxCollider>()->WorldBox().Overlaps(
        other.GetComponent<engine::BoxCollider>()->WorldBox());
  }
  // `from` plus `steps` more steps of cream, in the game's own precision.
  static float CreamFrom(float from, int steps) {
    for (int i = 0; i < steps; ++i) from += 0.005f;
    return from;
  }
};

// ---- The bowl ----

// Grabbed and carried over, the bowl goes in the moment it touches the oven: it leaves the
// finger, shrinks to its place inside in one hop of half a second, and the bake starts there.
TEST_F(BakingToolsTest, BowlGoesIntoTheOvenOnContactEvenWhileStillHeld) {
  Open();
  RunUntil(start_ + 1.5);
  const Vec3 home = Place(kBowl);
  const Vec3 inside = Place("Anchors/BowlInOven");
  const float inside_scale = Obj("Anchors/BowlInOven").transform().LocalScale().x;
  float highest = std::numeric_limits<float>::lowest();
  float leftmost = std::numeric_limits<float>::max();
  auto track = [&] {
    highest = std::max(highest, Place(kBowl).y);
    leftmost = std::min(leftmost, Place(kBowl).x);
  };
  double captured = -1;
  Vec3 from;
  Press(cakeparty::AimPoint(Obj(kBowl)));
  MoveFinger(OvenMouth(), 20, [&] {
    if (captured > 0) {
      track();
    } else if (!Draggable(kBowl)) {
      captured = rt_.Now();
      from = Place(kBowl);
    }
  });
  ASSERT_GT(captured, 0);
  EXPECT_FALSE(ColliderOn(kBowl));

  // The finger goes on, back toward the bowl's place, and lets go on the way: the bowl keeps
  // to its hop.
  MoveFinger(home, 10, track);
  Lift();
  track();
  while (rt_.Now() < captured + 0.5 - 1.5 * kFrame) {
    rt_.Frame();
    track();
    EXPECT_FALSE(At(kBowl, inside));
    EXPECT_TRUE(Heat().empty());
  }
  rt_.Frame();
  EXPECT_TRUE(At(kBowl, inside));
  EXPECT_TRUE(Arrived(ScaleOf(kBowl), inside_scale));
  ExpectTimes(Heat(), {captured + 0.5});
  EXPECT_GT(leftmost, from.x - kPlace) << "never drawn back toward the finger";
  // One hop of height 1 peaks, on its eased path, between 0.75 and 1 above the higher end.
  const float top = std::max(from.y, inside.y);
  EXPECT_GT(highest, top + 0.7f);
  EXPECT_LT(highest, top + 1 + kPlace);

  rt_.Run(1);
  EXPECT_TRUE(At(kBowl, inside)) << "no return hop after the late release";
  EXPECT_EQ(Heat().size(), 1u);
}

TEST_F(BakingToolsTest, BowlGoesInOnlyForTheObjectNamedOven) {
  Open();
  RunUntil(start_ + 1.5);
  const Vec3 home = Place(kBowl);
  // Low on the left, clear of the oven, where the bowl's box reaches.
  const Vec3 spot{-3, -3, 0};
  for (const char* name : {"oven", "Oven ", "OvenDoor", "DoorClosed", "Ovens", "BowlInOven"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    engine::Object& decoy = Decoy(name, spot);
    CarryAlong(kBowl, {spot}, 20, /*release=*/false);
    ASSERT_TRUE(Touches(kBowl, decoy));
    ASSERT_FALSE(Touching(kBowl, "Oven"));
    rt_.Run(0.2);
    EXPECT_TRUE(Draggable(kBowl));
    Lift();
    rt_.Run(0.5);
    EXPECT_TRUE(At(kBowl, home, kPlace));
    EXPECT_TRUE(Shown("OvenRing"));
    rt_.world().Destroy(decoy);
    rt_.Frame();
  }
  EXPECT_TRUE(Heat().empty());
  EXPECT_GT(CarryAlong(kBowl, {OvenMouth()}), 0) << "the oven itself still takes it";
}

struct DropCase {
  const char* where;
  std::vector<Vec3> path;
  bool home_past_the_oven;  // the way back crosses the oven
};

// Let go short of the oven, the bowl hops home in half a second with its collider off, so the
// way back cannot reach the oven even where it passes over it.
TEST_F(BakingToolsTest, BowlDroppedOutsideTheOvenHopsHomeAndCannotReachItOnTheWay) {
  const DropCase drops[] = {
      {"beside its place", {{-2, -3, 0}}, false},
      // Up and over the oven, clear of it; the way home runs through it.
      {"above the oven", {{-4.3f, 3.5f, 0}, {3.42f, 3.5f, 0}}, true},
  };
  for (const DropCase& drop : drops) {
    SCOPED_TRACE(drop.where);
    Open();
    RunUntil(start_ + 1.5);
    const Vec3 home = Place(kBowl);
    ASSERT_LT(CarryAlong(kBowl, drop.path), 0) << "touched the oven on the way there";
    const double released = rt_.Now();
    EXPECT_FALSE(ColliderOn(kBowl));
    bool crossed = false;
    while (rt_.Now() < released + 0.5 - 1.5 * kFrame) {
      rt_.Frame();
      crossed = crossed || Touching(kBowl, "Oven");
      EXPECT_FALSE(ColliderOn(kBowl));
      EXPECT_FALSE(At(kBowl, home));
    }
    EXPECT_EQ(crossed, drop.home_past_the_oven);
    rt_.Frame();
    EXPECT_TRUE(At(kBowl, home));
    EXPECT_TRUE(ColliderOn(kBowl));
    EXPECT_TRUE(Draggable(kBowl));
    EXPECT_TRUE(Shown("OvenRing"));
    rt_.Run(1);
    EXPECT_TRUE(Heat().empty());
    EXPECT_TRUE(At(kBowl, home));
  }
}

// ---- The knife ----

TEST_F(BakingToolsTest, KnifeCannotBeTakenBeforeTheCreamHolderHasLanded) {
  Open();
  const double tap = TapTheDoor();
  const Vec3 home = Place(kKnife);
  for (double into : {0.2, 1.6, 2.5 - 2 * kFrame}) {
    SCOPED_TRACE(into);
    RunUntil(tap + into);
    Press(cakeparty::AimPoint(Obj(kKnife)));
    MoveFinger(CakeSpot(), 3);
    EXPECT_TRUE(At(kKnife, home));
    EXPECT_TRUE(Plain());
    Lift();
  }
  EXPECT_EQ(Cream(), 0);
  EXPECT_TRUE(Shown("CreamHint"));
  Press(cakeparty::AimPoint(Obj(kKnife)));
  EXPECT_TRUE(Loaded()) << "taken once the holder is down";
}

TEST_F(BakingToolsTest, KnifeIsLoadedWhileHeldAndHopsHomePlainWhenLetGo) {
  Open();
  KnifeReady();
  const Vec3 home = Place(kKnife);
  const Vec3 away{-5, -3.5f, 0};
  ASSERT_TRUE(Plain());
  Press(cakeparty::AimPoint(Obj(kKnife)));
  EXPECT_TRUE(Loaded());
  MoveFinger(away, 10);
  EXPECT_TRUE(At(kKnife, away, kPlace)) << "follows the finger";
  EXPECT_TRUE(Loaded());
  Lift();
  const double released = rt_.Now();
  EXPECT_TRUE(Plain());
  EXPECT_FALSE(ColliderOn(kKnife));
  RunUntil(released + 0.5);
  EXPECT_TRUE(At(kKnife, home));
  EXPECT_TRUE(ColliderOn(kKnife));
  EXPECT_TRUE(Plain());
  EXPECT_EQ(Cream(), 0);
}

// The step on which the contact begins spreads too: the hint goes and the first cream is on.
TEST_F(BakingToolsTest, CreamStartsOnTheFirstStepOfContact) {
  Open();
  KnifeReady();
  const int before = KnifeOntoTheCake();
  while (PhysicsSteps() - before < 1) rt_.Frame();
  ASSERT_EQ(PhysicsSteps() - before, 1);
  ASSERT_TRUE(KnifeOnCake());
  EXPECT_EQ(Cream(), 0.005f);
  EXPECT_FALSE(Shown("CreamHint"));
}

// Counted in physics steps, in single precision, whatever the frames do; the bar shows the
// cake's amount by the next frame.
TEST_F(BakingToolsTest, EveryStepOnTheCakeAddsTheSameCream) {
  Open();
  KnifeReady();
  const int before = KnifeOntoTheCake();
  while (PhysicsSteps() - before < 2) rt_.Frame();
  const int first = PhysicsSteps();
  const float start = Cream();
  ASSERT_GT(start, 0);
  for (int frame = 0; frame < 60 && !HasFailure(); ++frame) {
    const float shown_before = Cream();
    rt_.Frame();
    const int steps = PhysicsSteps() - first;
    SCOPED_TRACE(steps);
    EXPECT_EQ(Cream(), CreamFrom(start, steps));
    EXPECT_EQ(CreamBarFill(), shown_before);
    EXPECT_FALSE(Shown("CreamHint"));
    EXPECT_EQ(ImageOf(kCreamLayer).GetColor().r, 1);
  }
  EXPECT_GE(PhysicsSteps() - first, 49) << "fifty steps a second";
}

// In single precision 190 steps of 0.005 give 0.9499993: the 191st finishes, counting the step
// on which the contact begins.
TEST_F(BakingToolsTest, CreamIsDoneOnThe191stStepOfContactNotThe190th) {
  ASSERT_LT(CreamAfter(190), 0.95f);
  ASSERT_GE(CreamAfter(191), 0.95f);
  Open();
  KnifeReady();
  const int before = KnifeOntoTheCake();
  while (PhysicsSteps() - before < 190) rt_.Frame();
  ASSERT_EQ(PhysicsSteps() - before, 190);
  ASSERT_TRUE(KnifeOnCake());
  EXPECT_TRUE(Draggable(kKnife));
  EXPECT_TRUE(Loaded());
  EXPECT_LT(Cream(), 0.95f);
  while (PhysicsSteps() - before < 191) rt_.Frame();
  EXPECT_FALSE(Draggable(kKnife)) << "still spreading at alpha " << Cream();
  EXPECT_GE(Cream(), 0.95f);
}

TEST_F(BakingToolsTest, DoneKnifeSnapsBackToWhereItWasTakenAndIgnoresTheFinger) {
  Open();
  KnifeReady();
  const Vec3 home = Place(kKnife);
  const double done = SpreadTheCream();
  EXPECT_TRUE(At(kKnife, home)) << "back in the same frame, no hop";
  EXPECT_TRUE(Plain());
  EXPECT_FALSE(ColliderOn(kKnife));
  EXPECT_GE(Cream(), 0.95f);
  const float cream = Cream();

  MoveFinger(CakeSpot(), 10);
  EXPECT_EQ(CreamBarFill(), cream);
  EXPECT_TRUE(At(kKnife, home)) << "no longer follows the finger";
  Lift();
  for (int frame = 0; frame < 40; ++frame) {
    rt_.Frame();
    ASSERT_TRUE(At(kKnife, home)) << "no return hop";
  }
  Press(cakeparty::AimPoint(Obj(kKnife)));
  EXPECT_TRUE(Plain()) << "cannot be taken again";
  Lift();
  EXPECT_EQ(Cream(), cream);
  RunUntil(done + 3);
  EXPECT_EQ(TimesOf("load", scenes::kCakeDecoration, start_).size(), 1u);
}

struct StrokeCase {
  const char* how;
  float reach;    // how far the finger swings either side of the cake's middle
  int per_swing;  // frames a swing takes
};

// The cream counts steps on the cake, not the distance travelled over it.
TEST_F(BakingToolsTest, StillKnifeSpreadsAsFastAsAMovingOne) {
  const StrokeCase strokes[] = {
      {"held still", 0, 1}, {"slow strokes", 1.2f, 20}, {"fast scrubbing", 1.5f, 1}};
  for (const StrokeCase& stroke : strokes) {
    SCOPED_TRACE(stroke.how);
    Open();
    KnifeReady();
    const int before = KnifeOntoTheCake();
    while (PhysicsSteps() - before < 2) rt_.Frame();
    const int first = PhysicsSteps();
    const float start = Cream();
    const Vec3 middle = CakeSpot();
    for (int swing = 0; swing < 6; ++swing) {
      const float side = swing % 2 == 0 ? 1.0f : -1.0f;
      MoveFinger({middle.x + side * stroke.reach, middle.y, 0}, stroke.per_swing,
                 [&] { ASSERT_TRUE(KnifeOnCake()); });
    }
    rt_.Run(1);
    const int steps = PhysicsSteps() - first;
    EXPECT_GT(steps, 50);
    EXPECT_EQ(Cream(), CreamFrom(start, steps));
    Lift();
  }
}

TEST_F(BakingToolsTest, KnifeLetGoOverTheCakeStopsSpreadingAtOnce) {
  Open();
  KnifeReady();
  const Vec3 home = Place(kKnife);
  KnifeOntoTheCake();
  rt_.Run(0.5);
  const float spread = Cream();
  ASSERT_GT(spread, 0);
  Lift();
  ASSERT_TRUE(KnifeOnCake()) << "let go right over the cake";
  for (int frame = 0; frame < 60; ++frame) {
    ASSERT_EQ(Cream(), spread) << frame << " frames after the release";
    rt_.Frame();
  }
  EXPECT_TRUE(At(kKnife, home));
  EXPECT_TRUE(Draggable(kKnife));
  EXPECT_EQ(CreamBarFill(), spread);
  KnifeOntoTheCake();
  rt_.Run(0.2);
  EXPECT_GT(Cream(), spread) << "the next stroke carries on";
}

TEST_F(BakingToolsTest, KnifeSpreadsOnlyOnTheObjectNamedCake) {
  Open();
  KnifeReady();
  const Vec3 home = Place(kKnife);
  const Vec3 spot{-5, -3.5f, 0};
  for (const char* name : {"cake", "Cake ", "CakeBowl", "Cooked", "Cakes", "CreamHolder"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    engine::Object& decoy = Decoy(name, spot);
    Press(cakeparty::AimPoint(Obj(kKnife)));
    MoveFinger(spot, 5);
    ASSERT_TRUE(Touches(kKnife, decoy));
    ASSERT_FALSE(KnifeOnCake());
    rt_.Run(0.5);
    EXPECT_EQ(Cream(), 0);
    EXPECT_EQ(CreamBarFill(), 0);
    EXPECT_TRUE(Shown("CreamHint"));
    EXPECT_TRUE(Draggable(kKnife));
    Lift();
    rt_.Run(0.5);
    EXPECT_TRUE(At(kKnife, home));
    rt_.world().Destroy(decoy);
    rt_.Frame();
  }
}

}  // namespace
}  // namespace game
