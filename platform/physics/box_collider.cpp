#include "platform/physics/box_collider.h"

namespace engine {
void BoxCollider::Reflect(TypeBuilder<BoxCollider>&) {}
BoxCollider::Box BoxCollider::WorldBox() const { return {}; }
void BoxCollider::OnCreate() {}
}  // namespace engine
