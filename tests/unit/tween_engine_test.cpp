/*
 * Tests the tween engine, which changes values of a transform or an image over time. Starting a
 * tween returns a TweenRef whose chained setters add ease, delay, loops, speed and a completion
 * step. The tests start tweens, run the runtime's frames at 60 a second, and compare the target's
 * value or count the frames. They also check how a tween ends: completing runs its step once,
 * while Kill, Clear or destroying the target ends it without running the step.
 */
#include "platform/tween/tween_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

class TweenTest : public ::testing::Test {
 protected:
  World& world() { return rt_.world(); }
  TweenEngine& tweens() { return world().tweens(); }
  // Each call makes a new object, even under a repeated name, so loops over cases start from an
  // untouched transform.
  Transform& NewTransform(const std::string& name = "T") {
    return world().CreateObject(name).transform();
  }
  // Frames until `done` holds, at most `limit`; the count.
  int FramesUntil(const std::function<bool()>& done, int limit = 1000) {
    int frames = 0;
    // The condition is tested before each frame, so the count is 0 if it already holds. The limit
    // makes a tween that never completes fail the comparison instead of hanging the test.
    while (!done() && frames < limit) {
      rt_.Frame();
      ++frames;
    }
    return frames;
  }

  TestRuntime rt_;
  // A member, so that the step in ManyTweensStartedInsideTheWalkDoNotDisturbIt captures just
  // `this` and one pointer and stays small.
  int completions_ = 0;
};

using StartTween = TweenRef (*)(TweenEngine&, Transform&, Image&);
using ReadValue = Vec3 (*)(Transform&, Image&);

// The readers share one signature so that a table row can pair a way to start a tween with a way
// to read its result. An angle goes in z and a single number in x, with the rest zero.
Vec3 PositionOf(Transform& t, Image&) { return t.Position(); }
Vec3 RotationOf(Transform& t, Image&) { return {0, 0, t.Rotation()}; }
Vec3 LocalRotationOf(Transform& t, Image&) { return {0, 0, t.LocalRotation()}; }
Vec3 ScaleOf(Transform& t, Image&) { return t.LocalScale(); }
Vec3 AlphaOf(Transform&, Image& i) { return {i.Alpha(), 0, 0}; }
Vec3 FillOf(Transform&, Image& i) { return {i.FillAmount(), 0, 0}; }

// The starts are plain function pointers, so the lambdas in the tables must not capture anything.
struct KindCase {
  const char* name;
  StartTween start;
  ReadValue read;
  Vec3 expected;
};

// Compared without tolerance. Values like 0.1 and 0.7 have no exact float, so start + (end -
// start) can miss the end by a last bit; the end value itself has to be written. A shake has no
// end value and must return to the scale it began with.
TEST_F(TweenTest, EveryKindEndsExactlyOnItsEndValue) {
  // Each starts at position (0.1, 0.7), rotation 11.1, scale 1, alpha 1, fill 0.1.
  // clang-format off
  const KindCase cases[] = {
      {"move", [](auto& e, auto& t, auto&) { return e.Move(t, {0.3f, -0.7f, 0.1f}, 0.5); },
       PositionOf, {0.3f, -0.7f, 0.1f}},
      {"move_x", [](auto& e, auto& t, auto&) { return e.MoveX(t, 3.3f, 0.5); },
       PositionOf, {3.3f, 0.7f, 0}},
      {"move_y", [](auto& e, auto& t, auto&) { return e.MoveY(t, -2.1f, 0.5); },
       PositionOf, {0.1f, -2.1f, 0}},
      {"rotate", [](auto& e, auto& t, auto&) { return e.Rotate(t, {0, 0, 77.7f}, 0.5); },
       RotationOf, {0, 0, 77.7f}},
      {"rotate_local", [](auto& e, auto& t, auto&) { return e.RotateLocal(t, {0, 0, -33.f}, 0.5); },
       LocalRotationOf, {0, 0, -33.0f}},
      {"scale", [](auto& e, auto& t, auto&) { return e.Scale(t, {1.2f, 0.3f, 1}, 0.5); },
       ScaleOf, {1.2f, 0.3f, 1}},
      {"scale_uniform", [](auto& e, auto& t, auto&) { return e.Scale(t, 0.7f, 0.5); },
       ScaleOf, {0.7f, 0.7f, 0.7f}},
      {"jump", [](auto& e, auto& t, auto&) { return e.Jump(t, {4.1f, 0.3f, 0}, 2, 3, 0.5); },
       PositionOf, {4.1f, 0.3f, 0}},
      {"shake_scale", [](auto& e, auto& t, auto&) { return e.ShakeScale(t, 0.5, 0.2f); },
       ScaleOf, {1, 1, 1}},
      {"fade", [](auto& e, auto&, auto& i) { return e.Fade(i, 0.3f, 0.5); },
       AlphaOf, {0.3f, 0, 0}},
      {"fill", [](auto& e, auto&, auto& i) { return e.Fill(i, 0.7f, 0.5); },
       FillOf, {0.7f, 0, 0}},
  };
  // clang-format on
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = world().CreateObject(c.name);
    o.transform().SetPosition({0.1f, 0.7f, 0});
    o.transform().SetRotation(11.1f);
    Image& image = o.AddComponent<Image>();
    image.SetFillAmount(0.1f);
    int completions = 0;
    TweenRef ref = c.start(tweens(), o.transform(), image).OnComplete([&] { ++completions; });
    EXPECT_TRUE(ref.IsActive());
    rt_.Run(0.5);
    // The handle is already inactive after the frame that reaches the end, with no extra frame
    // needed.
    EXPECT_FALSE(ref.IsActive());
    const Vec3 v = c.read(o.transform(), image);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.z, c.expected.z);
    // A few frames more, to catch a completion step that runs again.
    rt_.Frames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tweens().IsTweening(o.transform()));
    EXPECT_FALSE(tweens().IsTweening(image));
  }
}

TEST_F(TweenTest, LinearMoveIsHalfwayAtHalfItsTime) {
  Transform& t = NewTransform();
  tweens().Move(t, {4, -2, 0}, 1.0).SetEase(Ease::kLinear);
  rt_.Run(0.5);
  EXPECT_NEAR(t.Position().x, 2.0f, 1e-5f);
  EXPECT_NEAR(t.Position().y, -1.0f, 1e-5f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Transform& t = NewTransform();
  tweens().MoveX(t, 4, 1.0);
  rt_.Run(0.5);
  EXPECT_NEAR(t.Position().x, 3.0f, 1e-5f);  // OutQuad(0.5) = 0.75
}

// The parent is both moved and turned, so writing the target as a local position would land
// somewhere else. The conversion between the two spaces rounds, hence the tolerance.
TEST_F(TweenTest, MoveOfAChildReachesItsWorldTarget) {
  Object& parent = world().CreateObject("Parent");
  parent.transform().SetPosition({1, 1, 0});
  parent.transform().SetRotation(90);
  Object& child = world().CreateObject("Child", &parent);
  tweens().Move(child.transform(), {3, -1, 0}, 0.25);
  rt_.Run(0.25);
  EXPECT_NEAR(child.transform().Position().x, 3.0f, 1e-5f);
  EXPECT_NEAR(child.transform().Position().y, -1.0f, 1e-5f);
}

struct TurnCase {
  float start;
  float end;
  float halfway;  // linear, at half the time
  float last;     // the angle it ends on
};

// The angle travels by the short difference and the end is then written in its own form. From 0 to
// 350 it goes down through -5 and finishes as 350; from 350 to 10 it climbs through 360 and
// finishes as 10.
TEST_F(TweenTest, RotateTakesTheShortestWay) {
  const TurnCase cases[] = {
      {0, 350, -5, 350},     // 10 degrees back, not 350 forward
      {200, 350, 275, 350},  // 150 forward
      {350, 10, 360, 10},    // 20 forward across the full turn
      {0, 450, 45, 90},      // an end above 360 counts modulo 360
      {90, -90, 0, -90},     // half a turn exactly: as given
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.end));
    Transform& t = NewTransform();
    t.SetRotation(c.start);
    tweens().Rotate(t, {0, 0, c.end}, 1.0).SetEase(Ease::kLinear);
    float low = c.start, high = c.start;
    // Samples the first half only. The last frame may step by a full turn to an equal angle, such
    // as from near -10 to 350, which would spoil the range.
    for (int i = 0; i < 30; ++i) {
      rt_.Frame();
      low = std::min(low, t.Rotation());
      high = std::max(high, t.Rotation());
    }
    EXPECT_NEAR(t.Rotation(), c.halfway, 1e-3f);
    rt_.Run(0.5);
    EXPECT_EQ(t.Rotation(), c.last);
    // Never outside the short arc on the way.
    EXPECT_LE(high - low, 180.0f);
  }
}

// The world angle is the parent's 100 plus the local 350 and is not wrapped to a single turn.
TEST_F(TweenTest, RotateLocalTurnsTheLocalAngleUnderARotatedParent) {
  Object& parent = world().CreateObject("Parent");
  parent.transform().SetRotation(100);
  Object& child = world().CreateObject("Child", &parent);
  tweens().RotateLocal(child.transform(), {0, 0, 350}, 0.5);
  rt_.Run(0.5);
  EXPECT_EQ(child.transform().LocalRotation(), 350.0f);
  EXPECT_FLOAT_EQ(child.transform().Rotation(), 450.0f);
}

struct SpeedCase {
  const char* name;
  StartTween start;  // with a speed for its duration
  int frames;        // at 60 a second
};

// The last number given to each start is a speed here. MoveX covers 6 units at 4 a second, 1.5 s
// or 90 frames; the turn is 10 degrees at 20 a second, 30 frames; the fade is 1 at 4 a second, 15
// frames. The size of the change counts, not its sign.
TEST_F(TweenTest, SpeedBasedDurationIsTheChangeOverTheSpeed) {
  // clang-format off
  const SpeedCase cases[] = {
      // (0, 0) to (3, 4) is 5 units: at 5 a second, a second.
      {"move", [](auto& e, auto& t, auto&) { return e.Move(t, {3, 4, 0}, 5.0); }, 60},
      {"move_x", [](auto& e, auto& t, auto&) { return e.MoveX(t, -6, 4.0); }, 90},
      // 0 to 350 is a 10 degree turn.
      {"rotate", [](auto& e, auto& t, auto&) { return e.Rotate(t, {0, 0, 350}, 20.0); }, 30},
      {"fade", [](auto& e, auto&, auto& i) { return e.Fade(i, 0.0f, 4.0); }, 15},
  };
  // clang-format on
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Object& o = world().CreateObject(c.name);
    Image& image = o.AddComponent<Image>();
    bool done = false;
    c.start(tweens(), o.transform(), image).SetSpeedBased().OnComplete([&] { done = true; });
    EXPECT_EQ(FramesUntil([&] { return done; }), c.frames);
  }
}

// The way is measured when the delay ends. From x = 8 it is 2 units, 60 frames at 2 a second;
// measured from 6 it would take 120, and from 0 it would take 300.
TEST_F(TweenTest, SpeedBasedDurationIsFixedWhenTheTweenStarts) {
  Transform& t = NewTransform();
  bool done = false;
  // The delay lets the object be moved before the tween measures its way.
  tweens().MoveX(t, 10, 2.0).SetSpeedBased().SetDelay(0.5).OnComplete([&] { done = true; });
  t.SetPosition({6, 0, 0});
  rt_.Run(0.25);
  t.SetPosition({8, 0, 0});
  EXPECT_EQ(FramesUntil([&] { return done; }), 15 + 60);  // rest of the delay, then 2 units at 2/s
  EXPECT_EQ(t.Position().x, 10.0f);
}

// `loops` of -1 repeats without end, and `at` is the time in seconds at which x is read.
struct LoopCase {
  LoopType type;
  int loops;
  double at;
  float expected;
};

// At 1.25 s the second loop is a quarter done: restart gives 0.5, yoyo 2 - 0.5 = 1.5, incremental
// 2 + 0.5 = 2.5. At 3.5 s three loops are over and x stays put: 2 for restart, 6 for incremental,
// and for yoyo 2 after an odd count or 0 after an even one. Endless incremental at 4.5 s is four
// loops of 2 plus half of one, 9.
TEST_F(TweenTest, LoopsRestartRunBackwardsOrAddUp) {
  // A linear move of x from 0 to 2 in 1 s.
  const LoopCase cases[] = {
      {LoopType::kRestart, 3, 1.25, 0.5f},     {LoopType::kYoyo, 3, 1.25, 1.5f},
      {LoopType::kIncremental, 3, 1.25, 2.5f}, {LoopType::kRestart, 3, 3.5, 2.0f},
      {LoopType::kYoyo, 3, 3.5, 2.0f},         {LoopType::kYoyo, 2, 3.5, 0.0f},
      {LoopType::kIncremental, 3, 3.5, 6.0f},  {LoopType::kYoyo, -1, 4.25, 0.5f},
      {LoopType::kIncremental, -1, 4.5, 9.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " x" + std::to_string(c.loops) +
                 " at " + std::to_string(c.at));
    Transform& t = NewTransform();
    tweens().MoveX(t, 2, 1.0).SetEase(Ease::kLinear).SetLoops(c.loops, c.type);
    rt_.Run(c.at);
    EXPECT_NEAR(t.Position().x, c.expected, 1e-4f);
    // Without this the endless cases would keep running through the later ones.
    tweens().Kill(t);
  }
}

TEST_F(TweenTest, LoopingTweenCompletesOnceAfterItsLastLoop) {
  Transform& t = NewTransform();
  int completions = 0;
  tweens().Scale(t, {2, 2, 1}, 0.5).SetLoops(4, LoopType::kYoyo).OnComplete([&] { ++completions; });
  // Four loops of 0.5 s make 120 frames. A step that ran after each loop would stop the count at
  // 30.
  EXPECT_EQ(FramesUntil([&] { return completions > 0; }), 120);
  EXPECT_EQ(t.LocalScale(), (Vec3{1, 1, 1}));  // an even count of yoyo loops ends at the start
  rt_.Frames(60);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextLoop) {
  Transform& t = NewTransform();
  bool done = false;
  // 0.04 s loops at 60 frames a second: 2.4 frames each, 12 frames for all five.
  tweens().MoveX(t, 1, 0.04).SetEase(Ease::kLinear).SetLoops(5).OnComplete([&] { done = true; });
  rt_.Frames(3);  // 0.05 s: 0.01 s into the second loop
  EXPECT_NEAR(t.Position().x, 0.25f, 1e-4f);
  // 3 + 9 makes the 12 frames. If the time left over at the end of a loop were dropped, each loop
  // would take 3 whole frames, 15 in all.
  EXPECT_EQ(FramesUntil([&] { return done; }), 9);
}

TEST_F(TweenTest, DelayHoldsTheTweenAndItStartsFromTheValueThen) {
  Transform& t = NewTransform();
  tweens().MoveX(t, 4, 1.0).SetEase(Ease::kLinear).SetDelay(0.5);
  rt_.Run(0.25);
  EXPECT_EQ(t.Position().x, 0.0f);
  t.SetPosition({2, 0, 0});  // moved by something else while the tween waits
  rt_.Run(0.25);
  EXPECT_EQ(t.Position().x, 2.0f);
  // Halfway from 2 to 4 is 3. A start value taken when the tween was created would give 2 here.
  rt_.Run(0.5);
  EXPECT_NEAR(t.Position().x, 3.0f, 1e-4f);
  rt_.Run(0.5);
  EXPECT_EQ(t.Position().x, 4.0f);
}

// A target is one component, not its object: killing the transform ends its move and scale, and
// Kill returns 2, but the fade of the image on the same object goes on until it is killed itself.
TEST_F(TweenTest, KillEndsEveryTweenOfItsTargetWithoutCompleting) {
  Transform& t = NewTransform("A");
  Transform& other = NewTransform("B");
  Image& image = t.object().AddComponent<Image>();
  int completions = 0;
  tweens().MoveX(t, 4, 1.0).OnComplete([&] { ++completions; });
  tweens().Scale(t, 2.0f, 1.0).OnComplete([&] { ++completions; });
  tweens().Fade(image, 0.0f, 1.0).OnComplete([&] { ++completions; });
  tweens().MoveX(other, 4, 1.0).OnComplete([&] { ++completions; });
  rt_.Run(0.5);
  const Vec3 position = t.Position();
  EXPECT_EQ(tweens().Kill(t), 2);
  EXPECT_EQ(tweens().Kill(t), 0);
  EXPECT_FALSE(tweens().IsTweening(t));
  EXPECT_TRUE(tweens().IsTweening(image));
  EXPECT_EQ(tweens().Kill(image), 1);
  rt_.Run(1.0);
  EXPECT_EQ(t.Position(), position);
  EXPECT_EQ(other.Position().x, 4.0f);
  EXPECT_EQ(completions, 1);  // only the other object's
}

// Tweens a and c reach their ends in the same frame. The step of a runs first, as it was started
// first, so killing c there must still keep c's step from running.
TEST_F(TweenTest, KillsInsideACompletionStepAreSafe) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  Transform& c = NewTransform("C");
  std::vector<std::string> completed;
  // Held in a variable before the step is attached, because the step captures the handle by
  // reference.
  TweenRef first = tweens().MoveX(a, 1, 0.25);
  first.OnComplete([&] {
    completed.push_back("a");
    EXPECT_EQ(tweens().Kill(a), 0);  // itself: already complete
    EXPECT_FALSE(first.Kill());
    EXPECT_EQ(tweens().Kill(b), 1);  // still running
    EXPECT_EQ(tweens().Kill(c), 1);  // completes in this same frame, later in the walk
  });
  tweens().MoveX(b, 1, 1.0).OnComplete([&] { completed.push_back("b"); });
  tweens().MoveX(c, 1, 0.25).OnComplete([&] { completed.push_back("c"); });
  rt_.Run(0.25);
  const float b_x = b.Position().x;
  rt_.Run(1.0);
  EXPECT_EQ(completed, std::vector<std::string>{"a"});
  EXPECT_EQ(b.Position().x, b_x);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenStartedInACompletionStepRunsFromTheNextFrame) {
  Transform& t = NewTransform();
  std::vector<double> completed_at;
  float x_after_chain_frame = -1;
  tweens().MoveX(t, 1, 0.25).OnComplete([&] {
    completed_at.push_back(rt_.Now());
    tweens().MoveX(t, 2, 0.25).OnComplete([&] { completed_at.push_back(rt_.Now()); });
  });
  rt_.Frames(15);
  x_after_chain_frame = t.Position().x;
  rt_.Run(0.5);
  ASSERT_EQ(completed_at.size(), 2u);
  EXPECT_NEAR(completed_at[0], 0.25, 1e-9);
  // Had the second tween been advanced in the frame that started it, it would complete one frame
  // earlier than 0.5 s.
  EXPECT_NEAR(completed_at[1], 0.5, 1e-9);
  EXPECT_EQ(x_after_chain_frame, 1.0f);  // the second tween had no time in that frame
}

TEST_F(TweenTest, ManyTweensStartedInsideTheWalkDoNotDisturbIt) {
  std::vector<Transform*> targets;
  for (int i = 0; i < 8; ++i) targets.push_back(&NewTransform("T" + std::to_string(i)));
  // Each completion adds a hundred tweens, so the store grows several times during the walk;
  // the step itself is small enough to live inside its std::function, in that store.
  for (Transform* t : targets) {
    tweens().MoveX(*t, 1, 0.1).OnComplete([this, t] {
      ++completions_;
      for (int j = 0; j < 100; ++j) tweens().Scale(*t, 2.0f, 0.1);
    });
  }
  rt_.Run(0.1);
  EXPECT_EQ(completions_, 8);
  // Eight steps of a hundred tweens each, with the eight finished moves no longer counted. Tweens
  // of the same kind on the same target run side by side; a new one does not replace the others.
  EXPECT_EQ(tweens().ActiveCount(), 800u);
  rt_.Run(0.2);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
  for (Transform* t : targets) EXPECT_EQ(t->LocalScale(), (Vec3{2, 2, 2}));
}

// Covers both ways to lose a target: the whole object goes, or just the image while its object
// lives on.
TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
  Object& o = world().CreateObject("Doomed");
  Object& holder = world().CreateObject("Holder");
  Image& image = holder.AddComponent<Image>();
  int completions = 0;
  tweens().Move(o.transform(), {5, 5, 0}, 1.0).OnComplete([&] { ++completions; });
  TweenRef fade = tweens().Fade(image, 0.0f, 1.0).OnComplete([&] { ++completions; });
  rt_.Run(0.5);
  world().Destroy(o);
  world().Destroy(image);
  // Inactive straight after Destroy, before another frame has run.
  EXPECT_FALSE(fade.IsActive());
  rt_.Run(1.0);  // the sweep frees them; the engine must not touch them again
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, ClearEndsEveryTweenWithoutCompleting) {
  Transform& t = NewTransform();
  int completions = 0;
  tweens().MoveX(t, 1, 0.5).OnComplete([&] { ++completions; });
  // Still waiting in its delay when Clear is called, so waiting tweens must be dropped as well as
  // moving ones.
  tweens().Scale(t, 2.0f, 0.5).SetDelay(1.0).OnComplete([&] { ++completions; });
  rt_.Frames(5);
  tweens().Clear();
  // Long enough to pass 1.5 s, when the delayed tween would have completed.
  rt_.Run(2.0);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tweens().IsTweening(t));
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNothing) {
  Transform& t = NewTransform();
  TweenRef ref = tweens().MoveX(t, 1, 0.1);
  rt_.Run(0.2);
  bool ran = false;
  // The setters can still be chained on an ended handle, but the step is not run later and the
  // loop count does not revive the tween.
  ref.SetEase(Ease::kLinear).SetLoops(-1).OnComplete([&] { ran = true; });
  EXPECT_FALSE(ref.IsActive());
  EXPECT_FALSE(ref.Kill());
  rt_.Run(0.2);
  EXPECT_FALSE(ran);
  // A default-made handle refers to no tween and is simply inactive.
  EXPECT_FALSE(TweenRef().IsActive());
}

// Endless loops of no length would never use up any time, so the loop count is ignored: the tween
// completes in one frame and rests on the end value, not on the yoyo's start.
TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  Transform& t = NewTransform();
  bool done = false;
  tweens().MoveX(t, 3, 0.0).SetLoops(-1, LoopType::kYoyo).OnComplete([&] { done = true; });
  rt_.Frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(t.Position().x, 3.0f);
}

struct JumpCase {
  int jumps;
  Ease ease;
};

// 1.2 s is 72 frames, which divides evenly for 1, 2 and 3 hops, so each top falls on a frame: with
// 3 hops of 24 frames, on the 12th of each. Start and end share y = 0.5, so a top is 0.5 + 2 =
// 2.5.
TEST_F(TweenTest, JumpHopsToItsHeightAndLandsExactly) {
  const JumpCase cases[] = {{1, Ease::kLinear}, {2, Ease::kLinear}, {3, Ease::kOutQuad}};
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.jumps);
    Transform& t = NewTransform();
    t.SetPosition({1, 0.5f, 0});
    tweens().Jump(t, {5, 0.5f, 0}, 2.0f, c.jumps, 1.2).SetEase(c.ease);
    float peak = 0, last_y = 0.5f;
    int peaks = 0;
    bool rising = true;
    for (int i = 0; i < 72; ++i) {
      rt_.Frame();
      const float y = t.Position().y;
      peak = std::max(peak, y);
      if (rising && y < last_y) ++peaks;
      // An unchanged y keeps the direction it had, so two equal samples at a top neither hide that
      // peak nor count it twice.
      rising = y > last_y || (y == last_y && rising);
      last_y = y;
      EXPECT_GE(y, 0.5f - 1e-6f);
    }
    EXPECT_NEAR(peak, 2.5f, 1e-4f);  // every hop is `height` over the line
    EXPECT_EQ(peaks, c.jumps);
    EXPECT_EQ(t.Position(), (Vec3{5, 0.5f, 0}));
  }
}

// OutQuad(0.5) is 0.75, which puts the line at x = 3, y = 1.5. The hop goes by plain time and is
// at its full height of 1 halfway; driven by the eased 0.75 it would already be coming down.
TEST_F(TweenTest, JumpLineFollowsTheEaseWhileHopsKeepTime) {
  Transform& t = NewTransform();
  tweens().Jump(t, {4, 2, 0}, 1.0f, 1, 1.0);  // OutQuad
  rt_.Run(0.5);
  EXPECT_NEAR(t.Position().x, 3.0f, 1e-4f);
  EXPECT_NEAR(t.Position().y, 1.5f + 1.0f, 1e-4f);  // eased line y, plus the hop's top
}

}  // namespace
}  // namespace engine
