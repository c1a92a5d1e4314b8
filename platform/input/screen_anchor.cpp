/*
 * Offsets an object from its scene position by the camera's edge overhang, signed per axis by the
 * chosen edge, when enabled and again each time the camera calls its shape listener.
 */
#include "platform/input/screen_anchor.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/input/camera.h"

namespace engine {
namespace {

// Which way the edge lies from the centre: -1 left or bottom, +1 right or top, 0 neither.
Vec2 Direction(ScreenEdge edge) {
  switch (edge) {
    case ScreenEdge::kTopLeft:
      return {-1, 1};
    case ScreenEdge::kTop:
      return {0, 1};
    case ScreenEdge::kTopRight:
      return {1, 1};
    case ScreenEdge::kLeft:
      return {-1, 0};
    case ScreenEdge::kRight:
      return {1, 0};
    case ScreenEdge::kBottomLeft:
      return {-1, -1};
    case ScreenEdge::kBottom:
      return {0, -1};
    case ScreenEdge::kBottomRight:
      return {1, -1};
  }
  return {0, 0};
}

}  // namespace

void ScreenAnchor::Reflect(TypeBuilder<ScreenAnchor>& type) {
  type.Field("edge", &ScreenAnchor::edge_);
}

void ScreenAnchor::OnEnable() {
  // Only the first enable records the position; by a later one Place has already moved the object,
  // and recording that would add the overhang twice.
  if (!has_authored_) {
    authored_ = object().transform().Position();
    has_authored_ = true;
  }
  Place();
  world().camera().ListenForShape(this, [this] { Place(); });
}

void ScreenAnchor::OnDisable() { world().camera().StopListening(this); }

void ScreenAnchor::Place() {
  const Vec2 overhang = world().camera().EdgeOverhang();
  const Vec2 direction = Direction(edge_);
  // Starting from the authored position keeps repeated calls from accumulating: authored x 5 with
  // overhang 2 at kTopRight gives 7 every time.
  object().transform().SetPosition({authored_.x + direction.x * overhang.x,
                                    authored_.y + direction.y * overhang.y, authored_.z});
}

}  // namespace engine
