/*
 * Looks up registered component types by scene-file name or by C++ type, giving null for one that
 * was not added.
 */
#include "platform/core/type_registry.h"

namespace engine {

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

}  // namespace engine
