#pragma once

#include <string>

#include "platform/core/type_registry.h"

namespace engine {

// An operation of some component on a target object, called by name: what a button press or
// an animation event does. Scene files write it as
//   {"target": "Canvas/Selection", "operation": "SelectCake", "arg": 2}
// ("target" defaults to the object that holds the binding; "arg" is a number, a string or,
// with "arg_object", an object path).
struct OperationBinding {
  Ref<Object> target;
  std::string operation;
  OperationArg arg;

  // Calls the operation on the first live component of the target that has it. False if the
  // target is gone or none of its components has the operation.
  bool Call() const;
  // The argument as script targets write it: "SelectCake(2)", or "SelectCake".
  std::string Signature() const;
};

template <>
struct FieldCodec<OperationBinding> {
  static constexpr const char* kind =
      "an operation binding {\"target\": path, \"operation\": name, \"arg\": value}";
  static bool Read(const nlohmann::json& v, OperationBinding& out, FieldContext& ctx);
  // Always with its "target", the path of the object it calls (null once that is gone).
  static nlohmann::json Write(const OperationBinding& value);
};

// The binding's holder: the object whose component is being loaded, so a binding with no
// "target" calls its own object. Set by the scene loader around each component's fields.
void SetBindingOwner(Object* owner);
// The current holder, for codecs of other values that name objects relative to it.
Object* BindingOwner();

}  // namespace engine
