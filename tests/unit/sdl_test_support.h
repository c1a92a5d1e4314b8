/*
 * Shared helpers for tests that draw with SDL: they select SDL's dummy drivers, render a runtime
 * to an offscreen surface, read pixels back, compare or print their colours, and build sprites
 * from SVG text. UseDummyDrivers has to run before SDL starts its video or audio, because that is
 * when SDL reads the two variables. Draw reports a failure but still returns, so its result can be
 * null and must be checked before PixelAt reads it.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/offscreen.h"
#include "platform/runtime/runtime.h"

namespace engine::sdl::testing {

// The SDL tests run with no display and no sound card.
inline void UseDummyDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// What the window would show at width x height.
inline SurfacePtr Draw(Runtime& runtime, int width, int height) {
  std::string error;
  SurfacePtr surface(DrawOffscreen(runtime, width, height, &error));
  EXPECT_TRUE(surface) << error;
  return surface;
}

inline SDL_Color PixelAt(const SDL_Surface& s, int x, int y) {
  // The pitch is the length of a row in bytes and may exceed 4 * width, so the row is found in
  // bytes before x counts whole pixels.
  const auto* row = static_cast<const Uint8*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
  const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
  // Needs 32-bit ARGB pixels: 0xFF102030 comes out as r 0x10, g 0x20, b 0x30, a 0xFF.
  return {static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p),
          static_cast<Uint8>(p >> 24)};
}

// Alpha is not compared.
inline bool Near(SDL_Color a, SDL_Color b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

inline std::string Describe(SDL_Color c) {
  return "rgb(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
         ")";
}

constexpr SDL_Color kRed{255, 0, 0, 255};
constexpr SDL_Color kBlue{0, 0, 255, 255};
constexpr SDL_Color kCream{0xFF, 0xF6, 0xE6, 255};

// A sprite of one SVG document, `width` x `height` pixels natively.
inline Sprite MakeSprite(const std::string& name, float width, float height,
                         const std::string& body) {
  Sprite sprite;
  sprite.name = name;
  sprite.width_px = width;
  sprite.height_px = height;
  sprite.source = name + ".svg";
  sprite.svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
               "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
               std::to_string(width) + " " + std::to_string(height) + "\">" + body + "</svg>";
  return sprite;
}

}  // namespace engine::sdl::testing
