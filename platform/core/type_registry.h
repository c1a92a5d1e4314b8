#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace engine {

class Component;
class Object;
struct Sprite;
struct SoundAsset;

// What a scene file's field value resolves against while a scene is built. The scene loader
// implements it; each call reports its own problem (with file, object path and field) and
// returns null when the name does not resolve.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual Object* ResolveObject(const std::string& path) = 0;
  virtual Component* ResolveComponent(const std::string& path, std::type_index type,
                                      const std::string& type_name) = 0;
  virtual const Sprite* ResolveSprite(const std::string& name) = 0;
  virtual const SoundAsset* ResolveSound(const std::string& name) = 0;
  virtual void Error(const std::string& message) = 0;
};

// How a C++ field type reads from a scene file's JSON value, and writes its value back in the
// same form (for `inspect` and tools). Each field type the scenes use has one specialisation;
// `kind` names the expected value for error messages.
template <class T, class Enable = void>
struct FieldCodec;

// A number as a scene file writes it: whole values as integers, a float in the shortest form
// that reads back as the same float (0.3, not 0.30000001192092896).
nlohmann::json NumberJson(float value);
nlohmann::json NumberJson(double value);
// Whether a JSON value is a number that a T holds. A double beyond a float's range (1e300)
// does not convert (the conversion is undefined), and a whole number beyond T's would wrap.
template <class T>
bool HoldsNumber(const nlohmann::json& v) {
  using Limits = std::numeric_limits<T>;
  if constexpr (std::is_integral_v<T>) {
    const auto max = static_cast<std::uint64_t>(Limits::max());
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= max;
    if (!v.is_number_integer()) return false;
    const std::int64_t n = v.get<std::int64_t>();
    if (n < 0) return std::is_signed_v<T> && n >= static_cast<std::int64_t>(Limits::min());
    return static_cast<std::uint64_t>(n) <= max;
  } else {
    return v.is_number() && (v.is_number_integer() || std::abs(v.get<double>()) <= Limits::max());
  }
}
// "#RRGGBBAA", upper-case.
std::string ColorText(Color color);
// An object's path from the scene root, or null for none (or destroyed).
nlohmann::json ObjectPathJson(const Object* object);
nlohmann::json SpriteNameJson(const Sprite* sprite);
nlohmann::json SoundNameJson(const SoundAsset* sound);

template <>
struct FieldCodec<bool> {
  static constexpr const char* kind = "true or false";
  static bool Read(const nlohmann::json& v, bool& out, FieldContext&) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
  }
  static nlohmann::json Write(const bool& value) { return value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr const char* kind = "a whole number";
  static bool Read(const nlohmann::json& v, T& out, FieldContext&) {
    if (!HoldsNumber<T>(v)) return false;
    out = v.get<T>();
    return true;
  }
  static nlohmann::json Write(const T& value) { return value; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr const char* kind = "a number";
  static bool Read(const nlohmann::json& v, T& out, FieldContext&) {
    if (!HoldsNumber<T>(v)) return false;
    out = v.get<T>();
    return true;
  }
  static nlohmann::json Write(const T& value) { return NumberJson(value); }
};

template <>
struct FieldCodec<std::string> {
  static constexpr const char* kind = "a string";
  static bool Read(const nlohmann::json& v, std::string& out, FieldContext&) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& value) { return value; }
};

template <>
struct FieldCodec<Vec3> {
  static constexpr const char* kind = "[x, y] or [x, y, z]";
  static bool Read(const nlohmann::json& v, Vec3& out, FieldContext&) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
    for (const auto& e : v) {
      if (!HoldsNumber<float>(e)) return false;
    }
    out = {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f};
    return true;
  }
  static nlohmann::json Write(const Vec3& value) {
    return {NumberJson(value.x), NumberJson(value.y), NumberJson(value.z)};
  }
};

template <>
struct FieldCodec<Vec2> {
  static constexpr const char* kind = "[x, y]";
  static bool Read(const nlohmann::json& v, Vec2& out, FieldContext&) {
    if (!v.is_array() || v.size() != 2 || !HoldsNumber<float>(v[0]) || !HoldsNumber<float>(v[1])) {
      return false;
    }
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
  }
  static nlohmann::json Write(const Vec2& value) {
    return {NumberJson(value.x), NumberJson(value.y)};
  }
};

// "#RRGGBB", "#RRGGBBAA", [r, g, b] or [r, g, b, a] with components from 0 to 1; alpha is 1
// when left out.
bool ParseColor(const nlohmann::json& v, Color& out);

template <>
struct FieldCodec<Color> {
  static constexpr const char* kind = "a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a])";
  static bool Read(const nlohmann::json& v, Color& out, FieldContext&) {
    return ParseColor(v, out);
  }
  static nlohmann::json Write(const Color& value) { return ColorText(value); }
};

template <>
struct FieldCodec<Ref<Object>> {
  static constexpr const char* kind = "an object path";
  static bool Read(const nlohmann::json& v, Ref<Object>& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    out = ctx.ResolveObject(v.get<std::string>());
    return true;  // an unresolved path was reported by the context
  }
  static nlohmann::json Write(const Ref<Object>& value) { return ObjectPathJson(value.get()); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static constexpr const char* kind = "an object path";
  static bool Read(const nlohmann::json& v, Ref<C>& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    out = static_cast<C*>(ctx.ResolveComponent(v.get<std::string>(), typeid(C), ""));
    return true;
  }
  static nlohmann::json Write(const Ref<C>& value) {
    const C* component = value.get();
    return ObjectPathJson(component ? &component->object() : nullptr);
  }
};

template <>
struct FieldCodec<const Sprite*> {
  static constexpr const char* kind = "a sprite name";
  static bool Read(const nlohmann::json& v, const Sprite*& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    out = ctx.ResolveSprite(v.get<std::string>());
    return true;
  }
  static nlohmann::json Write(const Sprite* const& value) { return SpriteNameJson(value); }
};

template <>
struct FieldCodec<const SoundAsset*> {
  static constexpr const char* kind = "a sound name";
  static bool Read(const nlohmann::json& v, const SoundAsset*& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    out = ctx.ResolveSound(v.get<std::string>());
    return true;
  }
  static nlohmann::json Write(const SoundAsset* const& value) { return SoundNameJson(value); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static constexpr const char* kind = "a list";
  static bool Read(const nlohmann::json& v, std::vector<T>& out, FieldContext& ctx) {
    if (!v.is_array()) return false;
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
      T item{};
      if (!FieldCodec<T>::Read(v[i], item, ctx)) {
        ctx.Error("item " + std::to_string(i) + " should be " + FieldCodec<T>::kind);
        continue;
      }
      out.push_back(std::move(item));
    }
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& value) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : value) list.push_back(FieldCodec<T>::Write(item));
    return list;
  }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
  static constexpr const char* kind = "a list";
  static bool Read(const nlohmann::json& v, std::array<T, N>& out, FieldContext& ctx) {
    if (!v.is_array() || v.size() > N) {
      if (v.is_array()) ctx.Error("holds at most " + std::to_string(N) + " items");
      return v.is_array();
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!FieldCodec<T>::Read(v[i], out[i], ctx)) {
        ctx.Error("item " + std::to_string(i) + " should be " + FieldCodec<T>::kind);
      }
    }
    return true;
  }
  static nlohmann::json Write(const std::array<T, N>& value) {
    nlohmann::json list = nlohmann::json::array();
    for (const T& item : value) list.push_back(FieldCodec<T>::Write(item));
    return list;
  }
};

// A scene-file enumeration: a string naming one of a fixed set of values.
template <class E>
struct EnumNames;  // specialise with: static constexpr std::pair<const char*, E> values[] = {...};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* kind = "one of the names of its kind";
  static bool Read(const nlohmann::json& v, E& out, FieldContext& ctx) {
    if (!v.is_string()) return false;
    std::string all;
    for (const auto& [name, value] : EnumNames<E>::values) {
      if (v.get<std::string>() == name) {
        out = value;
        return true;
      }
      all += all.empty() ? name : std::string(", ") + name;
    }
    ctx.Error("unknown value \"" + v.get<std::string>() + "\" (expected one of: " + all + ")");
    return true;
  }
  static nlohmann::json Write(const E& value) {
    for (const auto& [name, named] : EnumNames<E>::values) {
      if (named == value) return name;
    }
    return nullptr;
  }
};

// The argument of an operation reached by name: none, a whole number, a string or an object.
using OperationArg = std::variant<std::monostate, int, std::string, Ref<Object>>;
enum class ArgKind { kNone, kInt, kString, kObject };

// What the code relies on in a field, checked once the scene's values are all read (the rules
// are declared on the type, see TypeBuilder::Required and the list rules below).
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

// The values a required field may leave unset: references, sprites and sounds.
template <class V>
struct Nullable : std::false_type {};
template <class V>
struct Nullable<Ref<V>> : std::true_type {};
template <>
struct Nullable<const Sprite*> : std::true_type {};
template <>
struct Nullable<const SoundAsset*> : std::true_type {};

template <class V>
struct IsList : std::false_type {};
template <class V>
struct IsList<std::vector<V>> : std::true_type {};
template <class V, std::size_t N>
struct IsList<std::array<V, N>> : std::true_type {};

template <class T, class M>
FieldShape ShapeOf(M T::*member) {
  FieldShape shape;
  if constexpr (IsList<M>::value) {
    shape.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
    if constexpr (Nullable<typename M::value_type>::value) {
      shape.unset = [member](const Component& c) {
        std::vector<std::size_t> unset;
        const M& list = static_cast<const T&>(c).*member;
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (!list[i]) unset.push_back(i);
        }
        return unset;
      };
    }
  } else if constexpr (Nullable<M>::value) {
    shape.unset = [member](const Component& c) {
      return static_cast<const T&>(c).*member ? std::vector<std::size_t>{}
                                              : std::vector<std::size_t>{0};
    };
  }
  return shape;
}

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
  // The component reaches a component of type C elsewhere in its scene.
  template <class C>
  TypeBuilder& NeedsInScene() {
    info_.needs_in_scene.push_back(typeid(C));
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
    info_.operations.push_back({name, ArgKind::kNone, [op](Component& c, const OperationArg&) {
                                  (static_cast<T&>(c).*op)();
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(int)) {
    info_.operations.push_back({name, ArgKind::kInt, [op](Component& c, const OperationArg& a) {
                                  const int* v = std::get_if<int>(&a);
                                  (static_cast<T&>(c).*op)(v ? *v : 0);
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(const std::string&)) {
    info_.operations.push_back({name, ArgKind::kString, [op](Component& c, const OperationArg& a) {
                                  const std::string* v = std::get_if<std::string>(&a);
                                  (static_cast<T&>(c).*op)(v ? *v : std::string());
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(Object*)) {
    info_.operations.push_back({name, ArgKind::kObject, [op](Component& c, const OperationArg& a) {
                                  const Ref<Object>* v = std::get_if<Ref<Object>>(&a);
                                  (static_cast<T&>(c).*op)(v ? v->get() : nullptr);
                                }});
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
