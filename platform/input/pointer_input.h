#pragma once

#include <vector>

#include "platform/core/ref.h"
#include "platform/input/pointer_event.h"

namespace engine {

class World;
class Camera;
class Component;
class Button;
class Object;

// The one pointer (a mouse, or the first finger). Backends and the script runner report its
// state at any time; Dispatch, once a frame as the frame's input phase, turns it into calls:
// - a press goes to the front-most target under the pointer: an enabled, interactable Button's
//   image, or an enabled BoxCollider whose object has a component that handles the pointer;
//   later siblings and children are in front, and covers and plain images let presses through;
// - while held, the pressed target's components get OnPointerDrag on every frame after the
//   press frame (the press itself already told them where the pointer is);
// - the release goes to the same target once, wherever the pointer is; a button clicks if the
//   pointer is still over it and it still accepts presses.
// A press and its release reported within one frame are both delivered, in order. A pressed
// target that is destroyed or deactivated gets nothing more.
class PointerInput {
 public:
  PointerInput(World& world, const Camera& camera);

  void Press(Vec2 screen);
  void MoveTo(Vec2 screen);
  void Release();
  // Ends the press without it counting: a held button is let go without a click, and a held
  // collider target gets its OnPointerUp, so that a drag ends where the pointer is. For a press
  // whose real release will never come (the window lost the focus).
  void Cancel();
  bool IsDown() const { return down_; }
  // How many presses began since the start: a press and its release within one frame count too.
  unsigned long long Presses() const { return presses_; }
  Vec2 Position() const { return position_; }

  void Dispatch();

  // The front-most target at a world point: the object that would receive a press there.
  Object* TargetAt(Vec3 world) const;
  // The object the held press went to; null when nothing is held or it is gone.
  Object* PressedTarget() const { return pressed_.get(); }

 private:
  struct Hit {
    Object* object = nullptr;
    Button* button = nullptr;  // null for a collider target
  };
  struct Recorded {
    enum class Kind { kPress, kRelease, kCancel } kind;
    Vec2 screen;
  };

  Hit HitAt(Vec3 world) const;
  PointerEvent EventAt(Vec2 screen) const;
  void BeginPress(Vec2 screen);
  void EndPress(Vec2 screen, bool counts);
  void Drag();
  // The held target if it may still be told things; otherwise forgets the press.
  Object* HeldTarget();
  void Forget();

  World& world_;
  const Camera& camera_;
  Vec2 position_{0, 0};
  bool down_ = false;
  unsigned long long presses_ = 0;
  // Presses and releases since the last Dispatch, in the order they happened.
  std::vector<Recorded> recorded_;
  Ref<Object> pressed_;
  Ref<Button> pressed_button_;
  // A press on a button stays the button's even if the button goes away while held.
  bool pressed_on_button_ = false;
};

}  // namespace engine
