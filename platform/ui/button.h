#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/operation_binding.h"

namespace engine {

class Image;

// A pressable picture: a press on its object's Image (while the button is enabled and
// interactable) calls the bound operations in order and plays a small press feedback.
class Button : public Component {
 public:
  static void Reflect(TypeBuilder<Button>& type);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Enabled, interactable and on an active object: a press would register.
  bool AcceptsPress() const { return IsActiveAndEnabled() && interactable_; }
  const std::vector<OperationBinding>& OnClick() const { return on_click_; }
  void AddOnClick(OperationBinding binding) { on_click_.push_back(std::move(binding)); }

  // The image that gives the button its shape and hit area: its own object's.
  Image* TargetImage() const;
  // What the pointer calls when a press is released over the button (the pointer checks
  // AcceptsPress). Calls every binding in order; one that fails logs a line and the rest still
  // run.
  void Click();
  // Press feedback: pressed shrinks the object by press_scale, released restores its scale,
  // unless something else (a tween) has changed the scale in between.
  void SetPressed(bool pressed);
  bool IsPressed() const { return pressed_; }
  float PressScale() const { return press_scale_; }
  void SetPressScale(float scale) { press_scale_ = scale; }

 protected:
  // A button hidden while held comes back at its own size.
  void OnDisable() override { SetPressed(false); }

 private:
  void LogFailedCall(const OperationBinding& binding) const;

  std::vector<OperationBinding> on_click_;
  bool interactable_ = true;
  bool pressed_ = false;
  float press_scale_ = 0.94f;
  Vec3 released_scale_;
  Vec3 pressed_scale_;
};

}  // namespace engine
