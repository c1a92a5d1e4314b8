#pragma once

#include "platform/core/ref.h"
#include "platform/input/pointer_event.h"

namespace engine {

class World;
class Camera;
class Component;
class Button;
class Object;

// The one pointer (a mouse, or the first finger). Backends and the script runner report its
// state; Dispatch, once a frame, turns it into calls:
// - a press goes to the front-most target under the pointer: an enabled, interactable Button's
//   image, or an enabled BoxCollider whose object has a component that handles the pointer;
//   later siblings are in front, and covers and plain images let presses through;
// - while held, the pressed target's components get OnPointerDrag every frame;
// - the release goes to the same target once, wherever the pointer is; a button clicks if the
//   pointer is still over it and it still accepts presses.
class PointerInput {
 public:
  PointerInput(World& world, const Camera& camera);

  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  bool IsDown() const { return down_; }
  Vec2 Position() const { return position_; }

  void Dispatch();

  // The front-most target at a world point: the object that would receive a press there.
  Object* TargetAt(Vec3 world) const;

 private:
  World& world_;
  const Camera& camera_;
  Vec2 position_{0, 0};
  bool down_ = false;
  bool press_pending_ = false;
  bool release_pending_ = false;
  Ref<Object> pressed_;
  Ref<Button> pressed_button_;
};

}  // namespace engine
