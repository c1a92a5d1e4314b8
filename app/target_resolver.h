#pragma once

#include <string>

#include "platform/core/math.h"

namespace engine {
class Object;
class World;
}  // namespace engine

namespace cakeparty {

// Finds the object a script TARGET names in the running scene:
//   Shelf/Flour          an object path from the scene root
//   Bowl                 the name that exactly one active object has
//   @FlourDrag           the active object that carries a component of that type
//   #PrivacyAccept       the active button bound to that operation
//   #SelectCake(2)       ... bound to it with that argument
// followed by an optional child path of names or [N] indexes: "#SelectCake(2)/[0]".
struct TargetLookup {
  engine::Object* object = nullptr;
  std::string error;  // what was looked for and what was found, when object is null
};

// With `active_only` false, inactive objects count too (for "expect inactive").
TargetLookup FindTarget(engine::World& world, const std::string& target, bool active_only = true);
// Active objects first, then all: a name one active object has still wins over inactive
// namesakes (for "inspect" and "call").
TargetLookup FindTargetAnywhere(engine::World& world, const std::string& target);

// The world point a tap on the object aims at: the centre of its collider, or its position.
engine::Vec3 AimPoint(const engine::Object& object);

}  // namespace cakeparty
