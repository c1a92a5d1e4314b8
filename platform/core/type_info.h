#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <utility>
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

// A child the code reaches by its index under an object a field names (or under the
// component's own object), and what it uses there. The loader names a scene whose tree does not
// give it, so that a drawing-order edit that moves a child cannot pass unnoticed.
struct ChildRule {
  static constexpr int kEveryChild = -1;
  static constexpr int kParent = -2;
  // Child indexes from the object, outermost first; kEveryChild for each child at that step,
  // kParent for the parent. Empty: the object itself.
  std::vector<int> path;
  std::vector<std::type_index> components;  // components the code uses on that child
  std::string name;                         // the child's name in the scene, or "" for any
};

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
  // What the code reaches under the object the field names (under every entry, in a list).
  std::vector<ChildRule> children;
};

// How the rules see a field's value: how many entries a list holds, which entries (or, for a
// single reference, entry 0) are unset, and which objects it names.
struct FieldShape {
  std::function<std::size_t(const Component&)> size;  // null for a value that is not a list
  std::function<std::vector<std::size_t>(const Component&)> unset;  // null if never unset
  // The objects of the set entries (of a component reference, its object), in entry order;
  // null for a value that names no objects.
  std::function<std::vector<const Object*>(const Component&)> objects;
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
  // The list field of the same component that a whole-number argument indexes (see
  // TypeBuilder::Indexes), or "".
  std::string indexes;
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
  // Fields of those components in the scene that the code uses without looking (see
  // TypeBuilder::NeedsInScene): "name", or "name[N]" for entries 0 to N of a list.
  std::vector<std::pair<std::type_index, std::string>> fields_in_scene;
  // Children of the component's own object that the code reaches by index.
  std::vector<ChildRule> own_children;

  // Own first, then the base types'.
  const FieldInfo* FindField(const std::string& field_name) const;
  const OperationInfo* FindOperation(const std::string& operation_name) const;
  bool IsA(const TypeInfo& other) const;
};

// What is wrong with calling `operation` of `component` with `n`, when the operation indexes a
// list (OperationInfo::indexes) that has no entry n, such as "SelectCake(9):
// CakeSelection.cakeButtons has no item 9 (it holds 7)"; "" when nothing is.
std::string IndexProblem(const Component& component, const TypeInfo& type,
                         const OperationInfo& operation, int n);

}  // namespace engine
