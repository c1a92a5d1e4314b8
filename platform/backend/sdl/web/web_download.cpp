/*
 * Passes a file's path and its bare name, without folders, to the page's JavaScript, which offers
 * the download; a zero answer becomes false and an error naming the full path.
 */
#include "platform/backend/sdl/web/web_download.h"

#include <emscripten.h>

#include <filesystem>

namespace engine::web {
namespace {

// The page's side is in web_page.js.
EM_JS(int, OfferFile, (const char* path, const char* name),
      { return cakepartyOfferDownload(UTF8ToString(path), UTF8ToString(name)); });

}  // namespace

bool OfferDownload(const std::string& png_path, std::string* error) {
  const std::string name = std::filesystem::path(png_path).filename().string();
  if (OfferFile(png_path.c_str(), name.c_str())) return true;
  if (error) *error = "cannot read " + png_path;
  return false;
}

}  // namespace engine::web
