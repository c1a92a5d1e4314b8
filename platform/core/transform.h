#pragma once

#include "platform/core/math.h"

namespace engine {

class Object;

// Placement of an object: local position, rotation about z (degrees) and local scale, relative
// to its parent. World values are derived through the parents on each read: hierarchies here
// are shallow and reads are few, so nothing is cached that could go stale.
class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  Object& object() const { return owner_; }

  Vec3 LocalPosition() const { return local_position_; }
  void SetLocalPosition(Vec3 p) { local_position_ = p; }
  float LocalRotation() const { return local_rotation_; }
  void SetLocalRotation(float degrees) { local_rotation_ = degrees; }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalScale(Vec3 s) { local_scale_ = s; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  // World rotation about z, in degrees.
  float Rotation() const;
  void SetRotation(float world_degrees);
  // The scale that the parents and the object's own scale give together.
  Vec3 LossyScale() const;

  // A point in this object's local space, placed in the world, and the reverse.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

 private:
  Object& owner_;
  Vec3 local_position_;
  float local_rotation_ = 0;
  Vec3 local_scale_{1, 1, 1};
};

}  // namespace engine
