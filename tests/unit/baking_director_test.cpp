#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/effects/my_popup.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_effect.h"
#include "platform/ui/button.h"
#include "tests/unit/baking_stage.h"

namespace game {
namespace {

// Where the scene has the cream wait, off the widest screen, until the door opens.
constexpr float kCreamWaits = -15;

using testing::BakingStageTest;

class BakingDirectorTest : public BakingStageTest {
 protected:
  std::string SpriteName(const std::string& target) {
    const engine::Sprite* sprite = ImageOf(target).GetSprite();
    return sprite ? sprite->name : "(none)";
  }
  bool DoorButtonOn() { return Obj(kDoorClosed).GetComponent<engine::Button>()->Enabled(); }
  bool FramePulses() { return Obj(kBakeBar).GetComponent<My_Popup>()->Enabled(); }
  bool Smoking() { return Obj("Oven/Smoke").GetComponent<engine::ParticleEffect>()->IsPlaying(); }
  float Fill(const std::string& target) { return ImageOf(target).FillAmount(); }
  float NeedleAngle() { return Angle(Obj("Oven/Thermometer/Needle").transform().Rotation()); }

  // Runs to `t` and to one frame short of it, checking `check(false)` there and `check(true)`
  // at `t`.
  template <class Check>
  void Around(double t, Check check) {
    RunUntil(t - kFrame);
    {
      SCOPED_TRACE("one frame before " + std::to_string(t - start_) + " s into the stage");
      check(false);
    }
    RunUntil(t);
    SCOPED_TRACE("at " + std::to_string(t - start_) + " s into the stage");
    check(true);
  }
};

struct DressCase {
  std::optional<int> chosen;  // none: the stage opened directly, with nothing chosen
  const char* flavour;
};

TEST_F(BakingDirectorTest, EveryPictureOfTheCakeComesFromTheChosenCake) {
  ASSERT_EQ(GameManager::Instance().selectedCake, kDefaultCake) << "the game starts on cake 3";
  const DressCase cases[] = {
      {std::nullopt, "lemon"}, {0, "strawberry"}, {1, "banana"}, {2, "blueberry"}, {3, "lemon"},
      {4, "cherry"},           {5, "orange"}};
  for (const DressCase& c : cases) {
    SCOPED_TRACE(c.chosen ? "cake " + std::to_string(*c.chosen) : std::string("no choice"));
    if (c.chosen) {
      Open(*c.chosen);
    } else {
      rt_.Load(scenes::kCakeBaking);
    }
    const std::string flavour = c.flavour;
    EXPECT_EQ(SpriteName("Badge/Fruit"), "fruit_" + flavour);
    EXPECT_EQ(SpriteName(kCooked), "cake_baked_" + flavour);
    EXPECT_EQ(SpriteName("CreamHolder/Cream"), "cream_tub_" + flavour);
    EXPECT_EQ(SpriteName("Knife/Loaded/Cream"), "cream_blade_" + flavour);
    EXPECT_EQ(SpriteName(kCreamLayer), "cream_cake_" + flavour);
    EXPECT_EQ(SpriteName("CakeBowl/Cake/Batter"), "batter_" + flavour + "_pool");
  }
}

// The kitchen music at once; the oven pops at 0.5 s (1.2 at 0.75 s, 1 at 1 s), the bowl and
// its hints at 1 s (1.2 at 1.25 s, 1 at 1.5 s).
TEST_F(BakingDirectorTest, OvenThenBowlPopInAndTheBowlHintsShow) {
  Open();
  ExpectTimes(TimesOf("sound", "KitchenMusic", start_), {start_});
  struct Pop {
    const char* target;
    double begins;
  };
  for (const Pop& pop : {Pop{"Oven", 0.5}, Pop{kBowl, 1.0}}) {
    SCOPED_TRACE(pop.target);
    RunUntil(start_ + pop.begins);
    EXPECT_NEAR(ScaleOf(pop.target), 0.01f, 1e-4f) << "not grown yet";
    rt_.Frame();
    EXPECT_GT(ScaleOf(pop.target), 0.02f) << "growing from " << pop.begins << " s";
    RunUntil(start_ + pop.begins + 0.25);
    EXPECT_NEAR(ScaleOf(pop.target), 1.2f, kPlace);
    RunUntil(start_ + pop.begins + 0.5);
    EXPECT_NEAR(ScaleOf(pop.target), 1, kPlace);
  }
  Open();
  Around(start_ + 1, [&](bool shown) {
    EXPECT_EQ(Shown("BowlHint"), shown);
    EXPECT_EQ(Shown("OvenRing"), shown);
  });
}

// From the moment the bowl lands inside: six seconds of heat with the smoke from the third,
// then the bar throbs, the door becomes a button, a ding, and the hints point at the door.
TEST_F(BakingDirectorTest, BakeRunsSixSecondsThenOffersTheDoor) {
  Open();
  const double bake = BakeStart();
  ASSERT_GT(bake, 0);
  EXPECT_FALSE(Shown("OvenRing"));
  EXPECT_TRUE(Shown(kDoorClosed));
  EXPECT_FALSE(Shown(kDoorOpen));
  EXPECT_FALSE(DoorButtonOn());

  Around(bake + 3, [&](bool smoking) { EXPECT_EQ(Smoking(), smoking); });
  // Halfway through the bake, all three are on their way.
  for (float part : {Alpha(kCooked), Fill("Oven/BakeBar/Fill"), (75 - NeedleAngle()) / 150}) {
    EXPECT_GT(part, 0.3f);
    EXPECT_LT(part, 0.9f);
  }
  ExpectTimes(TimesOf("particles", "Smoke", start_), {bake + 3});

  Around(bake + 6, [&](bool done) {
    EXPECT_EQ(Arrived(Alpha(kCooked), 1), done);
    EXPECT_EQ(Arrived(Fill("Oven/BakeBar/Fill"), 1), done);
    EXPECT_EQ(Arrived(NeedleAngle(), -75), done);
    EXPECT_EQ(FramePulses(), done);
    EXPECT_EQ(Shown("DoorHint"), done);
    EXPECT_EQ(DoorButtonOn(), done);
    EXPECT_EQ(Shown("DoorRing"), done);
  });
  ExpectTimes(TimesOf("sound", "OvenDing", start_), {bake + 6});
  EXPECT_TRUE(TimesOf("sound_stop", "OvenHum", start_).empty());
}

TEST_F(BakingDirectorTest, DoneCakeWaitsInTheOvenForAsLongAsThePlayerLikes) {
  Open();
  const double bake = BakeStart();
  RunUntil(bake + 6);
  const engine::Vec3 inside = Place("Anchors/BowlInOven");
  rt_.Run(60);
  EXPECT_TRUE(Obj("SoundManager/OvenHum").GetComponent<engine::AudioSource>()->IsPlaying());
  EXPECT_TRUE(TimesOf("sound_stop", "OvenHum", start_).empty());
  EXPECT_TRUE(TimesOf("sound", "Burning", start_).empty()) << "no burnt cake";
  EXPECT_TRUE(TimesOf("load", scenes::kCakeDecoration, start_).empty());
  EXPECT_EQ(Alpha(kCooked), 1);
  EXPECT_TRUE(At(kBowl, inside));
  EXPECT_TRUE(Shown(kDoorClosed));
  EXPECT_TRUE(DoorButtonOn());
  EXPECT_TRUE(Shown("DoorRing"));
  EXPECT_TRUE(Smoking());
  EXPECT_FALSE(ColliderOn("CakeBowl/Cake"));
  EXPECT_EQ(Place("CreamHolder").x, kCreamWaits) << "the cream waits for the door";
}

TEST_F(BakingDirectorTest, TapsOnTheDoorDuringTheBakeDoNothing) {
  Open();
  const double bake = BakeStart();
  const engine::Vec3 inside = Place("Anchors/BowlInOven");
  for (double into : {0.5, 3.0, 6 - 3 * kFrame}) {
    SCOPED_TRACE(into);
    RunUntil(bake + into);
    rt_.Tap(kDoorClosed);
    EXPECT_TRUE(Shown(kDoorClosed));
    EXPECT_FALSE(Shown(kDoorOpen));
  }
  EXPECT_TRUE(TimesOfAny("sound", {"Click1", "Click2"}, start_).empty());
  RunUntil(bake + 9);
  EXPECT_TRUE(TimesOf("sound_stop", "OvenHum", start_).empty());
  ExpectTimes(TimesOf("sound", "OvenDing", start_), {bake + 6});
  EXPECT_TRUE(At(kBowl, inside)) << "the cake stays in until a tap after the bake";
  EXPECT_EQ(Place("CreamHolder").x, kCreamWaits);
}

// From the tap: the door opens with a click and confetti and the bar grows (0.5 s); the bowl
// comes out (1 s); the door shuts, the oven leaves and the cream holder hops in (1 s); then the
// knife and the cake can be used, the smoke stops and the cream bar pops in.
TEST_F(BakingDirectorTest, DoorTapBringsTheCakeOutAndCallsTheCream) {
  Open();
  const double tap = TapTheDoor();
  const engine::Vec3 inside = Place("Anchors/BowlInOven");
  const engine::Vec3 out = Place("Anchors/BowlOut");
  const engine::Vec3 spot = Place("Anchors/CreamSpot");
  const float oven_x = Place("Oven").x;

  EXPECT_FALSE(Shown("DoorRing"));
  EXPECT_FALSE(Shown(kDoorClosed));
  EXPECT_TRUE(Shown(kDoorOpen));
  EXPECT_FALSE(FramePulses());
  ExpectTimes(TimesOfAny("sound", {"Click1", "Click2"}, start_), {tap});
  ExpectTimes(TimesOf("sound_stop", "OvenHum", start_), {tap});
  ExpectTimes(TimesOfAny("particles", {"ConfettiLeft", "ConfettiTop", "ConfettiRight"}, start_),
              {tap});
  ExpectTimes(TimesOfAny("sound", {"Sparkle", "Pop", "ConfettiBurst"}, start_), {tap});
  EXPECT_NEAR(ScaleOf(kBakeBar), 1, 0.01f) << "grows from its own size, not the pulse's";

  Around(tap + 0.5, [&](bool grown) {
    EXPECT_EQ(Arrived(ScaleOf(kBakeBar), 1.2f), grown);
    EXPECT_TRUE(At(kBowl, inside)) << "the bowl waits for the bar";
    EXPECT_NEAR(ScaleOf(kBowl), 0.55f, kPlace);
  });
  rt_.Frame();
  EXPECT_FALSE(At(kBowl, inside));
  Around(tap + 1.5, [&](bool out_now) {
    EXPECT_EQ(At(kBowl, out), out_now);
    EXPECT_EQ(Arrived(ScaleOf(kBowl), 1), out_now);
    EXPECT_EQ(Shown(kDoorClosed), out_now);
    EXPECT_EQ(Shown(kDoorOpen), !out_now);
    EXPECT_NEAR(Place("Oven").x, oven_x, kPlace);
    EXPECT_NEAR(Place("CreamHolder").x, kCreamWaits, kPlace);
  });
  rt_.Frame();
  EXPECT_GT(Place("Oven").x, oven_x);
  EXPECT_GT(Place("CreamHolder").x, kCreamWaits);
  Around(tap + 2.5, [&](bool ready) {
    EXPECT_EQ(Arrived(Place("Oven").x, 18), ready);
    EXPECT_EQ(At("CreamHolder", spot), ready);
    EXPECT_EQ(ColliderOn("CakeBowl/Cake"), ready);
    EXPECT_EQ(ColliderOn(kKnife), ready);
    EXPECT_EQ(Smoking(), !ready);
    EXPECT_EQ(Shown("CreamHint"), ready);
    EXPECT_EQ(Shown("CreamBar"), ready);
  });
  RunUntil(tap + 2.75);
  EXPECT_NEAR(ScaleOf("CreamBar"), 1.2f, kPlace);
  RunUntil(tap + 3);
  EXPECT_NEAR(ScaleOf("CreamBar"), 1, kPlace);
  EXPECT_TRUE(At(kBowl, out));
}

TEST_F(BakingDirectorTest, SecondTapWhileTheOvenLeavesDoesNothing) {
  Open();
  const double tap = TapTheDoor();
  const engine::Vec3 spot = Place("Anchors/CreamSpot");
  const engine::Vec3 out = Place("Anchors/BowlOut");
  EXPECT_FALSE(DoorButtonOn()) << "the first tap switches the door off";
  for (double again : {1.6, 2.0, 2.4}) {
    SCOPED_TRACE(again);
    RunUntil(tap + again);
    ASSERT_TRUE(Shown(kDoorClosed)) << "the door shows again as the oven leaves";
    rt_.Tap(kDoorClosed);
  }
  RunUntil(tap + 2.5);
  // A second unloading would hop the holder again from 1.5 s after the tap that started it.
  while (rt_.Now() < tap + 5) {
    rt_.Frame();
    ASSERT_TRUE(At("CreamHolder", spot)) << rt_.Now() - tap;
    ASSERT_TRUE(At(kBowl, out)) << rt_.Now() - tap;
  }
  EXPECT_NEAR(ScaleOf(kBakeBar), 1.2f, kPlace);
  EXPECT_NEAR(Place("Oven").x, 18, kPlace);
  ExpectTimes(TimesOfAny("sound", {"Click1", "Click2"}, start_), {tap});
  ExpectTimes(TimesOf("sound_stop", "OvenHum", start_), {tap});
  ExpectTimes(TimesOfAny("particles", {"ConfettiLeft", "ConfettiTop", "ConfettiRight"}, start_),
              {tap});
  ExpectTimes(TimesOfAny("sound", {"Sparkle", "Pop", "ConfettiBurst"}, start_), {tap});
}

// From the cream's completion: the bar pops and shrinks away (0.5 s); the holder tilts back
// from 1 s to 1.5 s and turns to fly off; the cover fades in from 1.5 s; the decoration is asked
// for at 2 s, while the holder is still in flight.
TEST_F(BakingDirectorTest, SpreadCreamLeavesForTheDecorationAfterTwoSeconds) {
  Open();
  KnifeReady();
  const engine::Vec3 spot = Place("Anchors/CreamSpot");
  const double done = SpreadTheCream();
  ASSERT_GT(done, 0);

  RunUntil(done + 0.25);
  EXPECT_NEAR(ScaleOf("CreamBar"), 1.2f, kPlace);
  Around(done + 0.5, [&](bool gone) {
    EXPECT_EQ(Shown("CreamBar"), !gone);
    if (!gone) {
      EXPECT_LT(ScaleOf("CreamBar"), 0.4f);
    }
  });
  EXPECT_NEAR(ScaleOf("CreamBar"), 0.3f, kPlace);

  Around(done + 1, [&](bool) {
    EXPECT_TRUE(At("CreamHolder", spot)) << "still until 1 s";
    EXPECT_NEAR(Angle(Obj("CreamHolder").transform().Rotation()), 0, 1e-3);
  });
  RunUntil(done + 1.5);
  EXPECT_NEAR(Place("CreamHolder").x, spot.x - 2, kPlace);
  EXPECT_NEAR(Angle(Obj("CreamHolder").transform().Rotation()), 30, 1e-2);
  EXPECT_EQ(Alpha("FadingLayer"), 0);
  RunUntil(done + 1.7);
  EXPECT_NEAR(Angle(Obj("CreamHolder").transform().Rotation()), -30, 1e-2);
  EXPECT_GT(Alpha("FadingLayer"), 0);
  EXPECT_LT(Alpha("FadingLayer"), 1);

  Around(done + 2, [&](bool asked) {
    EXPECT_EQ(Arrived(Alpha("FadingLayer"), 1), asked);
    EXPECT_LT(Place("CreamHolder").x, 17) << "still flying off";
  });
  ExpectTimes(TimesOf("load", scenes::kCakeDecoration, start_), {done + 2});
  rt_.Run(2);
  EXPECT_EQ(TimesOf("load", scenes::kCakeDecoration, start_).size(), 1u);
}

}  // namespace
}  // namespace game
