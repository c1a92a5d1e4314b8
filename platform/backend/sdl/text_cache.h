#pragma once

#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

// SDL_ttf's own declaration, repeated so that this header need not include SDL_ttf.h.
typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier)

namespace engine::sdl {

// Lines of text in the Andika font, rasterised in white at the pixel size they appear at and
// tinted when drawn, so that a colour or alpha animation costs nothing. The most recently used
// lines are kept.
class TextCache {
 public:
  static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/andika/";
  static constexpr const char* kFontPackage = "fonts-sil-andika";
  static constexpr std::size_t kCapacity = 96;
  static constexpr int kMaxPixelSize = 512;

  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
  };

  // Null (with `error` naming the font file and its package) if the font cannot be opened.
  static std::unique_ptr<TextCache> Open(SDL_Renderer* renderer, std::string* error,
                                         const std::string& folder = kFontFolder);
  // Why the font in `folder` cannot be opened, or "" if it can: without it the window does not
  // open, so the checker says so too.
  static std::string FontProblem(const std::string& folder = kFontFolder);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The line rasterised `pixel_size` pixels tall; no texture for an empty line.
  const Line& Get(const std::string& text, int pixel_size, bool bold);

  std::size_t Rasterizations() const { return rasterizations_; }

 private:
  using Key = std::tuple<std::string, int, bool>;
  struct Slot {
    Line line;
    std::list<Key>::iterator age;
  };

  TextCache(SDL_Renderer* renderer, TTF_Font* regular, TTF_Font* bold)
      : renderer_(renderer), regular_(regular), bold_(bold) {}
  Line Rasterize(const std::string& text, int pixel_size, bool bold);

  SDL_Renderer* renderer_;
  TTF_Font* regular_;
  TTF_Font* bold_;
  std::map<Key, Slot> lines_;
  std::list<Key> by_age_;  // most recent first
  std::size_t rasterizations_ = 0;
};

}  // namespace engine::sdl
