#pragma once

#include <set>
#include <utility>
#include <vector>

namespace engine {

class World;
class BoxCollider;

// Trigger contacts at a fixed 50 steps a second. At each step every overlapping pair of
// enabled colliders on active objects, at least one of them a trigger, produces OnTriggerEnter
// once and OnTriggerStay at every later step, on the components of both objects.
class Physics {
 public:
  static constexpr double kStep = 1.0 / 50.0;

  explicit Physics(World& world);
  // Runs the steps that are due by game time `now`.
  void StepUntil(double now);
  void Step();
  int StepsTaken() const { return steps_; }

 private:
  World& world_;
  double next_step_time_ = kStep;
  int steps_ = 0;
  std::set<std::pair<const BoxCollider*, const BoxCollider*>> touching_;
};

}  // namespace engine
