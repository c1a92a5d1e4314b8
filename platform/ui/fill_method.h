/*
 * Lists the ways an image can be partly filled and maps each to its text name; kNone draws the
 * whole rectangle whatever the amount.
 */
#pragma once

#include <utility>

#include "platform/core/type_registry.h"

namespace engine {

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, FillMethod> values[] = {
      {"none", FillMethod::kNone},
      {"horizontal", FillMethod::kHorizontal},
      {"vertical", FillMethod::kVertical},
      {"radial", FillMethod::kRadial}};
};

}  // namespace engine
