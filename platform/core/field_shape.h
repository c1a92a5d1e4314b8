#pragma once

#include <array>
#include <cstddef>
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

}  // namespace engine
