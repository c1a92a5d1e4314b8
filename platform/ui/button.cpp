/*
 * Runs a button's bound operations on a click and shrinks its object while it is held. SetPressed
 * remembers both the released and the pressed scale, so that a release can tell whether the scale
 * is still its own to restore.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace engine {

void Button::Reflect(TypeBuilder<Button>& type) {
  type.Field("interactable", &Button::interactable_)
      .Field("on_click", &Button::on_click_)
      .Field("press_scale", &Button::press_scale_)
      .State("accepts_press", &Button::AcceptsPress)
      .State("pressed", &Button::pressed_);
}

Image* Button::TargetImage() const { return object().GetComponent<Image>(); }

void Button::Click() {
  // By index: an operation may add bindings to this very button while the list is walked.
  const std::size_t count = on_click_.size();
  // The count is taken before the loop, so bindings added by an operation first run on the next
  // click.
  for (std::size_t i = 0; i < count; ++i) {
    if (!on_click_[i].Call()) LogFailedCall(on_click_[i]);
  }
}

void Button::SetPressed(bool pressed) {
  // A repeated press would otherwise save the shrunken scale as the released one: at 0.94, a scale
  // of 1 would go to 0.94, then 0.8836, and release would restore only 0.94.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  Transform& t = transform();
  if (pressed) {
    released_scale_ = t.LocalScale();
    pressed_scale_ = {released_scale_.x * press_scale_, released_scale_.y * press_scale_,
                      released_scale_.z};
    t.SetLocalScale(pressed_scale_);
  } else if (t.LocalScale() == pressed_scale_) {
    t.SetLocalScale(released_scale_);
  }
}

void Button::LogFailedCall(const OperationBinding& binding) const {
  Object* target = binding.target.get();
  std::string why = target ? "no component of \"" + target->Path() + "\" has it"
                           : std::string("its target is gone");
  world().trace().Emit("log", {{"line", "Button \"" + object().Path() + "\": could not call \"" +
                                            binding.Signature() + "\": " + why}});
}

}  // namespace engine
