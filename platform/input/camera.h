#pragma once

#include "platform/core/math.h"

namespace engine {

// The orthographic camera, centred at (0, 0) and 10 world units tall. The design frame is 16:9;
// a window of another shape shows more or less at the sides and never distorts.
class Camera {
 public:
  static constexpr float kWorldHeight = 10.0f;
  static constexpr float kDesignAspect = 16.0f / 9.0f;

  void SetViewport(int width_px, int height_px);
  int ViewportWidth() const { return width_px_; }
  int ViewportHeight() const { return height_px_; }
  // Pixels per world unit at the current window height (108 at 1080 pixels).
  float PixelsPerUnit() const { return height_px_ / kWorldHeight; }
  float WorldWidth() const { return kWorldHeight * width_px_ / height_px_; }

  // Screen pixels have y down and (0, 0) at the top left; world y is up. `depth` is the world z
  // of the returned point.
  Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
  Vec2 WorldToScreen(Vec3 world) const;

 private:
  int width_px_ = 1920;
  int height_px_ = 1080;
};

}  // namespace engine
