#include "platform/input/pointer_input.h"

#include "platform/core/object.h"
#include "platform/ui/button.h"

namespace engine {
PointerInput::PointerInput(World& world, const Camera& camera) : world_(world), camera_(camera) {}
void PointerInput::Press(Vec2 screen) { position_ = screen; }
void PointerInput::MoveTo(Vec2 screen) { position_ = screen; }
void PointerInput::Release() {}
void PointerInput::Dispatch() {}
Object* PointerInput::TargetAt(Vec3) const { return nullptr; }
}  // namespace engine
