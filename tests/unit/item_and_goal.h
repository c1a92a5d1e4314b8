#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/drag/drag.h"
#include "platform/core/object.h"
#include "platform/input/camera.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/scene_loader.h"
#include "platform/tween/tween_engine.h"
#include "tests/unit/test_world.h"

namespace game::testing {

// The drag's own world for its tests and for what builds on it: one item, "Item", 1 x 1 at
// kStart, and a goal, "Goal", at kGoal that only the item's kind may react to; a finger through
// the runtime's pointer; the item's notifications logged as "down", "move" and "up".
class ItemAndGoalTest : public ::testing::Test {
 public:
  static inline const engine::Vec3 kStart{-3, 1, 0};
  static inline const engine::Vec3 kGoal{3, -2, 0};

 protected:
  // `item` are the item's components besides its collider (one of them a Drag); `more`, further
  // objects of the scene.
  void BuildItemAndGoal(nlohmann::json item, engine::Vec2 goal_size = {1, 1},
                        nlohmann::json more = nlohmann::json::array()) {
    item.insert(item.begin(), nlohmann::json{{"type", "BoxCollider"}, {"size", {1, 1}}});
    nlohmann::json objects = {
        {{"name", "Item"}, {"position", {kStart.x, kStart.y}}, {"components", std::move(item)}},
        {{"name", "Goal"},
         {"position", {kGoal.x, kGoal.y}},
         {"components", {{{"type", "BoxCollider"}, {"size", {goal_size.x, goal_size.y}}}}}}};
    for (nlohmann::json& object : more) objects.push_back(std::move(object));
    engine::SceneBuildResult built =
        engine::BuildScene(rt_.world(), rt_.runtime().assets(), {{"objects", std::move(objects)}},
                           "item_and_goal.json");
    ASSERT_TRUE(built.ok()) << built.problems.front();
    item_ = rt_.world().Find("Item");
    drag_ = item_->GetComponent<Drag>();
    drag_->ActionDownEvent.Add([this] { log_.push_back("down"); });
    drag_->ActionMoveEvent.Add([this] { log_.push_back("move"); });
    drag_->ActionUpEvent.Add([this] { log_.push_back("up"); });
    rt_.Frame();
  }

  engine::Vec2 Screen(engine::Vec3 world) { return rt_.runtime().camera().WorldToScreen(world); }
  void Press(engine::Vec3 world) {
    rt_.runtime().input().MoveTo(Screen(world));
    rt_.runtime().input().Press(Screen(world));
    rt_.Frame();
  }
  // The held pointer one step a frame in a straight line, as a finger drags.
  void MoveTo(engine::Vec3 from, engine::Vec3 to, int frames) {
    for (int i = 1; i <= frames; ++i) {
      rt_.runtime().input().MoveTo(Screen(engine::Lerp(from, to, float(i) / frames)));
      rt_.Frame();
    }
  }
  void Release() {
    rt_.runtime().input().Release();
    rt_.Frame();
  }
  // A press and its release in one frame, as a quick finger taps.
  void Tap(engine::Vec3 world) {
    rt_.runtime().input().MoveTo(Screen(world));
    rt_.runtime().input().Press(Screen(world));
    rt_.runtime().input().Release();
    rt_.Frame();
  }
  engine::Vec3 Position() { return item_->transform().Position(); }
  bool ColliderOn() { return item_->GetComponent<engine::BoxCollider>()->Enabled(); }
  // Some tween moves the item (a hop home, a carry).
  bool Moving() { return rt_.world().tweens().IsTweening(item_->transform()); }
  int Count(const std::string& what) { return int(std::count(log_.begin(), log_.end(), what)); }

  engine::testing::TestRuntime rt_;
  engine::Object* item_ = nullptr;
  Drag* drag_ = nullptr;
  std::vector<std::string> log_;
};

}  // namespace game::testing
