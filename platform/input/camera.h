#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace engine {

// The orthographic camera, centred at (0, 0). The design frame, 16:9 and 10 world units tall,
// always fits the window whole and undistorted: a wider window shows more at the sides, a
// narrower one (a 4:3 or 16:10 tablet) more above and below, so nothing at the frame's edges
// is ever cut off.
class Camera {
 public:
  static constexpr float kDesignHeight = 10.0f;
  static constexpr float kDesignAspect = 16.0f / 9.0f;
  static constexpr float kDesignWidth = kDesignHeight * kDesignAspect;

  void SetViewport(int width_px, int height_px);
  int ViewportWidth() const { return width_px_; }
  int ViewportHeight() const { return height_px_; }
  // Pixels per world unit: 108 for a 1920x1080 window.
  float PixelsPerUnit() const {
    float by_height = height_px_ / kDesignHeight, by_width = width_px_ / kDesignWidth;
    return by_height < by_width ? by_height : by_width;
  }
  // The world units the window shows across and from bottom to top.
  float WorldWidth() const { return width_px_ / PixelsPerUnit(); }
  float WorldHeight() const { return height_px_ / PixelsPerUnit(); }

  // Screen pixels have y down and (0, 0) at the top left; world y is up. `depth` is the world z
  // of the returned point.
  Vec3 ScreenToWorld(Vec2 screen, float depth = 0) const;
  Vec2 WorldToScreen(Vec3 world) const;

  // How far each edge of the window's view lies beyond the design frame's: zero at 16:9, x > 0
  // on a wider window, y > 0 on a narrower one.
  Vec2 EdgeOverhang() const {
    return {0.5f * (WorldWidth() - kDesignWidth), 0.5f * (WorldHeight() - kDesignHeight)};
  }

  // `on_change` runs whenever the view changes shape (a resize, a screenshot of another size),
  // before anything is drawn at the new shape, until StopListening with the same owner.
  void ListenForShape(const void* owner, std::function<void()> on_change);
  void StopListening(const void* owner);

 private:
  struct ShapeListener {
    const void* owner;
    std::function<void()> on_change;
  };

  int width_px_ = 1920;
  int height_px_ = 1080;
  std::vector<ShapeListener> shape_listeners_;
};

}  // namespace engine
