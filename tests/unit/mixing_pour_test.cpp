/*
 * Checks the three poured ingredients, flour, milk and baking powder, and the rules around taking
 * them. One parameterised test takes each through the same timeline: to the pose, stream on,
 * stream off, back to the shelf, next ingredient offered. The table holds the names and the two
 * things in which the powder differs, its time of reporting and its sound. The tests after it
 * cover single rules: when the powder shakes, when the lid is on, the order of the ingredients,
 * which object accepts a pour and where the bag returns to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/tween_animation.h"
#include "platform/fx/particle_effect.h"
#include "tests/unit/mixing_stage.h"

namespace game {
namespace {

using testing::MixingStageTest;
using Step = MixingStageTest::Step;

// One ingredient's pour. The strings are names or paths of scene objects, except sound, which is
// the name looked up in the sound log.
struct PourCase {
  Step step;
  const char* item;
  const char* pose;
  const char* hint;
  const char* stream;
  const char* sound;
  const char* layer;
  const char* lid;  // null: nothing comes off
  const char* next_item;
  const char* next_hint;
  double told_at;    // after the contact
  bool sound_twice;  // started again as the stream stops, and never stopped
};

// The rows form a chain: the next_item and next_hint of one row are the item and hint of the row
// after it, and the powder leads on to the egg.
const PourCase kPours[] = {
    {Step::kFlour, "Flour", "Anchors/FlourPose", "FlourHint", "FlourStream", "PourFlour",
     "Bowl/Contents/FlourLayer", "Flour/Lid", "Milk", "MilkHint", 5, false},
    {Step::kMilk, "Milk", "Anchors/MilkPose", "MilkHint", "MilkStream", "PourMilk",
     "Bowl/Contents/MilkLayer", "Milk/Cap", "BakingPowder", "PowderHint", 5, false},
    {Step::kPowder, "BakingPowder", "Anchors/PowderPose", "PowderHint", "PowderStream",
     "PourPowder", "Bowl/Contents/SaltLayer", nullptr, "Egg", "EggHint", 4, true},
};

class MixingPourTest : public MixingStageTest, public ::testing::WithParamInterface<PourCase> {
 protected:
  // Runs to `t` seconds after the contact and one frame short of it, checking `before` there
  // and `after` at `t`.
  template <class Check>
  void Around(double contact, double t, Check check) {
    // The clock cannot go back, so calls must use rising times, each more than a frame after the
    // one before.
    RunUntil(contact + t - kFrame);
    {
      // The inner block ends this trace before the second one begins; otherwise a failure at the
      // full time would carry both labels.
      SCOPED_TRACE("one frame before " + std::to_string(t) + " s");
      check(false);
    }
    RunUntil(contact + t);
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    check(true);
  }
};

// From the contact: at the pose at 1 s, the stream from 1.5 s to 3.5 s, back upright on the
// shelf at 4 s, the next ingredient offered at 5 s (4 s for the powder, which reports at once).
TEST_P(MixingPourTest, ArrivesPoursReturnsToItsShelfAndOffersTheNext) {
  const PourCase& c = GetParam();
  Open();
  const double offered = PlayUpTo(c.step);
  ASSERT_TRUE(Shown(c.hint));
  engine::Object& item = Obj(c.item);
  engine::Object& next = Obj(c.next_item);
  engine::Object& layer = Obj(c.layer);
  // The shelf place and the layer's scale are read before the carry, since the pour changes both.
  const engine::Vec3 shelf = item.transform().Position();
  const engine::Vec3 pose = Place(c.pose);
  const float pose_rotation = Obj(c.pose).transform().Rotation();
  const engine::Vec3 layer_scale = layer.transform().LocalScale();
  auto* stream = Obj(c.stream).GetComponent<engine::ParticleEffect>();

  const double contact = CarryToBowl(item);
  // A carry that misses gives a negative time, so this also catches an item that never touched the
  // bowl.
  ASSERT_GT(contact, offered) << "never reached the bowl";
  EXPECT_FALSE(Shown(c.hint));
  if (c.lid) {
    // Letting go after a contact must not put the lid back, although letting go after a miss does.
    EXPECT_FALSE(Shown(c.lid)) << "the finger lifted after the contact";
  }

  // The flag is the expected answer: the item must not be at its pose one frame early and must be
  // there at 1 s, in place and in rotation.
  Around(contact, 1, [&](bool arrived) {
    const engine::Vec3 at = item.transform().Position();
    EXPECT_EQ(std::abs(at.x - pose.x) < kPlace && std::abs(at.y - pose.y) < kPlace, arrived);
    EXPECT_EQ(std::abs(Angle(item.transform().Rotation() - pose_rotation)) < 0.01f, arrived);
  });
  Around(contact, 1.5, [&](bool pouring) {
    EXPECT_EQ(stream->IsPlaying(), pouring);
    // Holds in both calls: at 1.5 s the layer still has its first scale, and it grows only from
    // then on.
    EXPECT_EQ(layer.transform().LocalScale().x, layer_scale.x) << "the layer waits for the stream";
  });
  ExpectTimes(TimesOf("particles", c.stream, contact), {contact + 1.5});
  Around(contact, 3.5, [&](bool done) {
    EXPECT_EQ(stream->IsPlaying(), !done);
    if (done) {
      EXPECT_EQ(layer.transform().LocalScale(), (engine::Vec3{1, 1, 1}));
    } else {
      EXPECT_LT(layer.transform().LocalScale().x, 1);
      EXPECT_GT(layer.transform().LocalScale().x, layer_scale.x);
    }
  });
  auto told = [&](bool expected) {
    EXPECT_EQ(ColliderOn(next), expected);
    EXPECT_EQ(Shown(c.next_hint), expected);
  };
  Around(contact, 4, [&](bool home) {
    const engine::Vec3 at = item.transform().Position();
    EXPECT_EQ(std::abs(at.x - shelf.x) < kPlace && std::abs(at.y - shelf.y) < kPlace, home);
    if (home) {
      EXPECT_NEAR(Angle(item.transform().Rotation()), 0, 1e-3);
    }
    // For the flour and the milk, told at 5 s, this expects nothing on offer in either call. For
    // the powder, told at 4 s, it expects nothing one frame early and the egg on offer at 4 s.
    told(home && c.told_at == 4);
  });
  // The powder was dealt with at 4 s, so only the later reporters get a check of their own.
  if (c.told_at > 4) Around(contact, c.told_at, told);

  const std::vector<double> starts = TimesOf("sound", c.sound, contact);
  const std::vector<double> stops = TimesOf("sound_stop", c.sound, contact);
  // The powder's sound starts at 1.5 s and again at 3.5 s, with no stop logged. The others start
  // once and are stopped with the stream.
  if (c.sound_twice) {
    ExpectTimes(starts, {contact + 1.5, contact + 3.5});
    ExpectTimes(stops, {});
  } else {
    ExpectTimes(starts, {contact + 1.5});
    ExpectTimes(stops, {contact + 3.5});
  }
  // The item stays home, and its lid never comes back.
  rt_.Run(1);
  EXPECT_NEAR(item.transform().Position().x, shelf.x, kPlace);
  EXPECT_NEAR(item.transform().Position().y, shelf.y, kPlace);
  if (c.lid) {
    EXPECT_FALSE(Shown(c.lid));
  }
  // A poured ingredient cannot be taken a second time.
  EXPECT_FALSE(ColliderOn(item));
}

// Names each test after its item. GoogleTest accepts only letters, digits and underscores there
// and wants each name once, so an item given as a path would not do.
INSTANTIATE_TEST_SUITE_P(MixingPours, MixingPourTest, ::testing::ValuesIn(kPours),
                         [](const auto& info) { return std::string(info.param.item); });

class MixingPourRulesTest : public MixingStageTest {};

TEST_F(MixingPourRulesTest, PowderShakesOnlyWhileItPours) {
  Open();
  PlayUpTo(Step::kPowder);
  engine::Object& powder = Obj("BakingPowder");
  auto& shake = *powder.GetComponent<engine::TweenAnimation>();
  const double contact = CarryToBowl(powder);
  ASSERT_GT(contact, 0);
  RunUntil(contact + 1.5 - kFrame);
  EXPECT_FALSE(shake.IsPlaying());
  const float pose = Obj("Anchors/PowderPose").transform().Rotation();
  float widest = 0;
  // Checks each frame from the start of the stream to one frame before it stops; the half frame of
  // margin absorbs rounding in the clock.
  while (rt_.Now() < contact + 3.5 - 1.5 * kFrame) {
    rt_.Frame();
    EXPECT_TRUE(shake.IsPlaying()) << rt_.Now() - contact;
    widest = std::max(widest, std::abs(Angle(powder.transform().Rotation() - pose)));
  }
  // IsPlaying alone would also pass for a shake that turns nothing, so the swing itself is
  // measured against the pose.
  EXPECT_GT(widest, 5) << "the tin wobbles about its pose";
  RunUntil(contact + 3.5);
  EXPECT_FALSE(shake.IsPlaying()) << "killed as the stream stops";
  RunUntil(contact + 4);
  // Stopping the shake midway must not leave a tilt behind on the shelf.
  EXPECT_NEAR(Angle(powder.transform().Rotation()), 0, 1e-3);
}

TEST_F(MixingPourRulesTest, LidComesOffWhileCarriedAndBackOnWhenTheBagHopsHome) {
  Open();
  PlayUpTo(Step::kFlour);
  engine::Object& flour = Obj("Flour");
  const engine::Vec3 shelf = flour.transform().Position();
  // The finger stays down at the end of the carry, so that the lid can be seen off before the
  // release.
  CarryTo(flour, Place("Anchors/FruitSpot"), 20, /*release=*/false);
  EXPECT_FALSE(Shown("Flour/Lid"));
  rt_.runtime().input().Release();
  rt_.Frame();
  EXPECT_TRUE(Shown("Flour/Lid"));
  rt_.Run(0.5);
  EXPECT_NEAR(flour.transform().Position().x, shelf.x, kPlace);
  EXPECT_NEAR(flour.transform().Position().y, shelf.y, kPlace);
  // After a miss the flour is on offer as before: it can be taken again and its hint is still up.
  EXPECT_TRUE(ColliderOn(flour));
  EXPECT_TRUE(Shown("FlourHint"));
}

TEST_F(MixingPourRulesTest, MilkCannotBeTakenBeforeTheFlour) {
  Open();
  PlayUpTo(Step::kFlour);
  engine::Object& milk = Obj("Milk");
  const engine::Vec3 shelf = milk.transform().Position();
  EXPECT_LT(CarryToBowl(milk), 0);
  // An exact comparison: the milk must not have followed the finger even a little.
  EXPECT_EQ(milk.transform().Position(), shelf);
  EXPECT_TRUE(Shown("Milk/Cap"));
  // A pour's stream starts 1.5 s after the contact, so 3 s would be enough to see one.
  rt_.Run(3);
  EXPECT_TRUE(TimesOf("particles", "MilkStream", start_).empty());
}

// Only the object named exactly "Bowl" takes a pour; the flour dropped on any other collider
// hops back as from a miss.
TEST_F(MixingPourRulesTest, PourStartsOnlyOnTheObjectNamedBowl) {
  Open();
  PlayUpTo(Step::kFlour);
  engine::Object& flour = Obj("Flour");
  const engine::Vec3 shelf = flour.transform().Position();
  const engine::Vec3 spot{-2.5f, -2, 0};
  // Near misses in case, trailing space, prefix and suffix, so that neither a loose comparison nor
  // a search for part of the name passes.
  for (const char* name : {"bowl", "Bowl ", "BowlBack", "MixingBowl", "Bowl2"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    engine::Object& decoy = rt_.world().CreateObject(name);
    decoy.transform().SetPosition(spot);
    decoy.AddComponent<engine::BoxCollider>().SetSize({3, 3});
    CarryTo(flour, spot, 20, /*release=*/false);
    // The bag is held over the decoy for a while, giving a contact time to take effect, and must
    // still be draggable afterwards.
    rt_.Run(0.2);
    EXPECT_TRUE(DragOf(flour).is_dragable);
    rt_.runtime().input().Release();
    rt_.Frame();
    rt_.Run(0.5);
    EXPECT_NEAR(flour.transform().Position().x, shelf.x, kPlace);
    EXPECT_NEAR(flour.transform().Position().y, shelf.y, kPlace);
    EXPECT_TRUE(Shown("Flour/Lid"));
    EXPECT_TRUE(Shown("FlourHint"));
    // Removed before the next pass, so that each name is tried with one decoy in the world.
    rt_.world().Destroy(decoy);
    rt_.Frame();
  }
  rt_.Run(3);
  EXPECT_TRUE(TimesOf("particles", "FlourStream", start_).empty());
  // The milk is still locked, so none of the drops counted as the flour's pour.
  EXPECT_FALSE(ColliderOn(Obj("Milk")));
}

// The bag goes home to where the carrying press began, wherever the finger let go.
TEST_F(MixingPourRulesTest, PouredBagEndsWhereItsCarryingPressBegan) {
  Open();
  PlayUpTo(Step::kFlour);
  engine::Object& flour = Obj("Flour");
  const engine::Vec3 shelf = flour.transform().Position();
  const double contact = CarryTo(flour, {7, -3, 0}, 40);
  ASSERT_GT(contact, 0);
  // The place stored by the drag must still be the shelf after the carry and the release, and 4 s
  // after the contact the bag is back there.
  EXPECT_EQ(DragOf(flour).old_position, shelf);
  RunUntil(contact + 4);
  EXPECT_NEAR(flour.transform().Position().x, shelf.x, kPlace);
  EXPECT_NEAR(flour.transform().Position().y, shelf.y, kPlace);
}

}  // namespace
}  // namespace game
