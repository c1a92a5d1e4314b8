#include "platform/physics/box_collider.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace engine {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type) {
  type.Field("size", &BoxCollider::size_)
      .Field("offset", &BoxCollider::offset_)
      .Field("is_trigger", &BoxCollider::is_trigger_);
}

BoxCollider::Box BoxCollider::WorldBox() const {
  const Vec3 position = transform().Position();
  const Vec3 scale = transform().LossyScale();
  const float center_x = position.x + offset_.x * scale.x;
  const float center_y = position.y + offset_.y * scale.y;
  const float half_w = 0.5f * size_.x * std::fabs(scale.x);
  const float half_h = 0.5f * size_.y * std::fabs(scale.y);
  return {center_x - half_w, center_y - half_h, center_x + half_w, center_y + half_h};
}

void BoxCollider::OnCreate() {
  // A world built for a unit test may run without physics; its colliders are only hit areas.
  if (world().HasPhysics()) world().physics().Register(*this);
}

}  // namespace engine
