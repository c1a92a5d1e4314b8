#include "platform/ui/button.h"

namespace engine {
void Button::Reflect(TypeBuilder<Button>&) {}
Image* Button::TargetImage() const { return nullptr; }
void Button::Click() {}
void Button::SetPressed(bool pressed) { pressed_ = pressed; }
}  // namespace engine
