/*
 * Builds a JSON picture of an object from its transform and the registered fields of its
 * components. Field values go through the same writers the type registry holds, so a newly
 * registered field shows up here without a change. The ordered JSON type keeps keys in the order
 * they are set.
 */
#include "app/inspect.h"

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_registry.h"

namespace cakeparty {
namespace {

using engine::FieldCodec;
using engine::Vec3;

nlohmann::ordered_json InspectComponent(const engine::Component& component) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const engine::TypeInfo* type = component.type();
  out["type"] = type ? nlohmann::ordered_json(type->name) : nullptr;
  out["enabled"] = component.Enabled();
  // Without type information there is no field table to walk, so the type stays null and only the
  // enabled flag follows.
  if (!type) return out;
  std::vector<const engine::TypeInfo*> chain;
  // The walk goes from the component's type up to its root, and inserting at the front turns that
  // round: base fields are written first.
  for (const engine::TypeInfo* t = type; t; t = t->base) chain.insert(chain.begin(), t);
  for (const engine::TypeInfo* t : chain) {
    for (const engine::FieldInfo& field : t->fields) {
      // A type's own field of a base's name hides the base's, as it does for scene files.
      if (!field.write || type->FindField(field.name) != &field) continue;
      out[field.name] = field.write(component);
    }
  }
  return out;
}

}  // namespace

nlohmann::ordered_json InspectObject(const engine::Object& object) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  const engine::Transform& transform = object.transform();
  out["path"] = object.Path();
  out["active"] = object.ActiveInHierarchy();
  out["sibling_index"] = object.SiblingIndex();
  out["position"] = FieldCodec<Vec3>::Write(transform.Position());
  out["rotation"] = FieldCodec<float>::Write(transform.Rotation());
  out["scale"] = FieldCodec<Vec3>::Write(transform.LocalScale());
  nlohmann::ordered_json components = nlohmann::ordered_json::array();
  for (const auto& component : object.Components()) {
    // Dead components are left out, so a position in this array need not be the component's
    // position on the object.
    if (component->IsAlive()) components.push_back(InspectComponent(*component));
  }
  out["components"] = std::move(components);
  return out;
}

}  // namespace cakeparty
