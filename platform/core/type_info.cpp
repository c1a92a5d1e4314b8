/*
 * Searches type descriptions by name along the chain of base types, and checks an operation's
 * index argument against the list it refers to. The lookups return pointers into the vectors of a
 * TypeInfo, so adding fields or operations afterwards can leave them dangling.
 */
#include "platform/core/type_info.h"

#include <string>

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& field_name) const {
  // The derived type comes first, so its field hides one of the same name in a base.
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const FieldInfo& f : t->fields) {
      if (f.name == field_name) return &f;
    }
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operation_name) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const OperationInfo& op : t->operations) {
      if (op.name == operation_name) return &op;
    }
  }
  return nullptr;
}

// Compares addresses, so a type counts as itself and a copied TypeInfo would not match.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

std::string IndexProblem(const Component& component, const TypeInfo& type,
                         const OperationInfo& operation, int n) {
  if (operation.indexes.empty()) return "";
  const FieldInfo* list = type.FindField(operation.indexes);
  if (!list || !list->shape.size) return "";
  const std::size_t size = list->shape.size(component);
  // The sign is tested before the cast to unsigned. With 7 items, 0 to 6 pass, while 7 and -1 are
  // reported.
  if (n >= 0 && static_cast<std::size_t>(n) < size) return "";
  return operation.name + "(" + std::to_string(n) + "): " + type.name + "." + list->name +
         " has no item " + std::to_string(n) + " (it holds " + std::to_string(size) + ")";
}

}  // namespace engine
