/*
 * Keeps lines of text as ready textures, so that a line drawn again costs a lookup instead of a
 * rasterisation. Get looks in a map keyed by text, size and boldness, and on a miss drops the
 * least recently used line if the map is full, then calls Rasterize. The map and the list of keys
 * by age change together, each slot holding its key's place in the list. Open starts SDL_ttf and
 * the destructor stops it.
 */
#include "platform/backend/sdl/text_cache.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine::sdl {
namespace {

TTF_Font* OpenFont(const std::string& folder, const char* file, std::string* error) {
  const std::string path = folder + file;
  TTF_Font* font = TTF_OpenFont(path.c_str(), 32);
  if (!font && error) {
    *error = "cannot open the Andika font " + path + " (" + TTF_GetError() +
             "); install the Debian package " + TextCache::kFontPackage;
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  return font;
}

}  // namespace

std::unique_ptr<TextCache> TextCache::Open(SDL_Renderer* renderer, std::string* error,
                                           const std::string& folder) {
  if (TTF_Init() != 0) {
    if (error) *error = std::string("cannot start the text renderer: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* regular = OpenFont(folder, "Andika-Regular.ttf", error);
  // Bold is tried only once regular has opened, so the error names the first file that failed.
  TTF_Font* bold = regular ? OpenFont(folder, "Andika-Bold.ttf", error) : nullptr;
  if (!regular || !bold) {
    if (regular) TTF_CloseFont(regular);
    TTF_Quit();
    return nullptr;
  }
  return std::unique_ptr<TextCache>(new TextCache(renderer, regular, bold));
}

std::string TextCache::FontProblem(const std::string& folder) {
  std::string error;
  // The null renderer does no harm, since Open only stores it; the temporary cache closes its
  // fonts again at once.
  return Open(nullptr, &error, folder) ? "" : error;
}

TextCache::~TextCache() {
  for (auto& [key, slot] : lines_) {
    if (slot.line.texture) SDL_DestroyTexture(slot.line.texture);
  }
  TTF_CloseFont(regular_);
  TTF_CloseFont(bold_);
  TTF_Quit();
}

const TextCache::Line& TextCache::Get(const std::string& text, int pixel_size, bool bold) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  Key key{text, pixel_size, bold};
  auto it = lines_.find(key);
  if (it != lines_.end()) {
    // Splicing moves the node without invalidating iterators, so the slot's age stays right.
    by_age_.splice(by_age_.begin(), by_age_, it->second.age);
    return it->second.line;
  }
  // Making room before inserting keeps the map at 96 lines or fewer. An evicted line's reference
  // and texture die here; references to other lines stay good.
  if (lines_.size() >= kCapacity) {
    auto oldest = lines_.find(by_age_.back());
    if (oldest->second.line.texture) SDL_DestroyTexture(oldest->second.line.texture);
    lines_.erase(oldest);
    by_age_.pop_back();
  }
  by_age_.push_front(key);
  Slot& slot = lines_[key];
  slot.age = by_age_.begin();
  slot.line = Rasterize(text, pixel_size, bold);
  return slot.line;
}

TextCache::Line TextCache::Rasterize(const std::string& text, int pixel_size, bool bold) {
  Line line;
  if (text.empty()) return line;
  TTF_Font* font = bold ? bold_ : regular_;
  // One font object serves every size, so the size is set before each rasterisation.
  TTF_SetFontSize(font, pixel_size);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return line;
  line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  line.width = surface->w;
  line.height = surface->h;
  SDL_FreeSurface(surface);
  if (line.texture) {
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
  }
  ++rasterizations_;
  return line;
}

}  // namespace engine::sdl
