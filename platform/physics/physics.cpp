#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/time/clock.h"

namespace engine {

Physics::Physics(World& world) : world_(world) {
  world_.OnComponentDestroyed([this](Component& component) { Unregister(component); });
}

void Physics::StepUntil(double now) {
  // The schedule is counted in steps rather than summed, so rounding never drifts it.
  while (static_cast<double>(scheduled_steps_ + 1) * kStep <= now + kTimeEpsilon) {
    ++scheduled_steps_;
    Step();
  }
}

void Physics::Register(BoxCollider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) {
    colliders_.push_back(&collider);
  }
}

void Physics::Unregister(const Component& component) {
  std::erase_if(colliders_, [&component](const BoxCollider* c) {
    return static_cast<const Component*>(c) == &component;
  });
}

void Physics::Step() {
  ++steps_;
  CollectContacts();
  // Handlers may move, disable, deactivate or destroy anything, and add or destroy colliders:
  // the contacts of this step are fixed first and each call checks what is still alive.
  for (const Contact& contact : touching_) Deliver(contact);
}

void Physics::CollectContacts() {
  candidates_.clear();
  for (BoxCollider* collider : colliders_) {
    if (collider->IsActiveAndEnabled()) candidates_.push_back({collider, collider->WorldBox()});
  }
  current_.clear();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    const Candidate& a = candidates_[i];
    for (std::size_t j = i + 1; j < candidates_.size(); ++j) {
      const Candidate& b = candidates_[j];
      if (!a.collider->IsTrigger() && !b.collider->IsTrigger()) continue;
      // Colliders of one object are its own shape, not a contact.
      if (&a.collider->object() == &b.collider->object()) continue;
      if (!a.box.Overlaps(b.box)) continue;
      current_.push_back({a.collider, b.collider, !WasTouching(a.collider, b.collider)});
    }
  }
  // Contacts absent from this step have ended; the ones found are the touching set from now on.
  std::swap(touching_, current_);
}

bool Physics::WasTouching(const BoxCollider* a, const BoxCollider* b) const {
  // A destroyed collider's reference reads as none, so an old contact never matches a new
  // collider that reuses its memory.
  for (const Contact& contact : touching_) {
    const BoxCollider* ca = contact.a.get();
    const BoxCollider* cb = contact.b.get();
    if ((ca == a && cb == b) || (ca == b && cb == a)) return true;
  }
  return false;
}

void Physics::Deliver(const Contact& contact) {
  DeliverTo(contact.a, contact.b, contact.began);
  DeliverTo(contact.b, contact.a, contact.began);
}

void Physics::DeliverTo(const Ref<BoxCollider>& receiver, const Ref<BoxCollider>& other,
                        bool began) {
  const BoxCollider* own = receiver.get();
  if (!own) return;
  Object& object = own->object();
  const auto& components = object.Components();
  // Components added by a handler wait for the next step.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Checked before every call: the previous handler may have ended the contact.
    if (!receiver || !receiver->IsActiveAndEnabled()) return;
    BoxCollider* other_collider = other.get();
    if (!other_collider || !other_collider->IsActiveAndEnabled()) return;
    Component& component = *components[i];
    if (!component.IsActiveAndEnabled()) continue;
    if (began) {
      component.OnTriggerEnter(*other_collider);
    } else {
      component.OnTriggerStay(*other_collider);
    }
  }
}

}  // namespace engine
