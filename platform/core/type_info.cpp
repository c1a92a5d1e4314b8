#include "platform/core/type_info.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(const std::string& field_name) const {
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

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (t == &other) return true;
  }
  return false;
}

}  // namespace engine
