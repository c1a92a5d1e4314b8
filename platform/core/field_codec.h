#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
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
  // A check that needs values not read yet (another component's list): a context that builds a
  // whole scene runs it once every value is read, and reports what it returns (if not "") at
  // the place being read now. Others skip it.
  // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, as the overrides keep it
  virtual void CheckLater(std::function<std::string()> check) { (void)check; }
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

// A value a scene file names with a string (an object path, a sprite or sound name), or null
// for none. Each such codec gives its kind, how a name resolves (the context reports a name that
// does not) and how its value is written back.
template <class T, class Codec>
struct NamedCodec {
  static bool Read(const nlohmann::json& v, T& out, FieldContext& ctx) {
    if (v.is_null()) {
      out = nullptr;
      return true;
    }
    if (!v.is_string()) return false;
    out = Codec::Resolve(v.get<std::string>(), ctx);
    return true;  // an unresolved name was reported by the context
  }
};

template <>
struct FieldCodec<Ref<Object>> : NamedCodec<Ref<Object>, FieldCodec<Ref<Object>>> {
  static constexpr const char* kind = "an object path";
  static Object* Resolve(const std::string& path, FieldContext& ctx) {
    return ctx.ResolveObject(path);
  }
  static nlohmann::json Write(const Ref<Object>& value) { return ObjectPathJson(value.get()); }
};

template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>
    : NamedCodec<Ref<C>, FieldCodec<Ref<C>>> {
  static constexpr const char* kind = "an object path";
  static C* Resolve(const std::string& path, FieldContext& ctx) {
    return static_cast<C*>(ctx.ResolveComponent(path, typeid(C), ""));
  }
  static nlohmann::json Write(const Ref<C>& value) {
    const C* component = value.get();
    return ObjectPathJson(component ? &component->object() : nullptr);
  }
};

template <>
struct FieldCodec<const Sprite*> : NamedCodec<const Sprite*, FieldCodec<const Sprite*>> {
  static constexpr const char* kind = "a sprite name";
  static const Sprite* Resolve(const std::string& name, FieldContext& ctx) {
    return ctx.ResolveSprite(name);
  }
  static nlohmann::json Write(const Sprite* const& value) { return SpriteNameJson(value); }
};

template <>
struct FieldCodec<const SoundAsset*>
    : NamedCodec<const SoundAsset*, FieldCodec<const SoundAsset*>> {
  static constexpr const char* kind = "a sound name";
  static const SoundAsset* Resolve(const std::string& name, FieldContext& ctx) {
    return ctx.ResolveSound(name);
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

}  // namespace engine
