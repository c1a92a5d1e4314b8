#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {

class Component;
class World;

// A scene object: a name, an active flag, a place in the hierarchy, a transform and its
// components. Objects belong to a World, which creates and sweeps them.
class Object : public Lifetime {
 public:
  Object(World& world, std::string name);
  ~Object();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  Object* Parent() const { return parent_; }
  // Re-parents this object; its world placement is kept unless `keep_world` is false.
  void SetParent(Object* parent, bool keep_world = true);
  std::size_t ChildCount() const { return children_.size(); }
  Object* Child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<Object*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Object path from the scene root, names joined by '/'.
  std::string Path() const;
  // A descendant by a path of names relative to this object ("Shelf/Flour").
  Object* Find(const std::string& path) const;

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class World;
  Component& Attach(std::unique_ptr<Component> component, std::type_index type);
  void PropagateActive(bool was_active);
  std::vector<Object*>& SiblingList();

  World& world_;
  std::string name_;
  Transform transform_;
  bool active_ = true;
  bool destroyed_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "platform/core/component.h"

namespace engine {

template <class T, class... Args>
T& Object::AddComponent(Args&&... args) {
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  return static_cast<T&>(Attach(std::move(component), typeid(T)));
}

template <class T>
T* Object::GetComponent() const {
  for (const auto& c : components_) {
    if (c->IsAlive()) {
      if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
    }
  }
  return nullptr;
}

}  // namespace engine
