#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/box_collider.h"

namespace engine {

class World;
class Component;
class Object;

// Trigger contacts at a fixed 50 steps a second. At each step every overlapping pair of
// enabled colliders on active objects, at least one of them a trigger, produces OnTriggerEnter
// once and OnTriggerStay at every later step, on the components of both objects. A contact
// ends when the pair separates or either side is disabled, deactivated or destroyed, and
// begins again if they overlap later.
class Physics {
 public:
  static constexpr double kStep = 1.0 / 50.0;

  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Runs the steps that are due by game time `now`: the k-th step is due at k * kStep.
  void StepUntil(double now);
  // One step now, outside the schedule.
  void Step();
  int StepsTaken() const { return steps_; }

  // Colliders add themselves when created; the world's destroy hook drops them.
  void Register(BoxCollider& collider);
  std::size_t ColliderCount() const { return colliders_.size(); }

 private:
  struct Candidate {
    BoxCollider* collider;
    BoxCollider::Box box;
  };
  struct Contact {
    Ref<BoxCollider> a;
    Ref<BoxCollider> b;
    bool began = false;
  };

  void Unregister(const Component& component);
  void CollectContacts();
  bool WasTouching(const BoxCollider* a, const BoxCollider* b) const;
  void Deliver(const Contact& contact);
  static void DeliverTo(const Ref<BoxCollider>& receiver, const Ref<BoxCollider>& other,
                        bool began);

  World& world_;
  std::int64_t scheduled_steps_ = 0;
  int steps_ = 0;
  // Registration order, so that contacts are found and delivered in a repeatable order.
  std::vector<BoxCollider*> colliders_;
  // Scratch lists kept between steps so that a steady scene allocates nothing.
  std::vector<Candidate> candidates_;
  std::vector<Contact> touching_;
  std::vector<Contact> current_;
};

}  // namespace engine
