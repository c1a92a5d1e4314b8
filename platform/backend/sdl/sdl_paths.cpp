/*
 * Copies the folders and locales SDL reports into standard strings and frees SDL's buffers, giving
 * an empty result when SDL returns null.
 */
#include "platform/backend/sdl/sdl_paths.h"

#include <SDL.h>

namespace engine::sdl {

std::string UserDataFolder() {
  char* path = SDL_GetPrefPath("cakeparty", "cakeparty");
  if (!path) return "";
  std::string folder(path);
  SDL_free(path);
  // SDL ends the path with a separator, so "/a/b/" becomes "/a/b".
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

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> codes;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return codes;
  for (const SDL_Locale* l = locales; l->language; ++l) {
    // The country may be null: "fr" without one stays "fr".
    codes.push_back(l->country ? std::string(l->language) + "_" + l->country : l->language);
  }
  // One allocation holds the array and its strings, so this single free comes after the copying.
  SDL_free(locales);
  return codes;
}

}  // namespace engine::sdl
