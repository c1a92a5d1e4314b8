/*
 * Answers a press on a waiting item with the bindings and a wiggle, and steps aside once the
 * item's own box collider is enabled. Each frame looks for that moment; a press that gets in first
 * is passed whole, down, drags and up, to the item's pointer handlers, and the retirement then
 * waits for its release.
 */
#include "game/drag/early_touch.h"

#include <iterator>

#include "game/drag/call_bindings.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void EarlyTouch::Reflect(engine::TypeBuilder<EarlyTouch>& type) {
  type.Field("item", &EarlyTouch::item)
      .Required()
      .Child<engine::BoxCollider>({})
      .Field("onTouch", &EarlyTouch::onTouch)
      .NeedsOnObject<engine::BoxCollider>();
}

void EarlyTouch::OnPointerDown(const engine::PointerEvent& event) {
  // The turn came in this very frame, before this could step aside: the touch is the item's.
  if (ItemsTurnHasCome()) {
    handing_on_ = true;
    HandOn(&Component::OnPointerDown, event);
    return;
  }
  CallBindings(onTouch, *this);
  // A press during a wiggle still calls the bindings but starts no second wiggle, so the rest
  // angle is never read from a tilted item.
  if (wiggling_) return;
  wiggling_ = true;
  rest_angle_ = item->transform().Rotation();
  Wiggle(0);
}

void EarlyTouch::Wiggle(std::size_t step) {
  // Over to one side, across to the other, and back to rest.
  static constexpr float kTurns[] = {1, -1, 0};
  // In units of kWiggleStepSeconds: the middle swing covers 14 degrees, twice the others, so it
  // gets 0.14 s against their 0.07 s.
  static constexpr double kSteps[] = {1, 2, 1};
  if (step == std::size(kTurns)) {
    wiggling_ = false;
    return;
  }
  step_ = Tweens()
              .Rotate(item->transform(), {0, 0, rest_angle_ + kTurns[step] * kWiggleDegrees},
                      kSteps[step] * kWiggleStepSeconds)
              .OnComplete([this, step] { Wiggle(step + 1); });
}

void EarlyTouch::OnPointerDrag(const engine::PointerEvent& event) {
  if (handing_on_) HandOn(&Component::OnPointerDrag, event);
}

void EarlyTouch::OnPointerUp(const engine::PointerEvent& event) {
  if (!handing_on_) return;
  handing_on_ = false;
  HandOn(&Component::OnPointerUp, event);
  Retire();
}

void EarlyTouch::OnUpdate(double) {
  // While a touch is being handed on, retiring is left to OnPointerUp, so the item still gets its
  // drags and release.
  if (!handing_on_ && ItemsTurnHasCome()) Retire();
}

void EarlyTouch::HandOn(void (Component::*call)(const engine::PointerEvent&),
                        const engine::PointerEvent& event) {
  engine::Object* waiting = item.get();
  if (!waiting) return;
  for (const auto& component : waiting->Components()) {
    if (component->IsActiveAndEnabled() && component->HandlesPointer()) {
      (component.get()->*call)(event);
    }
  }
}

bool EarlyTouch::ItemsTurnHasCome() const {
  const engine::Object* waiting = item.get();
  // An item that is gone counts as one whose turn has come, so this retires and HandOn finds
  // nobody to call.
  return !waiting || waiting->GetComponent<engine::BoxCollider>()->Enabled();
}

void EarlyTouch::Retire() {
  // An unfinished wiggle must not fight the item's own moves.
  if (wiggling_ && item) {
    step_.Kill();
    item->transform().SetRotation(rest_angle_);
    wiggling_ = false;
  }
  object().GetComponent<engine::BoxCollider>()->SetEnabled(false);
  SetEnabled(false);
}

}  // namespace game
