/*
 * Turns a named operation and its argument into a call on a component, and converts such a binding
 * to and from JSON. Read takes its default target from a file-wide owner pointer, so
 * SetBindingOwner has to run before a binding that leaves out "target" is read. It then checks the
 * operation name and argument kind against the target's component types, which means those
 * components must already be on the object. Checks that depend on the length of a list are handed
 * to the context to run later. Call looks the operation up again by name each time.
 */
#include "platform/core/operation_binding.h"

#include "platform/core/object.h"

namespace engine {
namespace {
// A plain pointer that does not notice the object's destruction. While it is null, a binding
// without "target" is read with an empty target and its operation goes unchecked.
Object* g_binding_owner = nullptr;

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::kNone:
      return "no argument";
    case ArgKind::kInt:
      return "a whole number";
    case ArgKind::kString:
      return "a string";
    case ArgKind::kObject:
      return "an object (\"arg_object\")";
  }
  return "";
}
}  // namespace

void SetBindingOwner(Object* owner) { g_binding_owner = owner; }
Object* BindingOwner() { return g_binding_owner; }

bool OperationBinding::Call() const {
  Object* object = target.get();
  if (!object) return false;
  for (const auto& component : object->Components()) {
    // A destroyed component stays in the object's list until World::Sweep, so it has to be skipped
    // here.
    if (!component->IsAlive() || !component->type()) continue;
    if (const OperationInfo* op = component->type()->FindOperation(operation)) {
      op->call(*component, arg);
      return true;
    }
  }
  return false;
}

std::string OperationBinding::Signature() const {
  if (const int* i = std::get_if<int>(&arg)) return operation + "(" + std::to_string(*i) + ")";
  if (const std::string* s = std::get_if<std::string>(&arg)) return operation + "(" + *s + ")";
  // Reached for no argument and also for an object argument, which is left out of the text.
  return operation;
}

nlohmann::json FieldCodec<OperationBinding>::Write(const OperationBinding& value) {
  nlohmann::json out = {{"target", ObjectPathJson(value.target.get())},
                        {"operation", value.operation}};
  if (const int* i = std::get_if<int>(&value.arg)) out["arg"] = *i;
  if (const std::string* s = std::get_if<std::string>(&value.arg)) out["arg"] = *s;
  if (const Ref<Object>* o = std::get_if<Ref<Object>>(&value.arg)) {
    out["arg_object"] = ObjectPathJson(o->get());
  }
  return out;
}

bool FieldCodec<OperationBinding>::Read(const nlohmann::json& v, OperationBinding& out,
                                        FieldContext& ctx) {
  // False means the value does not have the form of a binding. Problems already reported through
  // the context return true instead.
  if (!v.is_object() || !v.contains("operation") || !v["operation"].is_string()) return false;
  for (const auto& [key, value] : v.items()) {
    if (key != "target" && key != "operation" && key != "arg" && key != "arg_object") {
      ctx.Error("unknown key \"" + key + "\" in an operation binding");
    }
  }
  out.operation = v["operation"].get<std::string>();
  Object* target = g_binding_owner;
  if (v.contains("target")) {
    if (!v["target"].is_string()) return false;
    target = ctx.ResolveObject(v["target"].get<std::string>());
    if (!target) return true;  // reported by the context
  }
  out.target = target;

  ArgKind given = ArgKind::kNone;
  // Tested before "arg", so the object wins when a binding gives both.
  if (v.contains("arg_object")) {
    given = ArgKind::kObject;
    if (!v["arg_object"].is_string()) return false;
    out.arg = Ref<Object>(ctx.ResolveObject(v["arg_object"].get<std::string>()));
  } else if (v.contains("arg")) {
    const auto& a = v["arg"];
    if (HoldsNumber<int>(a)) {
      given = ArgKind::kInt;
      out.arg = a.get<int>();
    } else if (a.is_string()) {
      given = ArgKind::kString;
      out.arg = a.get<std::string>();
    } else if (a.is_number_integer()) {
      // An integer that HoldsNumber turned down, such as 3000000000 where int has 32 bits.
      ctx.Error("\"arg\" " + a.dump() + " is beyond the whole numbers an operation takes");
      return true;
    } else {
      ctx.Error("\"arg\" should be a whole number or a string");
      return true;
    }
  }
  if (!target) return true;
  // The first component whose type has the operation settles the check, in the same order that
  // Call searches.
  for (const auto& component : target->Components()) {
    if (!component->type()) continue;
    if (const OperationInfo* op = component->type()->FindOperation(out.operation)) {
      // Kinds must match exactly: "arg": "2" gives kString, so an operation that takes kInt is
      // reported even though the text looks like a number.
      if (op->arg != given) {
        ctx.Error("operation \"" + out.operation + "\" of " + component->type()->name + " takes " +
                  ArgKindName(op->arg) + ", but the binding gives " + ArgKindName(given));
      } else if (const int* n = std::get_if<int>(&out.arg); n && !op->indexes.empty()) {
        // The list it indexes may be read after this binding.
        ctx.CheckLater([target = out.target, operation = out.operation, n = *n]() -> std::string {
          // The component is searched for again when the check runs. The captured Ref yields null
          // if the target has been destroyed by then, and the check reports nothing.
          const Component* owner = nullptr;
          const OperationInfo* found = nullptr;
          if (Object* object = target.get()) {
            for (const auto& c : object->Components()) {
              if (!c->type()) continue;
              if ((found = c->type()->FindOperation(operation))) {
                owner = c.get();
                break;
              }
            }
          }
          if (!owner) return "";
          std::string problem = IndexProblem(*owner, *owner->type(), *found, n);
          return problem.empty() ? "" : problem + " on \"" + target->Path() + "\"";
        });
      }
      return true;
    }
  }
  ctx.Error("no component of \"" + target->Path() + "\" has an operation \"" + out.operation +
            "\"");
  return true;
}

}  // namespace engine
