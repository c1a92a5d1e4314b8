#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/target_resolver.h"
#include "game/drag/drag.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/image.h"
#include "tests/unit/game_stage_test.h"

namespace game::testing {

// The baking stage as the player meets it, with a finger that moves one step a frame and the
// moves that bring the stage to the bake, the door and the cream in turn.
class BakingStageTest : public GameStageTest {
 public:
  // Tweens ease out: one frame short of its end a tween is already within kPlace, so whether
  // it has arrived is told apart with this.
  static constexpr float kArrived = 1e-6f;
  static constexpr int kCakes = 6;

  static constexpr const char* kBowl = "CakeBowl";
  static constexpr const char* kCooked = "CakeBowl/Cake/Cooked";
  static constexpr const char* kCreamLayer = "CakeBowl/Cake/Cream";
  static constexpr const char* kDoorOpen = "Oven/DoorOpen";
  static constexpr const char* kDoorClosed = "Oven/DoorClosed";
  static constexpr const char* kBakeBar = "Oven/BakeBar";
  static constexpr const char* kKnife = "Knife";

 protected:
  void Open(int cake = kDefaultCake) { OpenStage(scenes::kCakeBaking, cake); }

  bool ColliderOn(const std::string& target) {
    return Obj(target).GetComponent<engine::BoxCollider>()->Enabled();
  }
  engine::Vec3 Place(const std::string& target) { return Obj(target).transform().Position(); }
  float ScaleOf(const std::string& target) { return Obj(target).transform().LocalScale().x; }
  engine::Image& ImageOf(const std::string& target) {
    return *Obj(target).GetComponent<engine::Image>();
  }
  float Alpha(const std::string& target) { return ImageOf(target).Alpha(); }
  bool Draggable(const std::string& target) {
    return Obj(target).GetComponent<Drag>()->is_dragable;
  }
  bool At(const std::string& target, engine::Vec3 at, float within = kArrived) {
    const engine::Vec3 p = Place(target);
    return std::abs(p.x - at.x) < within && std::abs(p.y - at.y) < within;
  }
  static bool Arrived(float value, float end) { return std::abs(value - end) < kArrived; }
  int PhysicsSteps() { return rt_.runtime().physics().StepsTaken(); }
  bool Touching(const std::string& a, const std::string& b) {
    return Obj(a).GetComponent<engine::BoxCollider>()->WorldBox().Overlaps(
        Obj(b).GetComponent<engine::BoxCollider>()->WorldBox());
  }

  // The finger, through the runtime's pointer.
  engine::Vec2 Screen(engine::Vec3 world) { return rt_.runtime().camera().WorldToScreen(world); }
  void Press(engine::Vec3 at) {
    rt_.runtime().input().MoveTo(Screen(at));
    rt_.runtime().input().Press(Screen(at));
    rt_.Frame();
  }
  // From where the finger is to `to` in a straight line, one step a frame; `each` runs after
  // every frame.
  template <class Each>
  void MoveFinger(engine::Vec3 to, int frames, Each each) {
    const engine::Vec2 from = rt_.runtime().input().Position();
    const engine::Vec2 end = Screen(to);
    for (int i = 1; i <= frames; ++i) {
      const float f = float(i) / frames;
      rt_.runtime().input().MoveTo({from.x + (end.x - from.x) * f, from.y + (end.y - from.y) * f});
      rt_.Frame();
      each();
    }
  }
  void MoveFinger(engine::Vec3 to, int frames) {
    MoveFinger(to, frames, [] {});
  }
  void Lift() {
    rt_.runtime().input().Release();
    rt_.Frame();
  }
  // Presses on the item, drags it through `path` (leg by leg, `frames` a leg) and lifts the
  // finger unless told to hold; returns the time of the frame in which the item was captured,
  // or -1.
  double CarryAlong(const std::string& item, const std::vector<engine::Vec3>& path, int frames = 20,
                    bool release = true) {
    Press(cakeparty::AimPoint(Obj(item)));
    double captured = -1;
    for (const engine::Vec3& to : path) {
      MoveFinger(to, frames, [&] {
        if (captured < 0 && !Draggable(item)) captured = rt_.Now();
      });
    }
    if (release) Lift();
    return captured;
  }

  // The oven's door, aimed at as the player sees it.
  engine::Vec3 OvenMouth() { return cakeparty::AimPoint(Obj("Oven")); }
  engine::Vec3 CakeSpot() { return cakeparty::AimPoint(Obj("CakeBowl/Cake")); }

  // The stage, played as soon as each step is offered. Each returns the time the next step is
  // offered from: the bake's start, the door's tap, the knife's arrival.
  double BakeStart() {
    RunUntil(start_ + 1.5);
    const double captured = CarryAlong(kBowl, {OvenMouth()});
    EXPECT_GT(captured, 0) << "the bowl never reached the oven";
    RunUntil(captured + 0.5);
    const std::vector<double> heat = TimesOf("sound", "OvenHum", start_);
    EXPECT_EQ(heat.size(), 1u);
    return heat.empty() ? -1 : heat.front();
  }
  double TapTheDoor() {
    RunUntil(BakeStart() + 6);
    rt_.Tap(kDoorClosed);
    return rt_.Now();
  }
  double KnifeReady() {
    const double tap = TapTheDoor();
    RunUntil(tap + 2.5);
    return tap;
  }

  // Takes the knife and lays it on the cake in one move of the finger; returns the physics
  // steps taken before the move, so that the steps of contact count from it.
  int KnifeOntoTheCake() {
    Press(cakeparty::AimPoint(Obj(kKnife)));
    const int before = PhysicsSteps();
    rt_.runtime().input().MoveTo(Screen(CakeSpot()));
    rt_.Frame();
    return before;
  }
  // Holds the knife on the cake until the cream is spread; returns the time of that frame.
  double SpreadTheCream() {
    KnifeOntoTheCake();
    for (int frame = 0; frame < 600 && Draggable(kKnife); ++frame) rt_.Frame();
    EXPECT_FALSE(Draggable(kKnife)) << "the cream was never done";
    return rt_.Now();
  }
  // `steps` additions of one step's cream to nothing, in the game's own precision.
  static float CreamAfter(int steps) {
    float alpha = 0;
    for (int i = 0; i < steps; ++i) alpha += 0.005f;
    return alpha;
  }

  // The events of a kind for any of `names`, from `since` on.
  std::vector<double> TimesOfAny(const std::string& event, std::initializer_list<const char*> names,
                                 double since) {
    std::vector<double> out;
    for (const auto& e : rt_.Events(event)) {
      const std::string name = e.fields.value("name", "");
      for (const char* n : names) {
        if (e.t >= since - kTime && name == n) out.push_back(e.t);
      }
    }
    return out;
  }
};

}  // namespace game::testing
