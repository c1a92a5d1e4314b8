#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/finger.h"
#include "app/target_resolver.h"
#include "game/drag/drag.h"
#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "tests/unit/game_stage_test.h"

namespace game::testing {

// The mixing stage as the player meets it, with a finger that carries items to the bowl one
// step a frame, and the moves that bring the stage to each ingredient in turn.
class MixingStageTest : public GameStageTest {
 public:
  // The ingredients in the order of play.
  enum class Step { kFlour, kMilk, kPowder, kEgg, kButter, kFruit };

 protected:
  void Open(int cake = kDefaultCake) { OpenStage(scenes::kIngredientsMixing, cake); }

  bool ColliderOn(engine::Object& item) {
    return item.GetComponent<engine::BoxCollider>()->Enabled();
  }
  Drag& DragOf(engine::Object& item) { return *item.GetComponent<Drag>(); }
  engine::Vec3 Place(const std::string& target) { return Obj(target).transform().Position(); }

  // Presses on the item, drags it to `to` over `frames` frames and lifts the finger unless told
  // to hold; returns the time of the frame in which the item was captured, or -1.
  double CarryTo(engine::Object& item, engine::Vec3 to, int frames = 30, bool release = true) {
    double captured = -1;
    bool carrying = false;
    cakeparty::Finger finger(rt_.runtime(), [&] {
      rt_.Frame();
      if (carrying && captured < 0 && !DragOf(item).is_dragable) captured = rt_.Now();
      return true;
    });
    const engine::Vec3 from = cakeparty::AimPoint(item);
    finger.Press(from);
    carrying = true;
    finger.Move(from, to, frames * GameSceneRuntime::kFrame);
    carrying = false;
    if (release) finger.Release();
    return captured;
  }
  double CarryToBowl(engine::Object& item) {
    return CarryTo(item, cakeparty::AimPoint(Obj("Bowl")));
  }

  // Plays every ingredient before `step`, each as soon as it is offered, and returns the time
  // at which `step` is offered.
  double PlayUpTo(Step step) {
    RunUntil(start_ + 1);
    double offered = rt_.Now();
    struct Pour {
      Step step;
      const char* item;
      double told_after;
    };
    for (const Pour& pour : {Pour{Step::kFlour, "Flour", 5},
                             {Step::kMilk, "Milk", 5},
                             {Step::kPowder, "BakingPowder", 4}}) {
      if (step == pour.step) return offered;
      const double contact = CarryToBowl(Obj(pour.item));
      EXPECT_GT(contact, 0) << pour.item << " never reached the bowl";
      offered = contact + pour.told_after;
      RunUntil(offered);
    }
    if (step == Step::kEgg) return offered;
    const double egg = CarryToBowl(Obj("Egg"));
    RunUntil(egg + 1);
    rt_.Tap("TapButton");
    offered = rt_.Now() + 0.7;  // the fall runs from the click
    RunUntil(offered);
    if (step == Step::kButter) return offered;
    butter_settled_ = CarryToBowl(Obj("ButterHolder/Butter")) + 2;
    offered = butter_settled_ + 2.5;
    RunUntil(offered);
    return offered;
  }

  std::vector<double> Loads(const std::string& scene) { return TimesOf("load", scene, start_); }

  double butter_settled_ = -1;
};

}  // namespace game::testing
