#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/type_builder.h"
#include "platform/core/type_info.h"

namespace engine {

// Every component type the scenes may name. Types are added explicitly at start-up
// (RegisterPlatformTypes, RegisterGameTypes), so nothing depends on static initialisation.
class TypeRegistry {
 public:
  // Adds type T under its scene-file name with base type B (Component for none). T supplies
  // `static void Reflect(TypeBuilder<T>&)`.
  template <class T, class B = Component>
  void Add(const std::string& name);

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return types_; }

 private:
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> by_name_;
  std::map<std::type_index, TypeInfo*> by_type_;
};

template <class T, class B>
void TypeRegistry::Add(const std::string& name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cpp_type = typeid(T);
  if constexpr (!std::is_same_v<B, Component>) {
    info->base = Find(typeid(B));
  }
  if constexpr (!std::is_abstract_v<T>) {
    info->create = [](Object& object) -> Component& { return object.template AddComponent<T>(); };
  }
  TypeBuilder<T> builder(*info);
  T::Reflect(builder);
  by_name_[name] = info.get();
  by_type_[typeid(T)] = info.get();
  types_.push_back(std::move(info));
}

}  // namespace engine
