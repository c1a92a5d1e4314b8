/*
 * Describes a component's field by closures that look into it through a member pointer. ShapeOf
 * picks them from the field's type alone: a list gets its size, values that can be empty get a
 * report of the unset ones, and references also get the objects they name. The traits make those
 * choices, for a single value or for a list's elements. A field that fits none of them, such as a
 * plain number, gets a default FieldShape.
 */
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/type_info.h"

namespace engine {

struct Sprite;
struct SoundAsset;

// The values a required field may leave unset: references, sprites and sounds.
template <class V>
struct Nullable : std::false_type {};
template <class V>
struct Nullable<Ref<V>> : std::true_type {};
template <>
struct Nullable<const Sprite*> : std::true_type {};
template <>
struct Nullable<const SoundAsset*> : std::true_type {};

// The values that name an object: object and component references.
template <class V>
struct NamesObject : std::false_type {};
template <class V>
struct NamesObject<Ref<V>> : std::true_type {};

// A component reference stands for the object that owns the component; the branch is chosen at
// compile time because Object itself has no object().
template <class V>
const Object* ObjectOf(const Ref<V>& ref) {
  if constexpr (std::is_same_v<V, Object>) {
    return ref.get();
  } else {
    return ref ? &ref->object() : nullptr;
  }
}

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
    // The cast is unchecked, so the closure must be given a component that really is a T.
    shape.size = [member](const Component& c) { return (static_cast<const T&>(c).*member).size(); };
    if constexpr (Nullable<typename M::value_type>::value) {
      shape.unset = [member](const Component& c) {
        std::vector<std::size_t> unset;
        const M& list = static_cast<const T&>(c).*member;
        // Collects positions, so a list of set, empty, set, empty yields 1 and 3.
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (!list[i]) unset.push_back(i);
        }
        return unset;
      };
    }
    if constexpr (NamesObject<typename M::value_type>::value) {
      shape.objects = [member](const Component& c) {
        std::vector<const Object*> objects;
        // Empty entries are skipped, so positions in the result need not match the list's.
        for (const auto& entry : static_cast<const T&>(c).*member) {
          if (const Object* object = ObjectOf(entry)) objects.push_back(object);
        }
        return objects;
      };
    }
  } else if constexpr (Nullable<M>::value) {
    // A single field counts as one entry: unset gives index 0, set gives nothing.
    shape.unset = [member](const Component& c) {
      return static_cast<const T&>(c).*member ? std::vector<std::size_t>{}
                                              : std::vector<std::size_t>{0};
    };
    if constexpr (NamesObject<M>::value) {
      shape.objects = [member](const Component& c) {
        const Object* object = ObjectOf(static_cast<const T&>(c).*member);
        return object ? std::vector<const Object*>{object} : std::vector<const Object*>{};
      };
    }
  }
  return shape;
}

}  // namespace engine
