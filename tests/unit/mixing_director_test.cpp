/*
 * Plays the mixing scene and checks what surrounds the single ingredients: the sprites for the
 * chosen cake, music and first hint, the skip button, the shelf's exit and the beating. The longer
 * tests open the scene, play up to a step, carry an item to the bowl and use the returned contact
 * time as the base of their timeline. They then run to absolute moments, often one frame before an
 * event and once more at it, so that an early event fails as well as a late one. The clock only
 * goes forward, so the moments within a test must be asked for in rising order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/audio/sound_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "tests/unit/mixing_stage.h"

namespace game {
namespace {

using testing::MixingStageTest;
using Step = MixingStageTest::Step;

// Adds lookups to the shared stage. The preferences belong to the test's world, so a test can fill
// them before it opens the scene.
class MixingDirectorTest : public MixingStageTest {
 protected:
  // The target must exist and carry an Image. The sprite comes back as a pointer, so the first
  // test asserts that it is set before reading its name.
  const engine::Sprite* SpriteOf(const std::string& target) {
    return Obj(target).GetComponent<engine::Image>()->GetSprite();
  }
  engine::Prefs& Prefs() { return rt_.world().prefs(); }
};

TEST_F(MixingDirectorTest, DressesTheFruitAndTheBatterForTheChosenCake) {
  // The position in this list is the cake's number, so the order matters: 0 is strawberry and 3 is
  // lemon, the number the next test expects when nothing was chosen.
  const char* const kFlavours[] = {"strawberry", "banana", "blueberry",
                                   "lemon",      "cherry", "orange"};
  for (int cake = 0; cake < 6; ++cake) {
    SCOPED_TRACE("cake " + std::to_string(cake));
    // The scene is opened again for each cake within one test, so a sprite left over from the cake
    // before is caught by its name.
    Open(cake);
    const std::string flavour = kFlavours[cake];
    ASSERT_NE(SpriteOf("Fruit"), nullptr);
    EXPECT_EQ(SpriteOf("Fruit")->name, "fruit_" + flavour);
    // The item must have the size of its own sprite; a size kept from another fruit would distort
    // the picture.
    const engine::Vec2 size = Obj("Fruit").GetComponent<engine::Image>()->Size();
    const engine::Vec2 native = engine::Image::NativeSizeOf(*SpriteOf("Fruit"));
    EXPECT_FLOAT_EQ(size.x, native.x);
    EXPECT_FLOAT_EQ(size.y, native.y);
    EXPECT_EQ(SpriteOf("Bowl/Contents/Batter/Pool")->name, "batter_" + flavour + "_pool");
    EXPECT_EQ(SpriteOf("Bowl/Contents/Batter/Swirl")->name, "batter_" + flavour + "_swirl");
  }
}

TEST_F(MixingDirectorTest, WithoutAChoiceTheStageIsTheLemonCake) {
  // Number 3 is the lemon in the flavour list. The scene is loaded directly and not through Open,
  // so the test makes no choice of its own and the manager's initial value decides.
  ASSERT_EQ(GameManager::Instance().selectedCake, 3);
  rt_.Load(scenes::kIngredientsMixing);
  EXPECT_EQ(SpriteOf("Fruit")->name, "fruit_lemon");
  EXPECT_EQ(SpriteOf("Bowl/Contents/Batter/Pool")->name, "batter_lemon_pool");
}

TEST_F(MixingDirectorTest, KitchenMusicAtOnceAndTheFlourHintAfterASecond) {
  Open();
  ExpectTimes(TimesOf("sound", "KitchenMusic", start_), {start_});
  // Hidden one frame short of the second and shown on the next frame: together the two checks pin
  // the delay to one frame.
  RunUntil(start_ + 1 - kFrame);
  EXPECT_FALSE(Shown("FlourHint"));
  rt_.Frame();
  EXPECT_TRUE(Shown("FlourHint"));
  for (const char* later : {"MilkHint", "PowderHint", "EggHint", "ButterHint", "FruitHint"}) {
    EXPECT_FALSE(Shown(later)) << later;
  }
}

TEST_F(MixingDirectorTest, FlourPouredWithinTheFirstSecondGetsNoHint) {
  Open();
  ASSERT_GT(CarryToBowl(Obj("Flour")), 0);
  // The contact must fall inside the first second. Later than that the hint would already have
  // been due, and its absence at 3 s would say nothing about the pour having cancelled it.
  ASSERT_LT(rt_.Now(), start_ + 1);
  RunUntil(start_ + 3);
  EXPECT_FALSE(Shown("FlourHint"));
}

// One visit: the mark found in the preferences (nullopt means that the key does not exist),
// whether the button then shows, and the mark left afterwards.
struct SkipMarkCase {
  std::optional<int> stored;
  bool shown;
  int after;
};

class MixingSkipMarkTest : public MixingDirectorTest,
                           public ::testing::WithParamInterface<SkipMarkCase> {};

// The skip button is for a second visit: the first marks the visit and hides it; a value the
// game never writes leaves the button hidden and the value alone.
TEST_P(MixingSkipMarkTest, SkipButtonFollowsTheStoredVisitMark) {
  const SkipMarkCase& c = GetParam();
  // The mark has to be stored before the scene opens, since the button's state is decided from
  // what is found there.
  if (c.stored) Prefs().SetInt(prefs::kIsSkippable, *c.stored);
  Open();
  rt_.Run(1);
  EXPECT_EQ(Shown("SkipButton"), c.shown);
  // Reads as "if a mark was stored, its key is still there". With nothing stored it passes either
  // way, and the next check covers that case: a missing key would give -99 where 1 is expected.
  EXPECT_TRUE(Prefs().HasKey(prefs::kIsSkippable) || !c.stored);
  EXPECT_EQ(Prefs().GetInt(prefs::kIsSkippable, -99), c.after);
}

// No mark and 0 both count as a first visit and become 1 with the button hidden. Only 1 shows it.
// The values 2 and -1 stay as they are, with the button hidden.
INSTANTIATE_TEST_SUITE_P(MixingVisits, MixingSkipMarkTest,
                         ::testing::Values(SkipMarkCase{std::nullopt, false, 1},
                                           SkipMarkCase{0, false, 1}, SkipMarkCase{1, true, 1},
                                           SkipMarkCase{2, false, 2}, SkipMarkCase{-1, false, -1}));

TEST_F(MixingDirectorTest, SkipDuringAPourOrTheBeatingOpensTheBakingAtOnce) {
  struct Case {
    const char* when;
    Step step;  // played up to it, then carried to the bowl
    double into;
  };
  // The offsets land inside the action. The flour streams from 1.5 s to 3.5 s after the contact,
  // so 2 is mid-pour, and 1.6 is just after the powder starts. The fruit lands 1 s after the
  // contact, so 4 is 3 s into the beating, while the whisk turns.
  const Case cases[] = {{"flour pouring", Step::kFlour, 2},
                        {"powder pouring", Step::kPowder, 1.6},
                        {"beating", Step::kFruit, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Prefs().SetInt(prefs::kIsSkippable, 1);
    Open();
    PlayUpTo(c.step);
    // Whatever is neither flour nor powder ends up as the fruit, so a case with another step needs
    // a branch of its own here.
    const char* item = c.step == Step::kFlour    ? "Flour"
                       : c.step == Step::kPowder ? "BakingPowder"
                                                 : "Fruit";
    const double contact = CarryToBowl(Obj(item));
    ASSERT_GT(contact, 0);
    RunUntil(contact + c.into);
    // Rules out a load that came without the tap. In the second and third pass it also requires
    // that the loads of earlier passes are not counted.
    ASSERT_TRUE(Loads(scenes::kCakeBaking).empty());
    rt_.Tap("SkipButton");
    ExpectTimes(Loads(scenes::kCakeBaking), {rt_.Now()});
  }
}

// The shelf exit: a tilt and a step back from 0.5 s to 1 s, a turn the other way (0.2 s) and the
// flight off screen, everything away at 2 s. The fruit comes in at 1.5 s while it still moves.
TEST_F(MixingDirectorTest, ShelfFliesOffBothWaysAndTheFruitComesInMeanwhile) {
  Open();
  PlayUpTo(Step::kButter);
  // The two distances are measured differently: step_back is relative to the item's starting x,
  // while away is an absolute x in the world.
  struct Item {
    const char* name;
    float tilt;
    float step_back;
    float away;
    float x0 = 0;
  };
  Item items[] = {{"EggHolder", 30, -2, 18},
                  {"Milk", 30, -2, 18},
                  {"Flour", 30, -2, 18},
                  {"ButterHolder", -30, 2, -18},
                  {"Salt", -30, 2, -18}};
  // Read before the butter is carried, while the whole shelf still stands in its place.
  for (Item& item : items) item.x0 = Place(item.name).x;
  const double contact = CarryToBowl(Obj("ButterHolder/Butter"));
  ASSERT_GT(contact, 0);
  // The butter needs 2 s from the contact to settle in the bowl, and the shelf's timeline counts
  // from there. With a contact at 10 s the call is at 12 s, the tilt is complete at 13 s and
  // everything is away at 14 s.
  const double call = contact + 2;
  auto x = [&](const Item& item) { return Obj(item.name).transform().Position().x; };
  auto angle = [&](const Item& item) { return Angle(Obj(item.name).transform().Rotation()); };

  RunUntil(call + 0.5);
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_NEAR(x(item), item.x0, kPlace) << "waits half a second";
    EXPECT_NEAR(angle(item), 0, 1e-3);
  }
  RunUntil(call + 1);
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_NEAR(x(item), item.x0 + item.step_back, kPlace);
    EXPECT_NEAR(angle(item), item.tilt, 1e-2);
  }
  RunUntil(call + 1.2);
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_NEAR(angle(item), -item.tilt, 1e-2);
  }

  engine::Object& fruit = Obj("Fruit");
  const engine::Vec3 fruit_start = fruit.transform().Position();
  RunUntil(call + 1.5);
  // Compared exactly, without a tolerance: at 1.5 s the fruit has not moved at all, and two frames
  // later it has.
  EXPECT_EQ(fruit.transform().Position(), fruit_start);
  rt_.Run(2 * kFrame);
  EXPECT_NE(fruit.transform().Position(), fruit_start) << "the fruit is on its way at 1.5 s";
  // The egg holder ends at 18, so a distance below 17 shows that it is still on its way when the
  // fruit sets off.
  EXPECT_LT(std::abs(x(items[0])), 17) << "while the shelf still flies";
  EXPECT_EQ(SpriteOf("Bowl/Contents/FruitLayer")->name, "fruit_lemon");

  RunUntil(call + 2 - kFrame);
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_GT(std::abs(x(item) - item.away), kPlace) << "still flying";
  }
  rt_.Frame();
  for (const Item& item : items) {
    SCOPED_TRACE(item.name);
    EXPECT_NEAR(x(item), item.away, kPlace);
  }

  // The fruit lands at 2.5 s; only then may it be taken, and its hint shows.
  const engine::Vec3 spot = Place("Anchors/FruitSpot");
  RunUntil(call + 2.5 - kFrame);
  EXPECT_FALSE(ColliderOn(fruit));
  EXPECT_FALSE(Shown("FruitHint"));
  rt_.Frame();
  EXPECT_NEAR(fruit.transform().Position().x, spot.x, kPlace);
  EXPECT_NEAR(fruit.transform().Position().y, spot.y, kPlace);
  EXPECT_TRUE(ColliderOn(fruit));
  EXPECT_TRUE(Shown("FruitHint"));
}

// From the fruit's landing: the beater comes at 1 s, its head lowers at 2 s, the whisk and the
// batter turn from 2.7 s to 5.7 s as the batter fades in, a cheer at 6.7 s, the oven at 9.2 s.
TEST_F(MixingDirectorTest, BeatingRunsItsTimelineAndAsksForTheBakingAfterNinePointTwo) {
  Open();
  PlayUpTo(Step::kFruit);
  // The fruit's hop into the bowl takes 1 s, and the beating's timeline counts from its end, not
  // from the contact.
  const double landed = CarryToBowl(Obj("Fruit")) + 1;
  RunUntil(landed);
  // The layer appears when the fruit lands, so this stops the test if the carry missed the bowl.
  ASSERT_TRUE(Shown("Bowl/Contents/FruitLayer"));
  auto& beater = *Obj("Beater").GetComponent<engine::TweenAnimation>();
  engine::Object& whisk = Obj("Beater/Hub/Whisk");
  // The whisk carries two independent parts: this tween lowers the head, and the animator below
  // turns the whisk once the head is down.
  auto& head = *whisk.GetComponent<engine::TweenAnimation>();
  auto& spin = *whisk.GetComponent<engine::Animator>();
  auto& stir = *Obj("Bowl/Contents/Batter").GetComponent<engine::Animator>();
  auto& pool = *Obj("Bowl/Contents/Batter/Pool").GetComponent<engine::Image>();

  RunUntil(landed + 1 - kFrame);
  EXPECT_FALSE(beater.IsPlaying());
  RunUntil(landed + 1);
  EXPECT_TRUE(beater.IsPlaying());
  RunUntil(landed + 2 - kFrame);
  EXPECT_FALSE(head.IsPlaying());
  RunUntil(landed + 2);
  EXPECT_TRUE(head.IsPlaying());
  RunUntil(landed + 2.7 - kFrame);
  EXPECT_FALSE(spin.Enabled());
  EXPECT_EQ(pool.Alpha(), 0);
  RunUntil(landed + 2.7);
  EXPECT_TRUE(spin.Enabled());
  EXPECT_TRUE(stir.Enabled());
  ExpectTimes(TimesOf("sound", "Beater", landed), {landed + 2.7});
  RunUntil(landed + 5.7);
  EXPECT_FALSE(spin.Enabled());
  EXPECT_FALSE(stir.Enabled());
  EXPECT_EQ(pool.Alpha(), 1);
  ExpectTimes(TimesOf("sound_stop", "Beater", landed), {landed + 5.7});

  RunUntil(landed + 6.7);
  // The test does not fix which of the three cheers is heard, so it adds up the starts of all
  // three and expects exactly one, at the right time.
  int cheers = 0;
  for (const char* cheer : {"Cheer1", "Cheer2", "Cheer3"}) {
    for (double t : TimesOf("sound", cheer, landed)) {
      EXPECT_NEAR(t, landed + 6.7, kTime);
      ++cheers;
    }
  }
  EXPECT_EQ(cheers, 1);
  RunUntil(landed + 9.2 - kFrame);
  EXPECT_TRUE(Loads(scenes::kCakeBaking).empty());
  rt_.Frame();
  ExpectTimes(Loads(scenes::kCakeBaking), {landed + 9.2});
}

}  // namespace
}  // namespace game
