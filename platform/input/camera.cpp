#include "platform/input/camera.h"

namespace engine {
void Camera::SetViewport(int width_px, int height_px) {
  width_px_ = width_px;
  height_px_ = height_px;
}
Vec3 Camera::ScreenToWorld(Vec2, float depth) const { return {0, 0, depth}; }
Vec2 Camera::WorldToScreen(Vec3) const { return {}; }
}  // namespace engine
