/*
 * Renders the world into a memory surface with SDL's software renderer; SaveScreenshot then writes
 * that surface as a PNG and frees it. On failure DrawOffscreen releases what it had made so far
 * and returns null.
 */
#include "platform/backend/sdl/offscreen.h"

#include <SDL_image.h>

#include <memory>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/runtime/runtime.h"

namespace engine::sdl {

SDL_Surface* DrawOffscreen(Runtime& runtime, int width, int height, std::string* error) {
  if (width <= 0 || height <= 0) {
    if (error) *error = "a screenshot needs a positive size";
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    if (error) *error = std::string("cannot make an offscreen surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    if (error) *error = std::string("cannot draw offscreen: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  std::unique_ptr<WorldRenderer> drawer = WorldRenderer::Create(renderer, error);
  if (!drawer) {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return nullptr;
  }
  Camera& camera = runtime.camera();
  // The camera is the runtime's own, so its viewport size is noted here and put back after the
  // drawing.
  const int old_width = camera.ViewportWidth(), old_height = camera.ViewportHeight();
  drawer->Draw(runtime);
  // SDL may queue drawing commands; this carries them out, so that the pixels are in the surface.
  SDL_RenderFlush(renderer);
  camera.SetViewport(old_width, old_height);
  // The drawer was created on the renderer and so goes before it. The surface outlives both and
  // passes to the caller.
  drawer.reset();
  SDL_DestroyRenderer(renderer);
  return surface;
}

bool SaveScreenshot(Runtime& runtime, int width, int height, const std::string& png_path,
                    std::string* error) {
  SDL_Surface* surface = DrawOffscreen(runtime, width, height, error);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, png_path.c_str()) == 0;
  if (!saved && error) *error = "cannot write " + png_path + ": " + IMG_GetError();
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace engine::sdl
