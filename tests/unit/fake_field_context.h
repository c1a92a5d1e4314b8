#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/operation_binding.h"
#include "platform/core/world.h"

namespace engine::testing {

// Resolves scene-file values the way a scene does (objects by path from the roots, sprites
// and sounds by name) and keeps every reported problem, so that field codecs can be tried
// without a scene file.
class FakeFieldContext : public FieldContext {
 public:
  FakeFieldContext(World& world, const Assets& assets) : world_(world), assets_(assets) {}

  Object* ResolveObject(const std::string& path) override {
    Object* object = world_.Find(path);
    if (!object) Error("no object \"" + path + "\"");
    return object;
  }
  Component* ResolveComponent(const std::string& path, std::type_index type,
                              const std::string&) override {
    Object* object = ResolveObject(path);
    if (!object) return nullptr;
    // A field of a base type takes a component of any of its kinds, as in a scene.
    const TypeInfo* wanted = world_.types().Find(type);
    for (const auto& c : object->Components()) {
      if (!c->IsAlive()) continue;
      if ((wanted && c->type() && c->type()->IsA(*wanted)) || std::type_index(typeid(*c)) == type) {
        return c.get();
      }
    }
    Error("\"" + path + "\" has no such component");
    return nullptr;
  }
  const Sprite* ResolveSprite(const std::string& name) override {
    const Sprite* sprite = assets_.FindSprite(name);
    if (!sprite) Error("no sprite \"" + name + "\"");
    return sprite;
  }
  const SoundAsset* ResolveSound(const std::string& name) override {
    const SoundAsset* sound = assets_.FindSound(name);
    if (!sound) Error("no sound \"" + name + "\"");
    return sound;
  }
  void Error(const std::string& message) override { errors.push_back(message); }

  // Sets a component's fields from a scene-file object, as the scene loader does: the
  // component's object owns the bindings read meanwhile, and a value of the wrong kind is a
  // problem too.
  void ReadFields(Component& component, const nlohmann::json& fields) {
    SetBindingOwner(&component.object());
    for (const auto& [key, value] : fields.items()) {
      const FieldInfo* field = component.type()->FindField(key);
      if (!field) {
        Error("unknown field " + key);
      } else if (!field->read(component, value, *this)) {
        Error(key + ": expected " + field->kind);
      }
    }
    SetBindingOwner(nullptr);
  }

  // Adds a T to `object` with `fields` set before it is created and enabled.
  template <class T>
  T& Add(Object& object, const nlohmann::json& fields) {
    world_.SuspendLifecycle();
    T& component = object.AddComponent<T>();
    ReadFields(component, fields);
    world_.ResumeLifecycle();
    return component;
  }

  std::vector<std::string> errors;

 private:
  World& world_;
  const Assets& assets_;
};

}  // namespace engine::testing
