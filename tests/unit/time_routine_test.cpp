/*
 * Checks how routines and delayed calls keep time and end with their owner, and how the seeded
 * random source draws. Stepper records clock times and counts its runs; each routine test builds a
 * runtime, moves it on in frames of 1/60 s and reads those records. Time passes only through
 * Frame, so a due time can be checked to the exact frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

class Stepper : public Component {
 public:
  // Invoke finds its target by this name, so delayed calls to Ping depend on it.
  static void Reflect(TypeBuilder<Stepper>& t) { t.Operation("Ping", &Stepper::Ping); }

  std::vector<double> marks;
  int pings = 0;
  void Ping() {
    ++pings;
    marks.push_back(world().clock().Now());
  }

  Routine Steps(double wait) {
    marks.push_back(world().clock().Now());
    co_await Wait(wait);
    marks.push_back(world().clock().Now());
    co_await Wait(wait);
    marks.push_back(world().clock().Now());
  }
  // Has no end of its own, so it stops only when something stops it; pings counts how often it
  // ran.
  Routine Forever() {
    for (;;) {
      ++pings;
      co_await NextFrame();
    }
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  RoutineTest() {
    types_.Add<Stepper>("Stepper");
    RuntimeOptions options;
    options.seed = 1;
    runtime_ = std::make_unique<Runtime>(types_, std::move(options));
  }
  void Frame() { runtime_->Frame(1.0 / 60.0); }
  World& world() { return runtime_->world(); }
  // Declared before the runtime, so it is destroyed after the runtime that was built from it.
  TypeRegistry types_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(RoutineTest, WaitEndsOnTheFirstFramePastItsTime) {
  Stepper& s = world().CreateObject("S").AddComponent<Stepper>();
  Frame();  // t = 1/60
  s.StartRoutine(s.Steps(1.0));
  ASSERT_EQ(s.marks.size(), 1u);  // the first step ran at once
  int frames = 0;
  while (s.marks.size() < 2) {
    Frame();
    ++frames;
  }
  // Sixty frames of 1/60 s make the second; rounding in the summed clock must not cost a 61st.
  EXPECT_EQ(frames, 60);
  EXPECT_NEAR(s.marks[1] - s.marks[0], 1.0, 1e-6);
  while (s.marks.size() < 3) Frame();
  EXPECT_NEAR(s.marks[2] - s.marks[0], 2.0, 1e-6);
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectDeactivates) {
  Object& o = world().CreateObject("S");
  Stepper& s = o.AddComponent<Stepper>();
  s.StartRoutine(s.Forever());
  Frame();
  Frame();
  int before = s.pings;
  // Off and on again with no frame between: the routine has to end at the deactivation itself, and
  // coming back must not resume it.
  o.SetActive(false);
  o.SetActive(true);
  Frame();
  Frame();
  EXPECT_EQ(s.pings, before);
  EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineTest, RoutineOnInactiveObjectDoesNotStart) {
  Object& o = world().CreateObject("S");
  Stepper& s = o.AddComponent<Stepper>();
  o.SetActive(false);
  // An id of 0 means not started. Even the first step, which otherwise runs at once, is skipped.
  EXPECT_EQ(s.StartRoutine(s.Forever()), 0u);
  EXPECT_EQ(s.pings, 0);
}

TEST_F(RoutineTest, RoutineStopsWhenItsObjectIsDestroyed) {
  Object& o = world().CreateObject("S");
  Stepper& s = o.AddComponent<Stepper>();
  s.StartRoutine(s.Forever());
  world().Destroy(o);
  Frame();
  EXPECT_EQ(world().routines().Count(), 0u);
}

TEST_F(RoutineTest, DelayedCallByNameRunsOnceWhenDue) {
  Stepper& s = world().CreateObject("S").AddComponent<Stepper>();
  Frame();
  double start = world().clock().Now();
  s.Invoke("Ping", 2.0);
  // 119 frames are about 1.983 s, just short of the 2 s; the next one reaches it.
  for (int i = 0; i < 119; ++i) Frame();
  EXPECT_EQ(s.pings, 0);
  Frame();
  ASSERT_EQ(s.pings, 1);
  EXPECT_NEAR(s.marks[0] - start, 2.0, 1e-6);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(s.pings, 1);
}

TEST_F(RoutineTest, DelayedCallOfADestroyedComponentNeverRuns) {
  Object& o = world().CreateObject("S");
  Stepper& s = o.AddComponent<Stepper>();
  s.Invoke("Ping", 0.1);
  world().Destroy(o);
  // Twenty frames are a third of a second, well past the 0.1 s at which the call was due.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(world().delayed_calls().IsScheduled(&s, "Ping"));
}

TEST(RandomTest, RangeExcludesMaximumAndCoversTheRest) {
  Random random(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    int v = random.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
  }
  // About 1000 of the 3000 draws are expected for each value; 800 leaves room for chance, and the
  // fixed seed makes the outcome repeatable.
  for (int count : seen) EXPECT_GT(count, 800);
  // An empty range gives its minimum.
  EXPECT_EQ(random.Range(5, 5), 5);
}

TEST(RandomTest, SameSeedSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

}  // namespace
}  // namespace engine
