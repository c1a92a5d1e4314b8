#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/ref.h"

namespace engine {

class Component;
class Object;

// The argument of an operation reached by name: none, a whole number, a string or an object.
using OperationArg = std::variant<std::monostate, int, std::string, Ref<Object>>;
enum class ArgKind { kNone, kInt, kString, kObject };

// What the code relies on in a field, checked once the scene's values are all read (the rules
// are declared on the type: TypeBuilder::Required and the list rules beside it).
struct FieldRules {
  bool required = false;      // a reference that must be set; in a list, every entry
  std::size_t min_items = 0;  // a list holding at least this many entries
  std::vector<std::string> at_least_as_long_as;  // other list fields of the same component
  std::vector<std::string> as_long_as;           // ... that must be exactly as long
  std::string defines_count;   // this list's length is the game-wide count of that name
  std::string at_least_count;  // this list holds `per_count` entries for each of that count
  std::size_t per_count = 1;
  bool address = false;  // a string the game opens: https:, or empty for the game's own page
};

// How the rules see a field's value: how many entries a list holds, and which entries (or,
// for a single reference, entry 0) are unset.
struct FieldShape {
  std::function<std::size_t(const Component&)> size;  // null for a value that is not a list
  std::function<std::vector<std::size_t>(const Component&)> unset;  // null if never unset
};

struct FieldInfo {
  std::string name;
  std::string kind;
  std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
  FieldShape shape;
  FieldRules rules;
  // The value now, in its scene-file form.
  std::function<nlohmann::json(const Component&)> write;
  // State the component keeps but a scene does not set (see TypeBuilder::State).
  bool state = false;
};

struct OperationInfo {
  std::string name;
  ArgKind arg;
  std::function<void(Component&, const OperationArg&)> call;
};

// A component type as scene files and name-bound calls see it.
struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::type_index cpp_type = typeid(void);
  std::function<Component&(Object&)> create;  // null for abstract types
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Component types that must be somewhere in the same scene (such as the sound manager), and
  // on the component's own object (such as the collider a draggable item moves with).
  std::vector<std::type_index> needs_in_scene;
  std::vector<std::type_index> needs_on_object;

  // Own first, then the base types'.
  const FieldInfo* FindField(const std::string& field_name) const;
  const OperationInfo* FindOperation(const std::string& operation_name) const;
  bool IsA(const TypeInfo& other) const;
};

}  // namespace engine
