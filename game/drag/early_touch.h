#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/tween/tween_ref.h"

namespace game {

// The answer to a touch on an item whose turn has not come: the item wiggles a little and the
// bindings (a soft sound, as a rule) are called. It sits on an object of its own with a box
// collider over the item, so the item's own collider stays off and the order of play stays
// the director's: this never lets the item be carried. Once the item's collider has been
// switched on (its turn has come) it retires for good, and the item takes every touch.
class EarlyTouch : public engine::Component {
 public:
  static constexpr float kWiggleDegrees = 7;
  static constexpr double kWiggleStepSeconds = 0.07;

  static void Reflect(engine::TypeBuilder<EarlyTouch>& type);

  engine::Ref<engine::Object> item;  // the item that waits; carries the collider of its drag
  std::vector<engine::OperationBinding> onTouch;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void OnCreate() override { WantUpdates(); }
  // Watches for the turn each frame, so that from the frame it comes the item takes the touch.
  void OnUpdate(double) override;

 private:
  bool ItemsTurnHasCome() const;
  void Retire();
  void Wiggle(std::size_t step);
  // Passes a touch that was the item's to the item's own pointer handlers.
  void HandOn(void (Component::*call)(const engine::PointerEvent&),
              const engine::PointerEvent& event);

  bool wiggling_ = false;
  bool handing_on_ = false;
  float rest_angle_ = 0;
  engine::TweenRef step_;
};

}  // namespace game
