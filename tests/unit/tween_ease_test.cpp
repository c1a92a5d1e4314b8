/*
 * Tests the easing curves that turn a tween's progress into the share of its change, and the
 * lookup of a curve by name. The ends of the curves are compared exactly, points in between within
 * a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/ease.h"
#include "platform/tween/tween_ref.h"

namespace engine {
namespace {

TEST(TweenEaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum's own name table, so an ease added there is covered without a change here.
  for (const auto& [name, ease] : EnumNames<Ease>::values) {
    SCOPED_TRACE(name);
    // No tolerance at the ends: a curve that stopped just short of 1 would leave a value slightly
    // off its goal.
    EXPECT_EQ(EaseCurve(ease)(0.0f), 0.0f);
    EXPECT_EQ(EaseCurve(ease)(1.0f), 1.0f);
    // Progress past either end is held there.
    EXPECT_EQ(EaseValue(ease, -0.25f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.25f), 1.0f);
  }
}

struct MidValue {
  Ease ease;
  float t;
  float expected;
};

// Some values by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce first touches 1 at
// t = 1 / 2.75, because its factor 7.5625 is 2.75 squared.
TEST(TweenEaseTest, CurvesFollowTheirStandardShapes) {
  const MidValue cases[] = {
      {Ease::kLinear, 0.3f, 0.3f},
      {Ease::kInQuad, 0.5f, 0.25f},
      {Ease::kOutQuad, 0.5f, 0.75f},
      {Ease::kInOutQuad, 0.25f, 0.125f},
      {Ease::kInOutQuad, 0.75f, 0.875f},
      {Ease::kInCubic, 0.5f, 0.125f},
      {Ease::kOutCubic, 0.5f, 0.875f},
      {Ease::kInOutCubic, 0.25f, 0.0625f},
      {Ease::kInSine, 0.5f, 0.29289322f},
      {Ease::kOutSine, 0.5f, 0.70710678f},
      {Ease::kInOutSine, 0.25f, 0.14644661f},
      // 1.70158 overshoot: the back curves dip below 0 or rise above 1 by about a tenth.
      {Ease::kInBack, 0.5f, -0.0876975f},
      {Ease::kOutBack, 0.5f, 1.0876975f},
      {Ease::kInOutBack, 0.25f, -0.0996818f},
      {Ease::kInOutBack, 0.75f, 1.0996818f},
      {Ease::kOutBounce, 0.5f, 0.765625f},
      {Ease::kOutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::kOutElastic, 0.1f, 1.25f},
  };
  for (const MidValue& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << "t = " << c.t;
  }
}

TEST(TweenEaseTest, BackCurvesOvershootByTheirConstant) {
  // 1.70158 is the constant that makes the overshoot a tenth of the change.
  float peak = 0;
  // A thousand steps are enough, because the curve is flat around its top and the nearest sample
  // misses it by far less than the tolerance.
  for (int i = 0; i <= 1000; ++i) peak = std::max(peak, EaseValue(Ease::kOutBack, i / 1000.0f));
  EXPECT_NEAR(peak, 1.1f, 1e-4f);
}

// One curve answers to several spellings: snake case, capitalized words, and those words after
// "ease". An unknown name gives an empty optional, not a default curve.
TEST(TweenEaseTest, NamesFromScenesAndSettingsTablesResolve) {
  EXPECT_EQ(FindEase("out_back"), Ease::kOutBack);
  EXPECT_EQ(FindEase("OutBack"), Ease::kOutBack);
  EXPECT_EQ(FindEase("easeInOutSine"), Ease::kInOutSine);
  EXPECT_EQ(FindEase("linear"), Ease::kLinear);
  EXPECT_EQ(FindEase("easeOutBounce"), Ease::kOutBounce);
  EXPECT_FALSE(FindEase("wobbly").has_value());
  EXPECT_FALSE(FindEase("").has_value());
}

}  // namespace
}  // namespace engine
