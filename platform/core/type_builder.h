#pragma once

#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/field_shape.h"
#include "platform/core/type_info.h"

namespace engine {

class Component;
class Object;

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Rules for the field declared last; a scene that breaks one is refused with a problem line
  // naming the field, before any of its components runs.
  // The code uses the reference (or every entry of the list) without checking it.
  TypeBuilder& Required() {
    info_.fields.back().rules.required = true;
    return *this;
  }
  TypeBuilder& MinItems(std::size_t count) {
    info_.fields.back().rules.min_items = count;
    return *this;
  }
  // The string is opened as an address, so it must be one the game opens (AppServices::OpenUrl)
  // that a scene can name: an https: address, or empty for the component's own default.
  TypeBuilder& Address() {
    info_.fields.back().rules.address = true;
    return *this;
  }
  // Indexed in step with the other list, which may be shorter.
  TypeBuilder& AtLeastAsLongAs(const std::string& other_field) {
    info_.fields.back().rules.at_least_as_long_as.push_back(other_field);
    return *this;
  }
  TypeBuilder& AsLongAs(const std::string& other_field) {
    info_.fields.back().rules.as_long_as.push_back(other_field);
    return *this;
  }
  // The list's length is a count the whole game shares (such as the number of cakes); lists of
  // other scenes declare that they hold an entry for each with AtLeastCount.
  TypeBuilder& DefinesCount(const std::string& count) {
    info_.fields.back().rules.defines_count = count;
    return *this;
  }
  TypeBuilder& AtLeastCount(const std::string& count, std::size_t per = 1) {
    info_.fields.back().rules.at_least_count = count;
    info_.fields.back().rules.per_count = per;
    return *this;
  }
  // The code reaches the child at `path` (child indexes, ChildRule::kEveryChild for each child
  // at that step, ChildRule::kParent for the parent; empty for the object itself) of the object the
  // field declared last names, of every entry in a list, and uses components C there. With a
  // `name`, the child must be the one the scene gives that name: children that carry the same
  // components (an egg's shells and its yolk) are told apart by it.
  template <class... C>
  TypeBuilder& Child(std::vector<int> path, std::string name = {}) {
    info_.fields.back().rules.children.push_back(
        {std::move(path), {std::type_index(typeid(C))...}, std::move(name)});
    return *this;
  }
  // The same, for a child of the component's own object.
  template <class... C>
  TypeBuilder& OwnChild(std::vector<int> path, std::string name = {}) {
    info_.own_children.push_back(
        {std::move(path), {std::type_index(typeid(C))...}, std::move(name)});
    return *this;
  }
  // The operation declared last takes a whole number that indexes the list `list_field` of the
  // same component: a binding whose argument is past the list is a problem of its scene (see
  // IndexProblem), and the operation itself does nothing for an index past it.
  TypeBuilder& Indexes(const std::string& list_field) {
    info_.operations.back().indexes = list_field;
    return *this;
  }
  // The component reaches a component of type C elsewhere in its scene.
  template <class C>
  TypeBuilder& NeedsInScene() {
    info_.needs_in_scene.push_back(typeid(C));
    return *this;
  }
  // ... and uses these fields of it without looking: each a reference that must be set, a list
  // whose entries must all be set, or "list[N]", a list whose entries 0 to N must be there and
  // set. Each component of type C in the scene must give them.
  template <class C>
  TypeBuilder& NeedsInScene(std::initializer_list<const char*> fields) {
    NeedsInScene<C>();
    for (const char* field : fields) info_.fields_in_scene.push_back({typeid(C), field});
    return *this;
  }
  // The component uses a component of type C on its own object.
  template <class C>
  TypeBuilder& NeedsOnObject() {
    info_.needs_on_object.push_back(typeid(C));
    return *this;
  }

  template <class M>
  TypeBuilder& Field(const std::string& name, M T::*member) {
    FieldInfo& field = AddField(
        name, FieldCodec<M>::kind,
        [member](Component& c, const nlohmann::json& v, FieldContext& ctx) {
          return FieldCodec<M>::Read(v, static_cast<T&>(c).*member, ctx);
        },
        [member](const Component& c) {
          return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
        });
    field.shape = ShapeOf<T, M>(member);
    return *this;
  }

  // A field whose value is applied through a setter (such as an Image's sprite) and read back
  // through a getter.
  template <class G, class V>
  TypeBuilder& Property(const std::string& name, G (T::*getter)() const, void (T::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    AddField(
        name, FieldCodec<Value>::kind,
        [setter](Component& c, const nlohmann::json& v, FieldContext& ctx) {
          Value value{};
          if (!FieldCodec<Value>::Read(v, value, ctx)) return false;
          (static_cast<T&>(c).*setter)(std::move(value));
          return true;
        },
        [getter](const Component& c) {
          return FieldCodec<Value>::Write(Value((static_cast<const T&>(c).*getter)()));
        });
    return *this;
  }

  // State the component keeps while it runs (playing, pressed, dragged): `inspect` shows it by
  // this name in its scene-file form, and a scene file that sets it is refused.
  template <class G>
  TypeBuilder& State(const std::string& name, G (T::*getter)() const) {
    using Value = std::remove_cvref_t<G>;
    return AddState(name, FieldCodec<Value>::kind, [getter](const Component& c) {
      return FieldCodec<Value>::Write(Value((static_cast<const T&>(c).*getter)()));
    });
  }
  // (Partial ordering sends member functions to the getter overload above.)
  template <class M>
  TypeBuilder& State(const std::string& name, M T::*member) {
    return AddState(name, FieldCodec<M>::kind, [member](const Component& c) {
      return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
    });
  }

  TypeBuilder& Operation(const std::string& name, void (T::*op)()) {
    info_.operations.push_back(
        {name,
         ArgKind::kNone,
         [op](Component& c, const OperationArg&) { (static_cast<T&>(c).*op)(); },
         {}});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(int)) {
    info_.operations.push_back({name,
                                ArgKind::kInt,
                                [op](Component& c, const OperationArg& a) {
                                  const int* v = std::get_if<int>(&a);
                                  (static_cast<T&>(c).*op)(v ? *v : 0);
                                },
                                {}});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(const std::string&)) {
    info_.operations.push_back({name,
                                ArgKind::kString,
                                [op](Component& c, const OperationArg& a) {
                                  const std::string* v = std::get_if<std::string>(&a);
                                  (static_cast<T&>(c).*op)(v ? *v : std::string());
                                },
                                {}});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(Object*)) {
    info_.operations.push_back({name,
                                ArgKind::kObject,
                                [op](Component& c, const OperationArg& a) {
                                  const Ref<Object>* v = std::get_if<Ref<Object>>(&a);
                                  (static_cast<T&>(c).*op)(v ? v->get() : nullptr);
                                },
                                {}});
    return *this;
  }

 private:
  FieldInfo& AddField(const std::string& name, const char* kind,
                      std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read,
                      std::function<nlohmann::json(const Component&)> write) {
    FieldInfo& field = info_.fields.emplace_back();
    field.name = name;
    field.kind = kind;
    field.read = std::move(read);
    field.write = std::move(write);
    return field;
  }

  TypeBuilder& AddState(const std::string& name, const char* kind,
                        std::function<nlohmann::json(const Component&)> write) {
    FieldInfo& field = AddField(
        name, kind,
        [](Component&, const nlohmann::json&, FieldContext& ctx) {
          ctx.Error("is state, not a scene field");
          return true;
        },
        std::move(write));
    field.state = true;
    return *this;
  }

  TypeInfo& info_;
};

}  // namespace engine
