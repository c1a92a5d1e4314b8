/*
 * Checks what happens to tweens started through a component's Tweens() when that component goes
 * away, is hidden, or outlives a neighbour. The bounce tests start a chain of two tweens, each
 * kBounce seconds long, step the simulated clock to the middle of the first, then end or hide an
 * owner and run on. A counter outside the component tells how many completion steps ran, so it can
 * still be read once the component is gone.
 */
#include <gtest/gtest.h>

#include "platform/tween/owned_tweens.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/test_world.h"

namespace engine {
namespace {

using testing::TestRuntime;

constexpr double kBounce = 0.25;

// Bounces a target up and back, calling back into itself between the two, as the cake
// selection bounces a pressed cake.
class Bouncer : public Component {
 public:
  explicit Bouncer(int& steps) : steps_(&steps) {}

  void Bounce(Transform& target) {
    Tweens().Scale(target, 1.2f, kBounce).OnComplete([this, &target] { BounceBack(target); });
  }

 private:
  void BounceBack(Transform& target) {
    ++*steps_;
    Tweens().Scale(target, 1.0f, kBounce).OnComplete([this] { ++*steps_; });
  }

  int* steps_;  // read through `this`: a step run after the owner was freed reads freed memory
};

class TweenOwnerTest : public ::testing::Test {
 protected:
  World& world() { return rt_.world(); }

  // Members are built in this order: the objects need the world inside rt_, and bouncer_ needs
  // both owner_ and steps_.
  TestRuntime rt_;
  int steps_ = 0;
  Object& owner_ = world().CreateObject("Selection");
  Object& cake_ = world().CreateObject("Cake");
  Bouncer& bouncer_ = owner_.AddComponent<Bouncer>(steps_);
};

enum class OwnerEnd { kObjectDestroyed, kComponentDestroyed, kDestroyedEarlierInTheSameWalk };

struct OwnerEndCase {
  const char* name;
  OwnerEnd end;
};

TEST_F(TweenOwnerTest, DestroyedOwnersTweensStopWithoutTheirCompletionSteps) {
  const OwnerEndCase cases[] = {
      {"object destroyed mid-bounce", OwnerEnd::kObjectDestroyed},
      {"component destroyed mid-bounce", OwnerEnd::kComponentDestroyed},
      {"destroyed by a step that runs just before the bounce's own",
       OwnerEnd::kDestroyedEarlierInTheSameWalk},
  };
  for (const OwnerEndCase& c : cases) {
    SCOPED_TRACE(c.name);
    int steps = 0;
    Object& owner = world().CreateObject("Selection");
    Bouncer& bouncer = owner.AddComponent<Bouncer>(steps);
    // Turns false once the component is destroyed, which proves below that each way of ending the
    // owner took effect.
    const Ref<Bouncer> alive(&bouncer);
    Transform& cake = world().CreateObject("Cake").transform();
    // This tween lasts as long as the bounce's first half and is started before it, so both finish
    // in the same walk with this completion step first.
    if (c.end == OwnerEnd::kDestroyedEarlierInTheSameWalk) {
      Transform& hand = world().CreateObject("Hand").transform();
      world().tweens().RotateLocal(hand, {0, 0, 90}, kBounce).OnComplete([&] {
        world().Destroy(owner);
      });
    }
    bouncer.Bounce(cake);
    rt_.Run(kBounce / 2);
    if (c.end == OwnerEnd::kObjectDestroyed) world().Destroy(owner);
    if (c.end == OwnerEnd::kComponentDestroyed) world().Destroy(bouncer);
    if (c.end == OwnerEnd::kDestroyedEarlierInTheSameWalk) rt_.Run(kBounce / 2);
    ASSERT_FALSE(alive);
    const float left_at = cake.LocalScale().x;
    // In the same-walk case this also shows that the bounce's final value was not applied after
    // its owner went.
    EXPECT_LT(left_at, 1.2f);

    // At 0.75 s this outlasts the whole 0.5 s bounce, so a surviving tween would have moved the
    // cake or counted a step.
    rt_.Run(3 * kBounce);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(cake.LocalScale().x, left_at);
    EXPECT_FALSE(world().tweens().IsTweening(cake));
  }
}

TEST_F(TweenOwnerTest, InactiveOwnersChainRunsToItsEnd) {
  bouncer_.Bounce(cake_.transform());
  rt_.Run(kBounce / 2);
  owner_.SetActive(false);
  rt_.Run(2 * kBounce);
  EXPECT_EQ(steps_, 2);
  EXPECT_EQ(cake_.transform().LocalScale().x, 1.0f);
}

TEST_F(TweenOwnerTest, DestroyingAnotherComponentLeavesTheOwnersTweensRunning) {
  int other_steps = 0;
  Object& other = world().CreateObject("Other");
  other.AddComponent<Bouncer>(other_steps).Bounce(other.transform());
  bouncer_.Bounce(cake_.transform());
  rt_.Run(kBounce / 2);
  world().Destroy(other);
  rt_.Run(2 * kBounce);
  EXPECT_EQ(steps_, 2);
  EXPECT_EQ(other_steps, 0);
}

TEST_F(TweenOwnerTest, TweenMadeAsItsOwnerIsDestroyedEndsWithIt) {
  class Farewell : public Component {
    // The tween is requested while the component is already being torn down, so it must not
    // outlive the Destroy call.
    void OnDestroy() override { Tweens().MoveX(transform(), 5, kBounce); }
  };
  Object& leaving = world().CreateObject("Leaving");
  leaving.AddComponent<Farewell>();
  world().Destroy(leaving);
  EXPECT_EQ(world().tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
