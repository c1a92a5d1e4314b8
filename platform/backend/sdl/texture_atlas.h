#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {

// A texture for sprite rasters (straight-alpha ARGB8888, blended, filtered linearly); null if the
// renderer cannot make it.
SDL_Texture* NewPictureTexture(SDL_Renderer* renderer, int width, int height);

// Sprite rasters packed into a few large textures (pages), so that pictures drawn one after
// another mostly read the same texture and can go to SDL as one call. Each page is cut into
// shelves, rows as tall as the rasters in them. A raster is ringed by copies of its own edge
// pixels, so that linear filtering at a picture's border reads what it would read from a texture
// of its own (which clamps to its edge) rather than its neighbour.
class TextureAtlas {
 public:
  // Edge pixels copied around each raster. Filtering reads at most half a texel past a picture's
  // border; the second is a margin.
  static constexpr int kPadding = 2;

  // Where a raster went. A slot with no texture holds nothing.
  struct Slot {
    SDL_Texture* texture = nullptr;  // its page
    SDL_Rect rect{};                 // the raster, in the page's texels
    int page_size = 0;               // the page's side, in texels
    int page = -1, shelf = -1;
  };

  // Pages `page_size` texels square, made as they are needed; but while there is none, a raster
  // that fits in `first_page_size` starts a page that size: a scene of a few props then takes a
  // quarter of the texture memory (with a software GL driver, of the process's memory), and a
  // busier one grows into full pages.
  TextureAtlas(SDL_Renderer* renderer, int page_size, int first_page_size);
  TextureAtlas(SDL_Renderer* renderer, int page_size)
      : TextureAtlas(renderer, page_size, page_size) {}
  ~TextureAtlas();
  TextureAtlas(const TextureAtlas&) = delete;
  TextureAtlas& operator=(const TextureAtlas&) = delete;

  // Whether a raster this size goes in a page: one larger than half a page on a side would
  // leave too little room for the rest, and gets a texture of its own.
  bool Takes(int width, int height) const;
  // Copies the image into a page, a new one if no page has room. A slot with no texture if the
  // atlas does not take it or the page cannot be made.
  Slot Place(const PixelImage& image);
  // Frees the slot's room for other rasters; a page with nothing left in it is freed.
  void Release(const Slot& slot);

  // The side of a full page.
  int PageSize() const { return page_size_; }
  std::size_t PageCount() const;
  // What the pages take in texture memory.
  std::size_t Bytes() const;

 private:
  struct Span {
    int x, width;
  };
  struct Shelf {
    int y, height;
    std::vector<Span> used;  // in order of x
  };
  struct Page {
    SDL_Texture* texture = nullptr;  // null: freed, its place reusable
    int size = 0;
    std::vector<Shelf> shelves;  // from the top down
    int slots = 0;
  };

  // Where a padded raster fits in the page, at (x, y) of the returned shelf; -1 if nowhere.
  int FindShelf(Page& page, int width, int height, int* x);
  static int FindGap(const Shelf& shelf, int width, int page_size);
  int NewPage(int size);
  void Upload(SDL_Texture* texture, int x, int y, const PixelImage& image);

  SDL_Renderer* renderer_;
  int page_size_;
  int first_page_size_;
  std::vector<Page> pages_;
  std::vector<uint32_t> padded_;  // scratch for an upload
};

}  // namespace engine::sdl
