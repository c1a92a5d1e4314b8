/*
 * Plays taps through frames of a test runtime and checks when TapToPlace carries an item to its
 * goal. Two small Drag kinds stand in for the game's own: one is taken at first touch, the other
 * needs lasting contact. Build stores the preference, then makes the scene; a test taps, runs
 * frames, and reads the result from is_dragable, the item's position and the counted "down" and
 * "up" events. The later fixtures repeat this in the mixing and baking stages, where the
 * preference must be stored before Open.
 */
#include "game/drag/tap_to_place.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/baking/knife_drag.h"
#include "game/drag/drag.h"
#include "game/ui/tap_to_place_switch.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "tests/unit/baking_stage.h"
#include "tests/unit/item_and_goal.h"
#include "tests/unit/mixing_stage.h"
#include "tests/unit/test_world.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::testing::TestRuntime;

constexpr double kFrame = TestRuntime::kFrame;
// Slack for positions that should be equal but come out of float arithmetic.
constexpr float kNear = 1e-4f;

// A kind whose goal takes it at the first touch, as the ingredients' bowl does.
class CatchingItem : public Drag {
 public:
  static void Reflect(engine::TypeBuilder<CatchingItem>&) {}
  void OnTriggerEnter(engine::BoxCollider& other) override {
    // Contact with other objects is ignored; the goal is known by its name alone.
    if (other.object().Name() != "Goal") return;
    // Noted before Capture, so it is the place of the touch whatever Capture does to the item.
    caught_at = transform().Position();
    Capture();
  }
  // Empty until the goal is touched, so "not caught" cannot be mistaken for a catch at the origin.
  std::optional<Vec3> caught_at;
};

// A kind that must stay on its goal for a number of physics steps, as the cream knife does.
class StayingItem : public Drag {
 public:
  static constexpr int kStepsNeeded = 120;
  static void Reflect(engine::TypeBuilder<StayingItem>&) {}
  // The step of first contact counts too: an unbroken stay is done after one enter and 119 stays.
  void OnTriggerEnter(engine::BoxCollider& other) override { Count(other); }
  void OnTriggerStay(engine::BoxCollider& other) override { Count(other); }
  int steps = 0;

 private:
  void Count(engine::BoxCollider& other) {
    if (other.object().Name() != "Goal") return;
    // Equality, not "at least", so Capture is called once even if more contacts are reported after
    // it.
    if (++steps == kStepsNeeded) Capture();
  }
};

class TapToPlaceTest : public testing::ItemAndGoalTest {
 protected:
  // The scene data names its component types by string, so both kinds must be registered before
  // Build makes the item.
  TapToPlaceTest() {
    rt_.world().types().Add<CatchingItem, Drag>("CatchingItem");
    rt_.world().types().Add<StayingItem, Drag>("StayingItem");
  }

  // The item as a `kind` with its tap to place (`placer`'s fields), the goal `goal_size` across,
  // and the menu's switch; the preference as stored.
  void Build(std::optional<int> preference, const std::string& kind = "CatchingItem",
             nlohmann::json placer = nlohmann::json::object(), Vec2 goal_size = {1, 1}) {
    // Stored before the scene is built. Nothing stored leaves the key unset, which is a different
    // case from a stored 0.
    if (preference) rt_.world().prefs().SetInt(TapToPlace::kPreference, *preference);
    rt_.world().assets().AddSprite({"switch_on", 140, 140, "<svg/>", "switch_on.svg"});
    rt_.world().assets().AddSprite({"switch_off", 140, 140, "<svg/>", "switch_off.svg"});
    // `placer` is the caller's fields by value; type and goal are set last and win over any the
    // caller gave.
    placer["type"] = "TapToPlace";
    placer["goal"] = "Goal";
    // The image starts with no sprite, so a sprite seen on it later was put there after loading.
    const nlohmann::json flip = {
        {"name", "Switch"},
        {"components",
         {{{"type", "Image"}, {"sprite", nullptr}},
          {{"type", "TapToPlaceSwitch"}, {"on_sp", "switch_on"}, {"off_sp", "switch_off"}}}}};
    BuildItemAndGoal(nlohmann::json::array({{{"type", kind}}, placer}), goal_size,
                     nlohmann::json::array({flip}));
  }

  // Runs until the item's kind has taken it or `seconds` have passed; the time taken, or -1.
  double RunUntilCaught(double seconds) {
    const double from = rt_.Now();
    while (rt_.Now() < from + seconds) {
      rt_.Frame();
      // Looked at only after a frame has run, so a catch gives more than 0 and cannot be confused
      // with -1. An item taken before the call is reported one frame later.
      if (!drag_->is_dragable) return rt_.Now() - from;
    }
    return -1;
  }
};

struct PreferenceCase {
  std::optional<int> stored;
  bool carries;
};

class TapToPlacePreferenceTest : public TapToPlaceTest,
                                 public ::testing::WithParamInterface<PreferenceCase> {};

// Only a 1 carries; anything else is the drag the game always had: a tap hops in place.
TEST_P(TapToPlacePreferenceTest, ATapCarriesTheItemOnlyWhenTheSettingIsOne) {
  const PreferenceCase& c = GetParam();
  Build(c.stored);
  Tap(kStart);
  const double caught = RunUntilCaught(1.5);
  EXPECT_EQ(Count("down"), 1);
  if (c.carries) {
    EXPECT_GT(caught, 0);
    // 0.7 s for the carry, one physics step for the touch to be noticed and one frame for the loop
    // above to see it.
    EXPECT_LE(caught, 0.7 + engine::Physics::kStep + kFrame);
    EXPECT_EQ(Count("up"), 0) << "a carry is no drop short of the goal";
  } else {
    EXPECT_LT(caught, 0);
    // Without a carry the release is an ordinary drop: one "up", then the item is back at its
    // start with its collider on, ready for another touch.
    EXPECT_EQ(Count("up"), 1);
    EXPECT_NEAR(Position().x, kStart.x, kNear);
    EXPECT_NEAR(Position().y, kStart.y, kNear);
    EXPECT_TRUE(ColliderOn());
  }
}

INSTANTIATE_TEST_SUITE_P(Stored, TapToPlacePreferenceTest,
                         ::testing::Values(PreferenceCase{std::nullopt, false},
                                           PreferenceCase{0, false}, PreferenceCase{2, false},
                                           PreferenceCase{-1, false}, PreferenceCase{1, true}),
                         [](const ::testing::TestParamInfo<PreferenceCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so -1 becomes "minus1" and no value becomes "unset".
                           if (!info.param.stored) return std::string("unset");
                           const int v = *info.param.stored;
                           return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                         });

TEST_F(TapToPlaceTest, GoalTakesTheItemWhereTheyFirstTouchAndNothingMovesItAfter) {
  Build(1);
  Tap(kStart);
  ASSERT_GT(RunUntilCaught(1), 0);
  const auto& item = static_cast<CatchingItem&>(*drag_);
  ASSERT_TRUE(item.caught_at.has_value());
  // The goal is 1 across, so the touch comes at its edge, before the item reaches the centre.
  EXPECT_GT(std::abs(item.caught_at->x - kGoal.x), 0.01f) << "taken on the way, not at the middle";
  EXPECT_FALSE(item_->GetComponent<TapToPlace>()->Carrying());
  EXPECT_FALSE(Moving());
  const Vec3 taken = Position();
  // A motion still running after the catch would show here by pulling the item on to the goal's
  // middle.
  rt_.Run(1);
  EXPECT_NEAR(Position().x, taken.x, kNear);
  EXPECT_NEAR(Position().y, taken.y, kNear);
}

TEST_F(TapToPlaceTest, DragLetGoShortOfTheGoalIsCarriedOnFromWhereItWasLetGo) {
  Build(1);
  const Vec3 let_go{-1, -1, 0};
  // The pointer has to be over the item before it presses, and the press gets a frame of its own
  // before the finger moves.
  rt_.runtime().input().MoveTo(Screen(kStart));
  rt_.runtime().input().Press(Screen(kStart));
  rt_.Frame();
  // Ten steps with a frame after each, so the drag follows the finger: i = 5 puts it halfway
  // between kStart and let_go.
  for (int i = 1; i <= 10; ++i) {
    rt_.runtime().input().MoveTo(Screen(engine::Lerp(kStart, let_go, float(i) / 10)));
    rt_.Frame();
  }
  rt_.runtime().input().Release();
  rt_.Frame();
  // The tolerance is wide because a frame has run since the release, and the carry may already
  // have moved the item a little.
  EXPECT_NEAR(Position().x, let_go.x, 0.2f) << "the carry starts where the finger let go";
  EXPECT_GT(RunUntilCaught(1), 0);
  // The carry must not take the letting-go point for home, or an item its goal refuses would
  // return there.
  EXPECT_NEAR(drag_->old_position.x, kStart.x, kNear) << "home is still where it was picked up";
  EXPECT_NEAR(drag_->old_position.y, kStart.y, kNear);
}

TEST_F(TapToPlaceTest, CarriedItemTakesNoFinger) {
  // A slow carry and a small goal keep the item in the air at 0.5 s, a quarter of the way through
  // its time.
  Build(1, "CatchingItem", {{"carrySeconds", 2.0}}, {0.2f, 0.2f});
  Tap(kStart);
  rt_.Run(0.5);
  const Vec3 mid_air = Position();
  Tap(mid_air);
  EXPECT_EQ(Count("down"), 1) << "the press on the flying item is not a pickup";
  // A second pickup would have overwritten home with the point in mid-air.
  EXPECT_NEAR(drag_->old_position.x, kStart.x, kNear);
  EXPECT_NEAR(drag_->old_position.y, kStart.y, kNear);
  EXPECT_GT(RunUntilCaught(2), 0);
}

TEST_F(TapToPlaceTest, ItemItsGoalNeverTakesHopsHomeAndCanBeTappedAgain) {
  Build(1);
  // With its collider off the goal gives no contact, so the item gets all the way to the middle
  // without being taken.
  rt_.world().Find("Goal")->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  Tap(kStart);
  rt_.Run(0.7);
  EXPECT_NEAR(Position().x, kGoal.x, 0.05f);
  // The time of the hop home, with two frames to spare for its start and its end.
  rt_.Run(Drag::kReturnSeconds + 2 * kFrame);
  EXPECT_NEAR(Position().x, kStart.x, kNear);
  EXPECT_NEAR(Position().y, kStart.y, kNear);
  EXPECT_TRUE(ColliderOn());
  EXPECT_EQ(Count("up"), 0);
  // The second tap shows that a failed carry leaves nothing behind that blocks the next one.
  rt_.world().Find("Goal")->GetComponent<engine::BoxCollider>()->SetEnabled(true);
  Tap(kStart);
  EXPECT_GT(RunUntilCaught(1), 0);
}

// The knife's way: across the goal and back until its kind has had enough steps of contact.
TEST_F(TapToPlaceTest, SweepingItemStaysOnItsGoalUntilItsKindIsDone) {
  Build(1, "StayingItem", {{"sweepSeconds", 0.5}}, {4, 2});
  auto& item = static_cast<StayingItem&>(*drag_);
  Tap(kStart);
  const engine::BoxCollider& goal = *rt_.world().Find("Goal")->GetComponent<engine::BoxCollider>();
  const engine::BoxCollider& own = *item_->GetComponent<engine::BoxCollider>();
  // Starting values far outside the scene, so the first frame replaces both.
  float left = 1e9f, right = -1e9f;
  rt_.Run(0.7 + kFrame);
  const int steps_on_arrival = item.steps;
  // The goal is 4 wide, so contact starts at its edge, before the carry ends at its middle.
  EXPECT_GT(steps_on_arrival, 0);
  // The clock limit ends the loop if the kind is never done; the count below then fails instead of
  // the test hanging.
  while (item.is_dragable && rt_.Now() < 10) {
    rt_.Frame();
    // Checked in every frame of the sweep: a swing past the goal's edge would break the contact
    // the kind is counting.
    EXPECT_TRUE(own.WorldBox().Overlaps(goal.WorldBox())) << "at " << rt_.Now();
    left = std::min(left, Position().x);
    right = std::max(right, Position().x);
  }
  // Exactly the number needed: a contact counted after the capture would push it higher.
  EXPECT_EQ(item.steps, StayingItem::kStepsNeeded);
  EXPECT_GT(right - left, 1.0f) << "it spreads to and fro, not in one place";
  EXPECT_FALSE(Moving());
}

TEST_F(TapToPlaceTest, SwitchStoresTheSettingAndChangesTheSceneInPlayAtOnce) {
  Build(std::nullopt);
  auto* flip = rt_.world().Find("Switch")->GetComponent<TapToPlaceSwitch>();
  auto* image = rt_.world().Find("Switch")->GetComponent<engine::Image>();
  EXPECT_EQ(image->GetSprite()->name, "switch_off");
  flip->Toggle();
  // The fallback of -1 tells a key that is missing from a stored 0.
  EXPECT_EQ(rt_.world().prefs().GetInt(TapToPlace::kPreference, -1), 1);
  EXPECT_EQ(image->GetSprite()->name, "switch_on");
  // No rebuild between the switch and the tap: the item already in the scene has to follow the new
  // setting.
  Tap(kStart);
  EXPECT_GT(RunUntilCaught(1), 0);
  flip->Toggle();
  // Switching off writes a 0 and does not remove the key, which would read as -1 here.
  EXPECT_EQ(rt_.world().prefs().GetInt(TapToPlace::kPreference, -1), 0);
  EXPECT_EQ(image->GetSprite()->name, "switch_off");
  EXPECT_FALSE(item_->GetComponent<TapToPlace>()->IsOn());
}

// The kitchens by taps alone: each item goes to its goal and what follows is the drag's.
class TapToPlaceMixingTest : public testing::MixingStageTest {
 protected:
  // GoogleTest runs this before the test body, so the setting is stored by the time Open is
  // called.
  void SetUp() override { rt_.world().prefs().SetInt(TapToPlace::kPreference, 1); }
  // Taps the item and returns the time its kind took it, or -1.
  double TapAndCatch(const std::string& target, double within = 1.5) {
    engine::Object& item = Obj(target);
    rt_.Tap(target);
    const double until = rt_.Now() + within;
    while (rt_.Now() < until) {
      // The result is a time on the game clock, not a duration as in RunUntilCaught, so callers
      // can add to it, as in flour + 1.5.
      if (!DragOf(item).is_dragable) return rt_.Now();
      rt_.Frame();
    }
    return -1;
  }
};

TEST_F(TapToPlaceMixingTest, EveryIngredientGoesInByATapAndTheStageEnds) {
  Open();
  RunUntil(start_ + 1);
  const double flour = TapAndCatch("Flour");
  ASSERT_GT(flour, 0);
  EXPECT_FALSE(Shown("Flour/Lid")) << "the lid stays off for the pour";
  // Being caught does not start the pour: the stream comes 1.5 s later, and checking on both sides
  // of that moment pins it down.
  ExpectTimes(TimesOf("particles", "FlourStream", start_), {});
  RunUntil(flour + 1.5);
  ExpectTimes(TimesOf("particles", "FlourStream", start_), {flour + 1.5});
  RunUntil(flour + 5);
  const double milk = TapAndCatch("Milk");
  ASSERT_GT(milk, 0);
  RunUntil(milk + 5);
  ASSERT_GT(TapAndCatch("BakingPowder"), 0);
  RunUntil(rt_.Now() + 4.5);
  const double egg = TapAndCatch("Egg");
  ASSERT_GT(egg, 0);
  RunUntil(egg + 1);
  // The egg's step needs a tap on a button as well, the one tap here that carries nothing.
  rt_.Tap("TapButton");
  RunUntil(rt_.Now() + 0.8);
  ASSERT_GT(TapAndCatch("ButterHolder/Butter"), 0);
  RunUntil(rt_.Now() + 4.6);
  ASSERT_GT(TapAndCatch("Fruit"), 0);
  RunUntil(rt_.Now() + 12);
  // Exactly one load: the stage ends, and does not end twice.
  EXPECT_EQ(Loads(scenes::kCakeBaking).size(), 1u);
}

class TapToPlaceBakingTest : public testing::BakingStageTest {};

struct CakeTapCase {
  int preference;
  bool spreads;
};

class TapOnTheCakeTest : public TapToPlaceBakingTest,
                         public ::testing::WithParamInterface<CakeTapCase> {};

// A tap on the cake spreads the cream with the setting on; off, the cake takes no finger.
TEST_P(TapOnTheCakeTest, TapOnTheCakeSpreadsTheCreamOnlyWithTheSettingOn) {
  rt_.world().prefs().SetInt(TapToPlace::kPreference, GetParam().preference);
  Open();
  const double offered = KnifeReady();
  ASSERT_GT(offered, 0);
  // Noted before the tap, to compare with where the knife lies afterwards.
  const Vec3 rest = Place(kKnife);
  // The tap lands on the cake, yet it is the knife that has to move.
  rt_.Tap("CakeBowl/Cake");
  rt_.Run(6);
  if (GetParam().spreads) {
    // At least, since the last step of spreading may go past the threshold.
    EXPECT_GE(Alpha(kCreamLayer), KnifeDrag::kCreamDone);
    EXPECT_FALSE(Draggable(kKnife));
    EXPECT_TRUE(At(kKnife, rest, kPlace)) << "back where it rests once the cream is on";
    EXPECT_TRUE(Shown("Knife/Plain"));
  } else {
    EXPECT_EQ(Alpha(kCreamLayer), 0);
    // The knife is still there to be dragged by hand.
    EXPECT_TRUE(Draggable(kKnife));
    EXPECT_TRUE(At(kKnife, rest, kPlace));
  }
}

INSTANTIATE_TEST_SUITE_P(Setting, TapOnTheCakeTest,
                         ::testing::Values(CakeTapCase{1, true}, CakeTapCase{0, false}),
                         [](const ::testing::TestParamInfo<CakeTapCase>& info) {
                           return info.param.spreads ? std::string("on") : std::string("off");
                         });

TEST_F(TapToPlaceBakingTest, BowlGoesIntoTheOvenByATap) {
  rt_.world().prefs().SetInt(TapToPlace::kPreference, 1);
  Open();
  RunUntil(start_ + 1.5);
  rt_.Tap(kBowl);
  rt_.Run(1);
  // One second after the tap the bowl has been taken; the oven's hum is looked for a second later
  // and must have started just once.
  EXPECT_FALSE(Draggable(kBowl));
  rt_.Run(1);
  EXPECT_EQ(TimesOf("sound", "OvenHum", start_).size(), 1u);
}

}  // namespace
}  // namespace game
