#include "game/decoration/decoration_hint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/decoration_stage.h"

namespace game {
namespace {

using testing::DecorationStageTest;
using testing::kCategoryCount;

class DecorationHintTest : public DecorationStageTest {
 protected:
  DecorationHint& Guide() { return rt_.Get<DecorationHint>("Guide"); }
  engine::Object& Hand() { return *Guide().hand; }
  engine::Object& CategoryTick(int category) {
    return *Guide().categoryButtons.at(category)->Child(0);
  }
  // The hands of the board that show now.
  int HandsShown() {
    int shown = 0;
    rt_.world().ForEachObject([&](engine::Object& object) {
      if (object.Name() == "Hand" && object.ActiveInHierarchy()) ++shown;
    });
    return shown;
  }
  // The category the shown hand stands beside.
  int PointedAt() {
    if (!Shown(Hand())) return -1;
    const engine::Vec3 at = Hand().transform().Position();
    for (int c = 0; c < kCategoryCount; ++c) {
      const engine::Vec3 button = Guide().categoryButtons.at(c)->transform().Position();
      if (std::abs(at.x - button.x - Guide().handOffset.x) < 1e-3f &&
          std::abs(at.y - button.y - Guide().handOffset.y) < 1e-3f) {
        return c;
      }
    }
    return -2;
  }
};

TEST_F(DecorationHintTest, AppearsAfterTheIdleTimeAtTheFirstCategoryAndATouchHidesIt) {
  Open();
  const double opened = rt_.Now();
  RunUntil(opened + DecorationHint::kIdleSeconds - 0.1);
  EXPECT_EQ(HandsShown(), 0);
  RunUntil(opened + DecorationHint::kIdleSeconds + 0.1);
  EXPECT_EQ(HandsShown(), 1);
  EXPECT_EQ(PointedAt(), 0);
  // A touch hides it, and the wait starts again from the touch.
  const double touched = rt_.Now();
  ShowGrid(3);
  EXPECT_EQ(HandsShown(), 0);
  RunUntil(touched + DecorationHint::kIdleSeconds - 0.2);
  EXPECT_EQ(HandsShown(), 0);
  RunUntil(touched + DecorationHint::kIdleSeconds + 0.1);
  EXPECT_EQ(PointedAt(), 0);
}

// The hand points at the first category in button order that has no item yet, whatever the
// order of play: with six of seven done, at the missing one; with all done, at none of them.
TEST_F(DecorationHintTest, PointsAtTheNextUnusedCategoryAndNeverShowsTwoHands) {
  Open();
  struct Case {
    int picked;
    int next;
  };
  for (const Case& c : {Case{0, 1}, {2, 1}, {1, 3}, {6, 3}, {3, 4}, {5, 4}, {4, -1}}) {
    Pick(c.picked, 0);
    EXPECT_EQ(HandsShown(), 0) << "a touch hides the hand";
    RunUntil(rt_.Now() + DecorationHint::kIdleSeconds + 0.1);
    EXPECT_EQ(Guide().NextCategory(), c.next) << "after category " << c.picked;
    if (c.next >= 0) {
      EXPECT_EQ(PointedAt(), c.next) << "after category " << c.picked;
    }
    EXPECT_LE(HandsShown(), 1);
  }
  EXPECT_TRUE(SubmitShown());
}

// With every category done, the way on is the judges' button: the hand waits as long and
// goes with a touch as before, and goes for good once the judging has begun.
TEST_F(DecorationHintTest, OnceAllAreDoneItPointsAtTheJudgesButtonUntilTheJudgingBegins) {
  Open();
  for (int c = 0; c < kCategoryCount; ++c) Pick(c, 0);
  ASSERT_TRUE(SubmitShown());
  const double done = rt_.Now();
  RunUntil(done + DecorationHint::kIdleSeconds - 0.1);
  EXPECT_EQ(HandsShown(), 0);
  RunUntil(done + DecorationHint::kIdleSeconds + 0.1);
  ASSERT_EQ(HandsShown(), 1);
  EXPECT_EQ(PointedAt(), -2) << "beside no category";
  const engine::Vec3 at = Hand().transform().Position();
  const engine::Vec3 submit = Board().submitButton->transform().Position();
  EXPECT_NEAR(at.x, submit.x + Guide().handOffset.x, 1e-3f);
  EXPECT_NEAR(at.y, submit.y + Guide().handOffset.y, 1e-3f);
  rt_.Tap("Submit");
  RunUntil(rt_.Now() + DecorationHint::kIdleSeconds + 1);
  EXPECT_EQ(HandsShown(), 0);
}

TEST_F(DecorationHintTest, AUsedCategoryTicksItsButton) {
  Open();
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_FALSE(Shown(CategoryTick(c))) << c;
  Pick(4, 2);
  rt_.Run(kFrame);
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_EQ(Shown(CategoryTick(c)), c == 4) << c;
  // Another item of the same category keeps the tick; the button's own press shows it still.
  Pick(4, 0);
  ShowGrid(4);
  EXPECT_TRUE(Shown(CategoryTick(4)));
}

TEST_F(DecorationHintTest, TheHandDrawsInFrontOfTheCategoryButtons) {
  Open();
  RunUntil(rt_.Now() + DecorationHint::kIdleSeconds + 0.1);
  ASSERT_EQ(PointedAt(), 0);
  // Roots draw in scene order: the hand comes after the buttons' row.
  EXPECT_GT(Hand().SiblingIndex(), Obj("Categories").SiblingIndex());
}

}  // namespace
}  // namespace game
