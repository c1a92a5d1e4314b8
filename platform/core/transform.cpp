/*
 * Converts between an object's local placement and the world by walking up the parents. Reads
 * recurse until an object without a parent, whose local values are its world values; the setters
 * convert a world value into the parent's space and store just the local result. Nothing is
 * cached, so a change to a parent shows in the next read of its children.
 */
#include "platform/core/transform.h"

#include <cmath>

#include "platform/core/object.h"

namespace engine {
namespace {

// Scales, then rotates about z, then offsets. Point (1, 0, 0) with scale 2, 90 degrees and offset
// (5, 0, 0) becomes (2, 0), then (0, 2), and ends near (5, 2, 0).
Vec3 Place(Vec3 p, Vec3 scale, float degrees, Vec3 offset) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float x = p.x * scale.x, y = p.y * scale.y;
  return {offset.x + c * x - s * y, offset.y + s * x + c * y, offset.z + p.z * scale.z};
}

// Undoes Place in reverse order: offset, rotation, scale.
Vec3 Unplace(Vec3 w, Vec3 scale, float degrees, Vec3 offset) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float dx = w.x - offset.x, dy = w.y - offset.y;
  float x = c * dx + s * dy, y = -s * dx + c * dy;
  // A zero scale cannot be undone, so that axis gives 0 instead of infinity or NaN.
  auto div = [](float v, float d) { return d == 0 ? 0.0f : v / d; };
  return {div(x, scale.x), div(y, scale.y), div(w.z - offset.z, scale.z)};
}

}  // namespace

Vec3 Transform::TransformPoint(Vec3 local) const {
  return Place(local, LossyScale(), Rotation(), Position());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  return Unplace(world, LossyScale(), Rotation(), Position());
}

Vec3 Transform::Position() const {
  const Object* parent = owner_.Parent();
  return parent ? parent->transform().TransformPoint(local_position_) : local_position_;
}

void Transform::SetPosition(Vec3 world) {
  const Object* parent = owner_.Parent();
  local_position_ = parent ? parent->transform().InverseTransformPoint(world) : world;
}

// Angles add up without wrapping: 350 under a parent at 20 reads as 370.
float Transform::Rotation() const {
  const Object* parent = owner_.Parent();
  return parent ? parent->transform().Rotation() + local_rotation_ : local_rotation_;
}

void Transform::SetRotation(float world_degrees) {
  const Object* parent = owner_.Parent();
  local_rotation_ = parent ? world_degrees - parent->transform().Rotation() : world_degrees;
}

// Multiplies axis by axis and takes no account of rotations between the levels.
Vec3 Transform::LossyScale() const {
  const Object* parent = owner_.Parent();
  if (!parent) return local_scale_;
  Vec3 p = parent->transform().LossyScale();
  return {p.x * local_scale_.x, p.y * local_scale_.y, p.z * local_scale_.z};
}

}  // namespace engine
