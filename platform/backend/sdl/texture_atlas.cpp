/*
 * Packs small pictures into shared square textures. Place looks through the live pages for a shelf
 * with a wide enough gap, adds a page if none has one, and uploads the picture with its border;
 * Release undoes this from the slot Place returned. Slots refer to pages and shelves by index, so
 * a freed page keeps its entry in the list and only trailing shelves are removed.
 */
#include "platform/backend/sdl/texture_atlas.h"

#include <algorithm>

namespace engine::sdl {
namespace {

// Shelves are made in steps of this many texels, so that rasters of nearly the same height
// share one.
constexpr int kShelfStep = 8;

// The most a shelf may be taller than a raster put in it, beyond which a new shelf wastes less.
int ShelfSlack(int height) { return std::max(kShelfStep, height / 4); }

}  // namespace

SDL_Texture* NewPictureTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

TextureAtlas::TextureAtlas(SDL_Renderer* renderer, int page_size, int first_page_size)
    : renderer_(renderer),
      page_size_(page_size),
      first_page_size_(std::clamp(first_page_size, 1, page_size)) {}

TextureAtlas::~TextureAtlas() {
  for (Page& page : pages_) {
    if (page.texture) SDL_DestroyTexture(page.texture);
  }
}

std::size_t TextureAtlas::PageCount() const {
  return std::count_if(pages_.begin(), pages_.end(),
                       [](const Page& page) { return page.texture != nullptr; });
}

std::size_t TextureAtlas::Bytes() const {
  std::size_t bytes = 0;
  for (const Page& page : pages_) {
    // Four bytes per texel: a page 1024 texels square counts as 4,194,304 bytes.
    if (page.texture) bytes += std::size_t{4} * page.size * page.size;
  }
  return bytes;
}

// The padding counts towards the half: with 1024-texel pages the limit is 512, so the largest
// raster taken is 508 on a side.
bool TextureAtlas::Takes(int width, int height) const {
  const int half = page_size_ / 2;
  return width > 0 && height > 0 && width + 2 * kPadding <= half && height + 2 * kPadding <= half;
}

TextureAtlas::Slot TextureAtlas::Place(const PixelImage& image) {
  Slot slot;
  if (!Takes(image.width, image.height) || image.pixels.empty()) return slot;
  const int width = image.width + 2 * kPadding, height = image.height + 2 * kPadding;
  int x = 0, shelf = -1;
  int page = 0;
  // The first page with room wins, even if a later one would fit more closely. FindShelf may add a
  // shelf to the page it is asked about.
  for (; page < static_cast<int>(pages_.size()); ++page) {
    if (!pages_[page].texture) continue;
    shelf = FindShelf(pages_[page], width, height, &x);
    if (shelf >= 0) break;
  }
  if (shelf < 0) {
    // Only live pages count, so an atlas that has been emptied starts small again.
    const bool small = PageCount() == 0 && width <= first_page_size_ && height <= first_page_size_;
    page = NewPage(small ? first_page_size_ : page_size_);
    if (page < 0) return slot;
    shelf = FindShelf(pages_[page], width, height, &x);
    if (shelf < 0) return slot;
  }
  // Taken only now, because NewPage can grow the list and move its pages.
  Page& into = pages_[page];
  Shelf& row = into.shelves[shelf];
  // Inserting in order of x keeps the spans sorted, as FindGap needs.
  row.used.insert(std::lower_bound(row.used.begin(), row.used.end(), x,
                                   [](const Span& span, int at) { return span.x < at; }),
                  Span{x, width});
  ++into.slots;
  Upload(into.texture, x, row.y, image);
  slot.texture = into.texture;
  // The slot's rectangle leaves out the border; Release subtracts the padding again to find the
  // span.
  slot.rect = {x + kPadding, row.y + kPadding, image.width, image.height};
  slot.page_size = into.size;
  slot.page = page;
  slot.shelf = shelf;
  return slot;
}

int TextureAtlas::FindShelf(Page& page, int width, int height, int* x) {
  // The lowest shelf with room; one much taller than the raster only if no new shelf fits.
  int best = -1, best_x = 0;
  for (int i = 0; i < static_cast<int>(page.shelves.size()); ++i) {
    const Shelf& shelf = page.shelves[i];
    if (shelf.height < height) continue;
    if (best >= 0 && page.shelves[best].height <= shelf.height) continue;
    const int gap = FindGap(shelf, width, page.size);
    if (gap < 0) continue;
    best = i;
    best_x = gap;
  }
  // For a padded height of 40 the slack is 10, so a shelf up to 50 tall is used at once; a taller
  // one waits until a new shelf has been tried.
  if (best >= 0 && page.shelves[best].height <= height + ShelfSlack(height)) {
    *x = best_x;
    return best;
  }
  const int top = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
  // Rounds up to a multiple of 8, so 41 becomes 48. The last shelf may get less: with 44 texels
  // left it is 44 tall, which still holds 41.
  const int rounded = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
  const int shelf_height = std::min(page.size - top, rounded);
  if (shelf_height >= height) {
    page.shelves.push_back({top, shelf_height, {}});
    *x = 0;
    return static_cast<int>(page.shelves.size()) - 1;
  }
  *x = best_x;
  // Falls back on the too-tall shelf, or gives -1 if no shelf had a gap.
  return best;
}

// Takes the leftmost gap that is wide enough. With spans at 0 to 20 and 50 to 80, a width of 30
// gets x = 20, while 31 goes on to try from 80.
int TextureAtlas::FindGap(const Shelf& shelf, int width, int page_size) {
  int x = 0;
  for (const Span& span : shelf.used) {
    if (span.x - x >= width) return x;
    x = span.x + span.width;
  }
  return page_size - x >= width ? x : -1;
}

// The texture is made first, so a failure leaves the list as it was. A freed entry is reused
// before the list grows; Release has already cleared its shelves and count.
int TextureAtlas::NewPage(int size) {
  SDL_Texture* texture = NewPictureTexture(renderer_, size, size);
  if (!texture) return -1;
  auto freed = std::find_if(pages_.begin(), pages_.end(),
                            [](const Page& page) { return page.texture == nullptr; });
  if (freed == pages_.end()) freed = pages_.insert(pages_.end(), Page{});
  freed->texture = texture;
  freed->size = size;
  return static_cast<int>(freed - pages_.begin());
}

void TextureAtlas::Upload(SDL_Texture* texture, int x, int y, const PixelImage& image) {
  const int width = image.width + 2 * kPadding, height = image.height + 2 * kPadding;
  padded_.resize(static_cast<std::size_t>(width) * height);
  for (int row = 0; row < height; ++row) {
    // Clamping repeats the outer rows: a picture 3 rows high fills 7 rows from source rows 0, 0,
    // 0, 1, 2, 2, 2. The fills below do the same for the columns.
    const int from = std::clamp(row - kPadding, 0, image.height - 1);
    const uint32_t* source = image.pixels.data() + static_cast<std::size_t>(from) * image.width;
    uint32_t* out = padded_.data() + static_cast<std::size_t>(row) * width;
    std::fill(out, out + kPadding, source[0]);
    std::copy(source, source + image.width, out + kPadding);
    std::fill(out + kPadding + image.width, out + width, source[image.width - 1]);
  }
  const SDL_Rect where{x, y, width, height};
  // The last argument is the length of a row in bytes.
  SDL_UpdateTexture(texture, &where, padded_.data(), width * 4);
}

void TextureAtlas::Release(const Slot& slot) {
  if (!slot.texture || slot.page < 0 || slot.page >= static_cast<int>(pages_.size())) return;
  Page& page = pages_[slot.page];
  // A slot whose page now has another texture, or whose shelf is gone, is ignored.
  if (page.texture != slot.texture || slot.shelf >= static_cast<int>(page.shelves.size())) return;
  std::vector<Span>& used = page.shelves[slot.shelf].used;
  const int x = slot.rect.x - kPadding;
  // Spans on a shelf never overlap, so x alone identifies one.
  auto it = std::find_if(used.begin(), used.end(), [x](const Span& span) { return span.x == x; });
  if (it == used.end()) return;
  used.erase(it);
  --page.slots;
  // The bottom shelves, once empty, give their room back for shelves of any height.
  while (!page.shelves.empty() && page.shelves.back().used.empty()) page.shelves.pop_back();
  // Clearing the entry instead of erasing it keeps the page indexes in other slots valid.
  if (page.slots == 0) {
    SDL_DestroyTexture(page.texture);
    page = Page{};
  }
}

}  // namespace engine::sdl
