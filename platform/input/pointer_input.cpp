/*
 * Turns pointer reports into button clicks and component calls. Press, MoveTo, Release and Cancel
 * only note what happened; Dispatch then replays the noted presses and endings in order. A press
 * picks the front-most target under it, and that target keeps the drags and the ending even when
 * the pointer has left it. Buttons show as pressed and click on release, while other targets hear
 * down, drag and up.
 */
#include "platform/input/pointer_input.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/camera.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace engine {
namespace {

// The button's hit area: its image's rectangle at the object's world scale, upright.
bool OverButton(const Button& button, Vec3 world) {
  const Image* image = button.TargetImage();
  // Without a visible image that accepts raycasts, the button cannot be hit at all.
  if (!image || !image->IsActiveAndEnabled() || !image->RaycastTarget()) return false;
  const Vec3 center = button.transform().Position();
  const Vec3 scale = button.transform().LossyScale();
  // A mirrored object has a negative scale, and fabs keeps its area: an image 2 wide at scale -1.5
  // reaches 1.5 to either side.
  const float half_w = 0.5f * image->Size().x * std::fabs(scale.x);
  const float half_h = 0.5f * image->Size().y * std::fabs(scale.y);
  return std::fabs(world.x - center.x) <= half_w && std::fabs(world.y - center.y) <= half_h;
}

bool HandlesPointer(const Component& c) { return c.IsActiveAndEnabled() && c.HandlesPointer(); }

// The handler and the collider may be different components of the object, but both must be active
// and enabled.
bool ColliderTargetAt(const Object& object, Vec3 world) {
  bool handled = false;
  bool hit = false;
  for (const auto& component : object.Components()) {
    if (HandlesPointer(*component)) handled = true;
    // After a hit the boxes need no more tests, yet the loop goes on, since the handler may come
    // later in the list.
    if (hit || !component->IsActiveAndEnabled()) continue;
    if (const auto* collider = dynamic_cast<const BoxCollider*>(component.get())) {
      hit = collider->WorldBox().Contains(world.x, world.y);
    }
  }
  return handled && hit;
}

// Calls `call` on each live, enabled pointer handler of `object`; a handler may destroy or
// deactivate things, so each is checked just before its call.
void CallHandlers(Object& object, void (Component::*call)(const PointerEvent&),
                  const PointerEvent& event) {
  const auto& components = object.Components();
  // Counted before the first call, so a component that a handler adds does not hear this event.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& component = *components[i];
    if (HandlesPointer(component)) (component.*call)(event);
  }
}

}  // namespace

PointerInput::PointerInput(World& world, const Camera& camera) : world_(world), camera_(camera) {
  recorded_.reserve(8);
}

void PointerInput::Press(Vec2 screen) {
  position_ = screen;
  if (down_) return;  // a second finger or a repeated press is not a new press
  down_ = true;
  ++presses_;
  // The press keeps its own position, so a pointer that moves on before Dispatch still hits what
  // was under it here.
  recorded_.push_back({Recorded::Kind::kPress, screen});
}

void PointerInput::MoveTo(Vec2 screen) { position_ = screen; }

void PointerInput::Release() {
  if (!down_) return;
  down_ = false;
  // A release brings no position of its own and ends at the last one reported.
  recorded_.push_back({Recorded::Kind::kRelease, position_});
}

// Ends the press like Release, except that a held button does not click; other targets still get
// OnPointerUp.
void PointerInput::Cancel() {
  if (!down_) return;
  down_ = false;
  recorded_.push_back({Recorded::Kind::kCancel, position_});
}

void PointerInput::Dispatch() {
  bool pressed_now = false;
  // Indexed: a handler may report more pointer state while this runs.
  for (std::size_t i = 0; i < recorded_.size(); ++i) {
    // A copy, because a handler that reports a new press can make the list reallocate.
    const Recorded r = recorded_[i];
    if (r.kind == Recorded::Kind::kPress) {
      BeginPress(r.screen);
      pressed_now = true;
    } else {
      EndPress(r.screen, r.kind == Recorded::Kind::kRelease);
      pressed_now = false;
    }
  }
  recorded_.clear();
  // The press itself is not also a drag. A pointer held since an earlier Dispatch drags on every
  // one, moved or not.
  if (down_ && !pressed_now) Drag();
}

Object* PointerInput::TargetAt(Vec3 world) const { return HitAt(world).object; }

PointerInput::Hit PointerInput::HitAt(Vec3 world) const {
  Hit front;
  // The walk is in drawing order, so the last hit is the one in front.
  world_.ForEachObject([&](Object& object) {
    if (!object.ActiveInHierarchy()) return;
    // The button is tried before the colliders, so an object with both counts as a button wherever
    // its image is hit.
    if (Button* button = object.GetComponent<Button>();
        button && button->AcceptsPress() && OverButton(*button, world)) {
      front = {&object, button};
    } else if (ColliderTargetAt(object, world)) {
      front = {&object, nullptr};
    }
  });
  return front;
}

PointerEvent PointerInput::EventAt(Vec2 screen) const {
  return {screen, camera_.ScreenToWorld(screen, 0)};
}

void PointerInput::BeginPress(Vec2 screen) {
  Forget();
  const PointerEvent event = EventAt(screen);
  const Hit hit = HitAt(event.world);
  if (!hit.object) return;
  pressed_ = hit.object;
  pressed_button_ = hit.button;
  // Kept apart from the reference, which reads null once the button is destroyed; the press must
  // not then pass for one on a collider.
  pressed_on_button_ = hit.button != nullptr;
  if (hit.button) {
    hit.button->SetPressed(true);
  } else {
    CallHandlers(*hit.object, &Component::OnPointerDown, event);
  }
}

void PointerInput::Drag() {
  Object* object = HeldTarget();
  if (!object || pressed_on_button_) return;
  CallHandlers(*object, &Component::OnPointerDrag, EventAt(position_));
}

void PointerInput::EndPress(Vec2 screen, bool counts) {
  Object* object = HeldTarget();
  const Ref<Button> button_ref = pressed_button_;
  const bool on_button = pressed_on_button_;
  // Forgotten before any call, so handlers run with no press held; the copies above carry what is
  // still needed.
  Forget();
  if (!object) return;
  const PointerEvent event = EventAt(screen);
  if (!on_button) {
    CallHandlers(*object, &Component::OnPointerUp, event);
  } else if (Button* button = button_ref.get()) {
    button->SetPressed(false);
    // The button must still accept presses and lie under the release point, so sliding off before
    // letting go gives no click.
    if (counts && button->AcceptsPress() && OverButton(*button, event.world)) button->Click();
  }
}

Object* PointerInput::HeldTarget() {
  Object* object = pressed_.get();
  if (object && object->ActiveInHierarchy()) return object;
  // A target that is destroyed or hidden loses the press for good; showing it again does not
  // resume the drag.
  Forget();
  return nullptr;
}

void PointerInput::Forget() {
  pressed_ = nullptr;
  pressed_button_ = nullptr;
  pressed_on_button_ = false;
}

}  // namespace engine
