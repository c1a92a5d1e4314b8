#pragma once

#include <utility>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

enum class ScreenEdge {
  kTopLeft,
  kTop,
  kTopRight,
  kLeft,
  kRight,
  kBottomLeft,
  kBottom,
  kBottomRight
};

template <>
struct EnumNames<ScreenEdge> {
  static constexpr std::pair<const char*, ScreenEdge> values[] = {
      {"top_left", ScreenEdge::kTopLeft},   {"top", ScreenEdge::kTop},
      {"top_right", ScreenEdge::kTopRight}, {"left", ScreenEdge::kLeft},
      {"right", ScreenEdge::kRight},        {"bottom_left", ScreenEdge::kBottomLeft},
      {"bottom", ScreenEdge::kBottom},      {"bottom_right", ScreenEdge::kBottomRight}};
};

// Keeps an object as far from a corner or an edge of the window as the scene places it from
// that corner of the 16:9 design frame, so that the buttons of the corners sit in the corners
// at every window shape, clear of what the scene lays out in the middle. The scene's position
// is the one at 16:9; the object moves only when the view changes shape.
class ScreenAnchor : public Component {
 public:
  static void Reflect(TypeBuilder<ScreenAnchor>& type);

  ScreenEdge edge() const { return edge_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Place();

  ScreenEdge edge_ = ScreenEdge::kTopLeft;
  Vec3 authored_{};
  bool has_authored_ = false;
};

}  // namespace engine
