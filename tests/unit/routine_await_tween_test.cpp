/*
 * Checks when a routine that co_awaits a tween goes on: after the tween completes, after it is cut
 * short, or not at all once the routine is stopped. Chef starts the tweens and routines and writes
 * what happens, with its frame number, to the fixture's log. The tests step TestRuntime, turn
 * frame numbers into offsets from a chosen frame and compare the whole log, so the order within a
 * frame counts too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

constexpr double kStep = 0.25;
// 0.25 s times 60 is 15, so a change to kStep has to be matched here or the expected frames go
// wrong.
constexpr int kStepFrames = 15;  // at 60 frames a second

// What happened, on which frame, in the order it happened.
using Log = std::vector<std::pair<long long, std::string>>;

enum class AfterResume { kStartMore, kStopItself, kDestroyOwnObject };

class Chef : public Component {
 public:
  explicit Chef(Log& log) : log_(&log) {}

  void Note(std::string what) { log_->emplace_back(world().clock().Frame(), std::move(what)); }

  // The tween's own completion step runs before the routine goes on, so "move step" is logged
  // ahead of "moved". The second tween starts on the frame the first ends, which puts "grown" at
  // 15 + 15 = 30 frames.
  Routine MoveThenGrow(Transform& target) {
    co_await Tweens().Move(target, {1, 0, 0}, kStep).OnComplete([this] { Note("move step"); });
    Note("moved");
    co_await Tweens().Scale(target, 2.0f, kStep);
    Note("grown");
  }
  // The same timeline as a chain of completion steps.
  void ChainMoveThenGrow(Transform& target) {
    Tweens().Move(target, {1, 0, 0}, kStep).OnComplete([this, &target] {
      Note("chain moved");
      Tweens().Scale(target, 2.0f, kStep).OnComplete([this] { Note("chain grown"); });
    });
  }

  // The TweenRef is a by-value parameter, so the coroutine keeps its own copy while suspended.
  Routine Await(TweenRef tween) {
    co_await tween;
    Note("resumed");
  }

  Routine AwaitThen(TweenRef tween, AfterResume then) {
    co_await tween;
    Note("resumed");
    switch (then) {
      case AfterResume::kStartMore:
        Tweens().Scale(transform(), 2.0f, kStep).OnComplete([this] { Note("new tween done"); });
        // Mark awaits nothing, so its note is logged inside this call, still on the frame of
        // "resumed".
        StartRoutine(Mark("new routine"));
        break;
      case AfterResume::kStopItself:
        StopAllRoutines();
        break;
      case AfterResume::kDestroyOwnObject:
        world().Destroy(object());
        break;
    }
    // All three cases reach this await. A routine that stopped itself or destroyed its object is
    // not resumed from it, so "next frame" is expected for kStartMore alone.
    co_await NextFrame();
    Note("next frame");
  }

 private:
  Routine Mark(std::string what) {
    Note(std::move(what));
    co_return;
  }

  Log* log_;
};

class RoutineAwaitTweenTest : public ::testing::Test {
 protected:
  World& world() { return rt_.world(); }
  long long FrameNumber() { return world().clock().Frame(); }
  // The log's entries with their frames counted from `start`.
  Log Since(long long start) const {
    Log out;
    for (const auto& [frame, what] : log_) out.emplace_back(frame - start, what);
    return out;
  }

  // Members are initialised in this order: the objects need the world in rt_, and chef_ needs
  // kitchen_ and log_.
  TestRuntime rt_;
  Log log_;
  Object& kitchen_ = world().CreateObject("Kitchen");
  Chef& chef_ = kitchen_.AddComponent<Chef>(log_);
  Transform& cake_ = world().CreateObject("Cake").transform();
};

TEST_F(RoutineAwaitTweenTest, RoutineKeepsTheTimelineOfAChainOfCompletionSteps) {
  Transform& twin = world().CreateObject("Twin").transform();
  rt_.Frame();
  const long long start = FrameNumber();
  chef_.StartRoutine(chef_.MoveThenGrow(cake_));
  chef_.ChainMoveThenGrow(twin);
  // 45 frames cover the 30 of both tweens plus 15 more, in which nothing further may be logged.
  for (int i = 0; i < 3 * kStepFrames; ++i) {
    rt_.Frame();
    ASSERT_EQ(cake_.Position().x, twin.Position().x) << "frame " << FrameNumber();
    ASSERT_EQ(cake_.LocalScale().x, twin.LocalScale().x) << "frame " << FrameNumber();
  }
  const Log expected = {{kStepFrames, "move step"},
                        {kStepFrames, "moved"},
                        {kStepFrames, "chain moved"},
                        {2 * kStepFrames, "grown"},
                        {2 * kStepFrames, "chain grown"}};
  EXPECT_EQ(Since(start), expected);
  EXPECT_EQ(cake_.LocalScale().x, 2.0f);
}

struct StopCase {
  const char* name;
  void (*stop)(Chef&, RoutineId);
  bool tween_goes_on;  // the tween belongs to the component, not to the routine
};

// Half the tween is run, the routine is stopped, and then enough time passes for the tween to
// finish if it still lives. "step" tells of a surviving tween, and a "resumed" entry would fail
// the comparison.
TEST_F(RoutineAwaitTweenTest, StoppedRoutineIsNeverResumedByItsTween) {
  const StopCase cases[] = {
      {"StopRoutine", [](Chef& c, RoutineId id) { c.StopRoutine(id); }, true},
      {"StopAllRoutines", [](Chef& c, RoutineId) { c.StopAllRoutines(); }, true},
      {"owner's object deactivated", [](Chef& c, RoutineId) { c.object().SetActive(false); }, true},
      {"owner destroyed", [](Chef& c, RoutineId) { c.world().Destroy(c.object()); }, false},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Chef& chef = world().CreateObject("Kitchen").AddComponent<Chef>(log_);
    Transform& cake = world().CreateObject("Cake").transform();
    TweenRef move =
        chef.Tweens().MoveX(cake, 3, kStep).OnComplete([&] { log_.emplace_back(0, "step"); });
    const RoutineId id = chef.StartRoutine(chef.Await(move));
    rt_.Run(kStep / 2);
    c.stop(chef, id);
    EXPECT_EQ(world().routines().Count(), 0u);

    rt_.Run(2 * kStep);
    const Log expected = c.tween_goes_on ? Log{{0, "step"}} : Log{};
    EXPECT_EQ(log_, expected);
    // Two bools are compared: the cake stands at exactly 3 if the tween finished, and short of it
    // if the tween went with its owner.
    EXPECT_EQ(cake.Position().x == 3.0f, c.tween_goes_on);
  }
}

struct EndCase {
  const char* name;
  void (*end)(World&, TweenRef awaited, Transform& target);
  bool from_a_completion_step;  // else between two frames
};

void KillHandle(World&, TweenRef awaited, Transform&) { awaited.Kill(); }
void KillTarget(World& world, TweenRef, Transform& target) { world.tweens().Kill(target); }
void DestroyTarget(World& world, TweenRef, Transform& target) { world.Destroy(target.object()); }

// Ending the tween early skips its completion step, so no "step" is logged, yet the routine must
// not be left waiting: it goes on one frame after the end.
TEST_F(RoutineAwaitTweenTest, AwaitedTweenEndedWithoutCompletingLetsTheRoutineGoOnNextWalk) {
  const EndCase cases[] = {
      {"its handle killed", KillHandle, false},
      {"its target's tweens killed", KillTarget, false},
      {"its target destroyed", DestroyTarget, false},
      {"its handle killed by another tween's completion step", KillHandle, true},
      {"its target destroyed by another tween's completion step", DestroyTarget, true},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Transform& cake = world().CreateObject("Cake").transform();
    TweenRef move = chef_.Tweens().MoveX(cake, 3, kStep).OnComplete([&] { chef_.Note("step"); });
    chef_.StartRoutine(chef_.Await(move));
    long long ended_on = 0;
    if (c.from_a_completion_step) {
      Transform& hand = world().CreateObject("Hand").transform();
      // This tween takes half as long as the awaited one, so its completion step ends the awaited
      // tween in the middle of a walk, before that one could complete by itself.
      world().tweens().RotateLocal(hand, {0, 0, 90}, kStep / 2).OnComplete([&] {
        c.end(world(), move, cake);
        ended_on = FrameNumber();
      });
      rt_.Run(kStep);
    } else {
      rt_.Run(kStep / 2);
      c.end(world(), move, cake);
      ended_on = FrameNumber();
    }
    rt_.Run(2 * kStep);
    EXPECT_EQ(Since(ended_on), (Log{{1, "resumed"}}));
    EXPECT_EQ(world().routines().Count(), 0u);
  }
}

TEST_F(RoutineAwaitTweenTest, AwaitingAnEndedTweenDoesNotPause) {
  TweenRef move = chef_.Tweens().MoveX(cake_, 3, kStep);
  move.Kill();
  // No frame runs between starting the routine and reading the log, so the entry shows that
  // co_await went straight on.
  chef_.StartRoutine(chef_.Await(move));
  EXPECT_EQ(Since(FrameNumber()), (Log{{0, "resumed"}}));
}

struct AfterResumeCase {
  const char* name;
  AfterResume then;
  Log expected;  // frames counted from the one the awaited tween completes in
};

TEST_F(RoutineAwaitTweenTest, RoutineResumedInTheTweenWalkMayChangeAnything) {
  const AfterResumeCase cases[] = {
      {"starts a tween and a routine",
       AfterResume::kStartMore,
       {{0, "resumed"},
        {0, "new routine"},
        {0, "twin done"},
        {1, "next frame"},
        {kStepFrames, "new tween done"}}},
      {"stops itself", AfterResume::kStopItself, {{0, "resumed"}, {0, "twin done"}}},
      {"destroys its own object",
       AfterResume::kDestroyOwnObject,
       {{0, "resumed"}, {0, "twin done"}}},
  };
  for (const AfterResumeCase& c : cases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    Chef& chef = world().CreateObject("Kitchen").AddComponent<Chef>(log_);
    Transform& cake = world().CreateObject("Cake").transform();
    Transform& twin = world().CreateObject("Twin").transform();
    chef.StartRoutine(chef.AwaitThen(chef.Tweens().MoveX(cake, 3, kStep), c.then));
    long long done = 0;
    // The twin's tween starts after the awaited one and lasts as long, so it completes later in
    // the same walk; "twin done" shows that the walk went on after what the routine did.
    world().tweens().MoveX(twin, 3, kStep).OnComplete([&] {
      done = FrameNumber();
      log_.emplace_back(done, "twin done");
    });
    rt_.Run(3 * kStep);
    // done stays 0 if the twin's tween did not complete, and the offsets below would then mean
    // nothing.
    ASSERT_NE(done, 0);
    EXPECT_EQ(Since(done), c.expected);
    EXPECT_EQ(world().routines().Count(), 0u);
  }
}

}  // namespace
}  // namespace engine
