#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

// An axis-aligned box on its object, `size` world units across around the object's position
// plus `offset`, both scaled by the object's world scale (rotation is ignored: the game's
// colliders are upright). Triggers report contacts; every enabled collider on an active object
// can also be a pointer target.
class BoxCollider : public Component {
 public:
  static void Reflect(TypeBuilder<BoxCollider>& type);

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  bool IsTrigger() const { return is_trigger_; }
  void SetTrigger(bool trigger) { is_trigger_ = trigger; }

  struct Box {
    float min_x, min_y, max_x, max_y;
    bool Contains(float x, float y) const {
      return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
    }
    bool Overlaps(const Box& o) const {
      return min_x < o.max_x && o.min_x < max_x && min_y < o.max_y && o.min_y < max_y;
    }
  };
  Box WorldBox() const;

 protected:
  void OnCreate() override;

 private:
  Vec2 size_{1, 1};
  Vec2 offset_{0, 0};
  bool is_trigger_ = true;
};

}  // namespace engine
