/*
 * Follows the egg, the butter and the fruit from their contact with the bowl to the moment the
 * next thing is offered or started. Each has its own way in: the egg waits on the rim for a tap,
 * the butter slides in and becomes a child of the bowl's contents, and the fruit is replaced by a
 * layer. The tests measure from the contact, the tap or the landing. They check one frame before a
 * change and again at it, along with what must stay hidden or untouchable in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "tests/unit/mixing_stage.h"

namespace game {
namespace {

using testing::MixingStageTest;
using Step = MixingStageTest::Step;

// Two forms of one comparison, x and y within kPlace with z ignored. ExpectAt reports a mismatch,
// while At returns the answer, so that a test can also demand that an item has not arrived yet.
class MixingItemsTest : public MixingStageTest {
 protected:
  void ExpectAt(engine::Object& o, engine::Vec3 at, const std::string& what) {
    EXPECT_NEAR(o.transform().Position().x, at.x, kPlace) << what;
    EXPECT_NEAR(o.transform().Position().y, at.y, kPlace) << what;
  }
  bool At(engine::Object& o, engine::Vec3 at) {
    const engine::Vec3 p = o.transform().Position();
    return std::abs(p.x - at.x) < kPlace && std::abs(p.y - at.y) < kPlace;
  }
};

TEST_F(MixingItemsTest, EggHopsOntoTheRimThenOffersTheTapButton) {
  Open();
  PlayUpTo(Step::kEgg);
  engine::Object& egg = Obj("Egg");
  const engine::Vec3 rim = Place("Anchors/EggOnRim");
  const double contact = CarryToBowl(egg);
  ASSERT_GT(contact, 0);
  // The collider goes off at the contact already, so the egg cannot be picked up again during its
  // hop.
  EXPECT_FALSE(ColliderOn(egg));
  RunUntil(contact + 1 - kFrame);
  EXPECT_FALSE(At(egg, rim));
  EXPECT_FALSE(Shown("TapButton"));
  EXPECT_FALSE(Shown("TapHint"));
  rt_.Frame();
  ExpectAt(egg, rim, "on the rim");
  EXPECT_TRUE(Shown("TapButton"));
  EXPECT_TRUE(Shown("TapHint"));
  // Two more seconds without a tap: the egg must not go on by itself.
  rt_.Run(2);
  ExpectAt(egg, rim, "waits there for the tap");
}

// The tap cracks the egg at once; the yolk drops 0.2 s later for 0.5 s, then the egg is in the
// bowl and the butter is offered.
TEST_F(MixingItemsTest, TapCracksTheEggTheYolkFallsAndTheButterIsOffered) {
  Open();
  PlayUpTo(Step::kEgg);
  engine::Object& egg = Obj("Egg");
  engine::Object& butter = Obj("ButterHolder/Butter");
  const double contact = CarryToBowl(egg);
  RunUntil(contact + 1);
  // The pieces are found by their order: the cracked egg is the egg's first child, and the yolk is
  // the third child of that. The name check below stops the test if the order in the scene
  // changes.
  engine::Object& cracked = *egg.Child(0);
  engine::Object& yolk = *cracked.Child(2);
  ASSERT_EQ(yolk.Name(), "Yolk");
  const float yolk_start = yolk.transform().Position().y;
  const float yolk_x = yolk.transform().Position().x;
  // Only the height comes from the anchor. The yolk keeps its own x, since it falls straight down.
  const float yolk_end = Place("Anchors/EggWhiteFall").y;

  rt_.Tap("TapButton");
  const double tap = rt_.Now();
  EXPECT_FALSE(Shown("TapButton"));
  EXPECT_FALSE(Shown("TapHint"));
  // Only the picture of the whole egg is switched off. The egg object has to stay active, because
  // the cracked egg is its child and would be hidden along with it.
  EXPECT_FALSE(egg.GetComponent<engine::Image>()->Enabled());
  EXPECT_TRUE(cracked.ActiveInHierarchy());

  RunUntil(tap + 0.2);
  EXPECT_NEAR(yolk.transform().Position().y, yolk_start, kPlace) << "still in the shell";
  // A quarter of a second is half of the 0.5 s fall, so the yolk must be strictly between its two
  // heights.
  rt_.Run(0.25);
  EXPECT_LT(yolk.transform().Position().y, yolk_start - kPlace);
  EXPECT_GT(yolk.transform().Position().y, yolk_end + kPlace);
  // The wait of 0.2 s and the fall of 0.5 s end together at 0.7 s. One frame earlier nothing of
  // the next step may show.
  RunUntil(tap + 0.7 - kFrame);
  EXPECT_TRUE(egg.ActiveInHierarchy());
  EXPECT_FALSE(Shown("Bowl/Contents/EggInBowl"));
  EXPECT_FALSE(ColliderOn(butter));
  EXPECT_FALSE(Shown("ButterHint"));
  rt_.Frame();
  EXPECT_NEAR(yolk.transform().Position().y, yolk_end, kPlace) << "fell into the bowl";
  EXPECT_NEAR(yolk.transform().Position().x, yolk_x, kPlace) << "straight down";
  EXPECT_FALSE(egg.ActiveInHierarchy());
  EXPECT_TRUE(Shown("Bowl/Contents/EggInBowl"));
  EXPECT_TRUE(ColliderOn(butter));
  EXPECT_TRUE(Shown("ButterHint"));
}

TEST_F(MixingItemsTest, DoubleTapCracksTheEggOnce) {
  Open();
  PlayUpTo(Step::kEgg);
  engine::Object& egg = Obj("Egg");
  RunUntil(CarryToBowl(egg) + 1);
  // Taken while the button is still up, because the second tap goes to a point on the screen and
  // not to an object.
  const engine::Vec3 button = cakeparty::AimPoint(Obj("TapButton"));
  rt_.Tap("TapButton");
  const double tap = rt_.Now();
  EXPECT_EQ(rt_.runtime().input().TargetAt(button), nullptr) << "the button went with the tap";
  // The second tap of the pair, one frame later; then the player grabs the butter as soon as
  // it is offered, which a second fall would offer again.
  rt_.finger().Tap(button);
  RunUntil(tap + 0.7);
  engine::Object& butter = Obj("ButterHolder/Butter");
  const double contact = CarryToBowl(butter);
  ASSERT_GT(contact, 0);
  // Long enough for a second fall, begun a frame after the first, to end and offer the butter
  // again. The hint and the collider, both off since the contact, would then be back on.
  rt_.Run(0.5);
  EXPECT_FALSE(Shown("ButterHint"));
  EXPECT_FALSE(ColliderOn(butter));
  EXPECT_FALSE(egg.ActiveInHierarchy());
}

// Over the bowl in a hop (1 s), straight down into it (1 s), then one of its contents behind
// the front three, and only then the shelf clears and the apply sound plays.
TEST_F(MixingItemsTest, ButterHopsSlidesInAndJoinsTheContents) {
  Open();
  PlayUpTo(Step::kButter);
  engine::Object& butter = Obj("ButterHolder/Butter");
  engine::Object& contents = Obj("Bowl/Contents");
  const engine::Vec3 over = Place("Anchors/ButterOver");
  const engine::Vec3 in = Place("Anchors/ButterIn");
  // Read before the shelf moves, to tell later that it has started.
  const float flour_x = Place("Flour").x;
  const double contact = CarryToBowl(butter);
  ASSERT_GT(contact, 0);
  EXPECT_FALSE(Shown("ButterHint"));
  EXPECT_TRUE(TimesOf("sound", "Apply", contact).empty()) << "no sound at the contact";

  RunUntil(contact + 1 - kFrame);
  EXPECT_FALSE(At(butter, over));
  rt_.Frame();
  ExpectAt(butter, over, "over the bowl");
  float last_y = butter.transform().Position().y;
  // Stops one frame before the slide ends. The last pass starts two frames short of 2 s and ends
  // one frame short; the extra half frame keeps rounding in the clock from adding a pass.
  while (rt_.Now() < contact + 2 - 1.5 * kFrame) {
    rt_.Frame();
    EXPECT_NEAR(butter.transform().Position().x, over.x, kPlace) << "a straight slide";
    EXPECT_LT(butter.transform().Position().y, last_y);
    last_y = butter.transform().Position().y;
    // The butter belongs to its holder for the whole slide and changes parent only on the last
    // frame.
    EXPECT_EQ(butter.Parent(), &Obj("ButterHolder"));
  }
  EXPECT_TRUE(TimesOf("sound", "Apply", contact).empty());
  rt_.Frame();
  ASSERT_EQ(butter.Parent(), &contents);
  ExpectAt(butter, in, "kept its place in the world");
  // Three children must come after it. With eight children the butter is at index 4, and 5, 6 and
  // 7 are drawn in front.
  EXPECT_EQ(butter.SiblingIndex(), static_cast<int>(contents.ChildCount()) - 4);
  std::vector<std::string> in_front;
  for (std::size_t i = butter.SiblingIndex() + 1; i < contents.ChildCount(); ++i) {
    in_front.push_back(contents.Child(i)->Name());
  }
  EXPECT_EQ(in_front, (std::vector<std::string>{"FruitLayer", "Batter", "BowlFront"}));
  ExpectTimes(TimesOf("sound", "Apply", contact), {contact + 2});

  // The shelf clears from here, and the butter stays behind in the bowl.
  RunUntil(contact + 2.5 + 2 * kFrame);
  EXPECT_LT(Place("Flour").x, flour_x);
  // The shelf's exit began 2 s after the contact and takes 2 s, so the holder is away now. A
  // butter still parented to it would have flown off too.
  RunUntil(contact + 4);
  ExpectAt(butter, in, "stays in the bowl as its holder flies off");
  EXPECT_NEAR(Place("ButterHolder").x, -18, kPlace);
}

TEST_F(MixingItemsTest, FruitHopsIntoTheBowlBecomesItsLayerAndStartsTheBeater) {
  Open(1);
  PlayUpTo(Step::kFruit);
  engine::Object& fruit = Obj("Fruit");
  engine::Object& layer = Obj("Bowl/Contents/FruitLayer");
  ASSERT_TRUE(ColliderOn(fruit));
  ASSERT_TRUE(Shown("FruitHint"));
  EXPECT_EQ(layer.GetComponent<engine::Image>()->GetSprite()->name, "fruit_banana");
  const double contact = CarryToBowl(fruit);
  ASSERT_GT(contact, 0);
  EXPECT_FALSE(ColliderOn(fruit));

  RunUntil(contact + 1 - kFrame);
  EXPECT_TRUE(fruit.ActiveInHierarchy());
  EXPECT_FALSE(layer.ActiveInHierarchy());
  // Unlike the butter's hint, which goes at the contact, the fruit's stays until the landing.
  EXPECT_TRUE(Shown("FruitHint"));
  EXPECT_FALSE(At(fruit, layer.transform().Position()));
  rt_.Frame();
  EXPECT_TRUE(layer.ActiveInHierarchy());
  EXPECT_FALSE(fruit.ActiveInHierarchy());
  // The fruit is inactive by now, but its transform still tells where it landed.
  ExpectAt(fruit, layer.transform().Position(), "landed on the layer's place");
  EXPECT_FALSE(Shown("FruitHint"));
  const double landed = rt_.Now();

  // The beater arrives a second later; the beating goes on after the fruit item is gone.
  const float beater_x = Place("Beater").x;
  // The beater sets off 1 s after the landing, so half a second later it must have moved to the
  // left.
  RunUntil(landed + 1.5);
  EXPECT_LT(Place("Beater").x, beater_x);
  RunUntil(landed + 9.2);
  ExpectTimes(Loads(scenes::kCakeBaking), {landed + 9.2});
}

}  // namespace
}  // namespace game
