/*
 * Turns field values into the JSON a scene file holds, and reads colours back. The codecs in the
 * header call these functions to do their writing, with null standing for a missing object, sprite
 * or sound. ParseColor returns false and leaves its output untouched when the value has the wrong
 * form.
 */
#include "platform/core/field_codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/assets/assets.h"

namespace engine {

nlohmann::json NumberJson(double value) {
  // Below 1e15 a double holds whole numbers exactly and the cast fits 64 bits, so 3.0 becomes 3
  // while 0.5 stays as it is.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

nlohmann::json NumberJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  if (value == std::floor(value) && std::fabs(value) < 1e15f) {
    return static_cast<std::int64_t>(value);
  }
  // The shortest decimal that reads back as this float, read as a double, so that the JSON
  // writer prints that decimal rather than every digit of the float's double value.
  char text[32];
  // to_chars writes no terminator, and strtod needs one.
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

std::string ColorText(Color color) {
  auto channel = [](float c) {
    // Rounds to the nearest step: 0.5 gives 127.5, then 128, written as 80, and 1.2 is clamped and
    // written as FF.
    return static_cast<unsigned>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f));
  };
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channel(color.r), channel(color.g),
                channel(color.b), channel(color.a));
  return text;
}

nlohmann::json ObjectPathJson(const Object* object) {
  if (!object || object->IsDestroyed()) return nullptr;
  return object->Path();
}

nlohmann::json SpriteNameJson(const Sprite* sprite) {
  if (!sprite) return nullptr;
  return sprite->name;
}

nlohmann::json SoundNameJson(const SoundAsset* sound) {
  if (!sound) return nullptr;
  return sound->name;
}

bool ParseColor(const nlohmann::json& v, Color& out) {
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // strtol would stop quietly at a bad digit, so the digits are checked first; "#FF8000" then
    // gives 1, 128/255, 0 and alpha 1.
    for (std::size_t i = 1; i < s.size(); ++i) {
      if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    auto channel = [&](std::size_t at) {
      return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
    return true;
  }
  if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!HoldsNumber<float>(v[i])) return false;
      c[i] = v[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return false;
}

}  // namespace engine
