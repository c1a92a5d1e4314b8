/*
 * Runs an operation on a scene object by name, for one script line. The target text is resolved to
 * an object, that object's components are searched for the operation, and the written argument is
 * converted to the kind the operation declares. The operation is invoked only after all of this
 * has succeeded, so a failure reported from here means that it did not run.
 */
#include "app/script_call.h"

#include <vector>

#include "app/number_text.h"
#include "app/target_resolver.h"
#include "platform/core/object.h"
#include "platform/core/type_registry.h"
#include "platform/scene/closest_name.h"

namespace cakeparty {
namespace {

using engine::ArgKind;

const char* ArgWanted(ArgKind kind) {
  switch (kind) {
    case ArgKind::kNone:
      return "no argument";
    case ArgKind::kInt:
      return "a whole number";
    case ArgKind::kString:
      return "a string";
    case ArgKind::kObject:
      return "an object (a target)";
  }
  return "";
}

// Climbs from each component's own type through its bases, so inherited operations are named too.
// A name appears twice when two components share it.
std::vector<std::string> OperationNames(const engine::Object& object) {
  std::vector<std::string> names;
  for (const auto& component : object.Components()) {
    if (!component->IsAlive()) continue;
    for (const engine::TypeInfo* t = component->type(); t; t = t->base) {
      for (const engine::OperationInfo& op : t->operations) names.push_back(op.name);
    }
  }
  return names;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

StepFailure CallOperation(engine::World& world, const std::string& target,
                          const std::string& operation, const std::string& arg, bool has_arg) {
  TargetLookup found = FindTargetAnywhere(world, target);
  if (!found.object) return {"a target " + target, found.error};
  engine::Object& object = *found.object;

  engine::Component* component = nullptr;
  const engine::OperationInfo* op = nullptr;
  // The first live component that has the operation wins, in component order. `op` and `component`
  // are set together, so testing `op` alone covers both.
  for (const auto& c : object.Components()) {
    if (!c->IsAlive() || !c->type()) continue;
    if ((op = c->type()->FindOperation(operation))) {
      component = c.get();
      break;
    }
  }
  if (!op) {
    std::vector<std::string> names = OperationNames(object);
    std::string hint = engine::DidYouMean(operation, names);
    if (hint.empty() && !names.empty()) hint = " (it has: " + Listed(names) + ")";
    return {"an operation " + operation + " on " + object.Path(),
            "no component of \"" + object.Path() + "\" has it" + hint};
  }

  // has_arg, not an empty `arg`, tells whether an argument was written. Past these two checks,
  // every kind but kNone has text to convert.
  const std::string wanted = operation + " with " + ArgWanted(op->arg);
  if (op->arg == ArgKind::kNone && has_arg) return {wanted, "the argument \"" + arg + "\""};
  if (op->arg != ArgKind::kNone && !has_arg) return {wanted, "no argument"};
  engine::OperationArg value;
  switch (op->arg) {
    case ArgKind::kNone:
      break;
    case ArgKind::kInt: {
      int number = 0;
      if (!ReadWholeNumber(arg, number)) {
        // 2.5 and 3000000000 are numbers, just not ones an int operation takes.
        std::string found = "\"" + arg + "\"";
        // The value read here is dropped: it only tells a number such as 2.5 from text such as
        // abc, which gets no note on the range.
        double other = 0;
        if (ReadNumber(arg, other)) found += " (whole numbers go from -2147483648 to 2147483647)";
        return {wanted, found};
      }
      value = number;
      break;
    }
    case ArgKind::kString:
      value = arg;
      break;
    case ArgKind::kObject: {
      TargetLookup argument = FindTargetAnywhere(world, arg);
      if (!argument.object) return {wanted, argument.error};
      value = engine::Ref<engine::Object>(argument.object);
      break;
    }
  }
  op->call(*component, value);
  return {};
}

}  // namespace cakeparty
