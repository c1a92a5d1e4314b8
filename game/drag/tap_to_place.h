#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class BoxCollider;
class World;
}  // namespace engine

namespace game {

// Easier hands, a grown-ups' setting: while the "tap_to_place" preference is 1, letting go of
// an item anywhere short of its goal (a tap is the shortest such drag) carries it to the goal
// with a hop instead of sending it back, and the item's own contact with the goal does all the
// rest, as after a drag. An item that must stay on its goal a while (the cream knife) sweeps to
// and fro across it until its kind takes it off. While carried, the item takes no finger.
// The preference is read at each scene start; the menu's switch also changes it at once for the
// scene in play.
class TapToPlace : public engine::Component {
 public:
  static constexpr const char* kPreference = "tap_to_place";
  // Enough passes for the slowest goal; an item its goal never takes goes home after them.
  static constexpr int kMaxSweeps = 16;
  // How far a sweep goes to each side, as a share of the room the goal leaves there.
  static constexpr float kSweepReach = 0.8f;

  static void Reflect(engine::TypeBuilder<TapToPlace>& type);

  engine::Ref<engine::BoxCollider> goal;
  double carrySeconds = 0.7;
  double sweepSeconds = 0;  // one pass across the goal; 0 for an item its goal takes at once

  bool IsOn() const { return on_; }
  void SetOn(bool on) { on_ = on; }
  bool Carrying() const { return carrying_; }
  // From where the item is now to its goal.
  void Carry();
  // The goal has taken the item (or a finger has): the carry ends where the item is.
  void Stop();

  // The setting for every item of the scene in play.
  static void SetOnInScene(engine::World& world, bool on);

 protected:
  void OnStart() override;

 private:
  engine::Routine CarryToGoal();
  // The item's position at which its collider's middle is on the goal's.
  engine::Vec3 OverGoal() const;

  bool on_ = false;
  bool carrying_ = false;
  engine::RoutineId routine_ = 0;
  engine::TweenRef motion_;
};

}  // namespace game
