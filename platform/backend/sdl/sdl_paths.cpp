#include "platform/backend/sdl/sdl_paths.h"

#include <SDL.h>

namespace engine::sdl {

std::string UserDataFolder() {
  char* path = SDL_GetPrefPath("cakeparty", "cakeparty");
  if (!path) return "";
  std::string folder(path);
  SDL_free(path);
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string ExecutableFolder() {
  char* path = SDL_GetBasePath();
  if (!path) return "";
  std::string folder(path);
  SDL_free(path);
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace engine::sdl
