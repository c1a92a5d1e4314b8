#include "platform/input/camera.h"

namespace engine {

void Camera::SetViewport(int width_px, int height_px) {
  // A minimised window reports zero pixels; keep the last usable shape rather than divide by it.
  if (width_px <= 0 || height_px <= 0) return;
  width_px_ = width_px;
  height_px_ = height_px;
}

Vec3 Camera::ScreenToWorld(Vec2 screen, float depth) const {
  const float ppu = PixelsPerUnit();
  return {(screen.x - 0.5f * width_px_) / ppu, (0.5f * height_px_ - screen.y) / ppu, depth};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  const float ppu = PixelsPerUnit();
  return {0.5f * width_px_ + world.x * ppu, 0.5f * height_px_ - world.y * ppu};
}

}  // namespace engine
