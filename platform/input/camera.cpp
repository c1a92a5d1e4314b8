#include "platform/input/camera.h"

#include <algorithm>
#include <utility>

namespace engine {

void Camera::SetViewport(int width_px, int height_px) {
  // A minimised window reports zero pixels; keep the last usable shape rather than divide by it.
  if (width_px <= 0 || height_px <= 0) return;
  // Only a change of shape moves what is laid out by the view's edges; a window dragged from
  // 1280x720 to 1920x1080 keeps every edge where the frame's is.
  const bool reshaped = static_cast<long long>(width_px) * height_px_ !=
                        static_cast<long long>(height_px) * width_px_;
  width_px_ = width_px;
  height_px_ = height_px;
  if (!reshaped) return;
  // A copy: a listener may start or stop listening while it is told.
  const std::vector<ShapeListener> listeners = shape_listeners_;
  for (const ShapeListener& listener : listeners) listener.on_change();
}

void Camera::ListenForShape(const void* owner, std::function<void()> on_change) {
  StopListening(owner);
  shape_listeners_.push_back({owner, std::move(on_change)});
}

void Camera::StopListening(const void* owner) {
  std::erase_if(shape_listeners_,
                [owner](const ShapeListener& listener) { return listener.owner == owner; });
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
