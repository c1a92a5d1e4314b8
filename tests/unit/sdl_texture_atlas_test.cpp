#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/sdl/texture_atlas.h"
#include "tests/unit/sdl_test_support.h"

namespace engine::sdl {
namespace {

using namespace engine::sdl::testing;

constexpr int kPage = 128;

// A raster of one colour with a differently coloured top-left pixel and bottom-right pixel, so
// that its edges tell which way round they were copied.
PixelImage Raster(int width, int height, uint32_t fill) {
  PixelImage image{width, height, std::vector<uint32_t>(std::size_t(width) * height, fill), {}};
  image.pixels.front() = 0xFF00FF00;
  image.pixels.back() = 0xFFFF0000;
  return image;
}

class AtlasTest : public ::testing::Test {
 protected:
  AtlasTest()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kPage, kPage, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get())),
        atlas_(std::make_unique<TextureAtlas>(renderer_, kPage)) {}
  ~AtlasTest() override {
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
  }

  // The page as it holds its texels.
  const SDL_Surface& Read(SDL_Texture* page) {
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, page, nullptr, nullptr);
    SDL_RenderFlush(renderer_);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    return *surface_;
  }

  static uint32_t At(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
  }

  SurfacePtr surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<TextureAtlas> atlas_;
};

// Each raster reads back whole where its slot says, ringed by its own edge pixels, so that no
// neighbour can bleed into it, however the slots are packed.
TEST_F(AtlasTest, RastersKeepTheirPixelsAndAreRingedByTheirOwnEdges) {
  struct Placed {
    TextureAtlas::Slot slot;
    PixelImage image;
  };
  std::vector<Placed> placed;
  const int sizes[][2] = {{20, 10}, {7, 9}, {30, 30}, {1, 1}, {25, 12}, {12, 25}, {40, 8}};
  uint32_t colour = 0xFF101010;
  for (const auto& size : sizes) {
    PixelImage image = Raster(size[0], size[1], colour += 0x00102030);
    TextureAtlas::Slot slot = atlas_->Place(image);
    ASSERT_TRUE(slot.texture) << size[0] << "x" << size[1];
    placed.push_back({slot, std::move(image)});
  }
  const int p = TextureAtlas::kPadding;
  for (const Placed& a : placed) {
    const SDL_Rect r = a.slot.rect;
    EXPECT_GE(r.x, p);
    EXPECT_GE(r.y, p);
    EXPECT_LE(r.x + r.w + p, kPage);
    EXPECT_LE(r.y + r.h + p, kPage);
    const SDL_Surface& page = Read(a.slot.texture);
    for (int y = -p; y < r.h + p; ++y) {
      for (int x = -p; x < r.w + p; ++x) {
        const int sx = std::clamp(x, 0, r.w - 1), sy = std::clamp(y, 0, r.h - 1);
        ASSERT_EQ(At(page, r.x + x, r.y + y), a.image.pixels[sy * r.w + sx])
            << r.w << "x" << r.h << " raster at (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(AtlasTest, FreedRoomIsReusedAndAnEmptyPageIsFreed) {
  // Half a page less the padding is the largest raster a page takes: four to a page.
  const int side = kPage / 2 - 2 * TextureAtlas::kPadding;
  EXPECT_FALSE(atlas_->Takes(side + 1, 10));
  EXPECT_FALSE(atlas_->Place(Raster(10, side + 1, 0xFF0000FF)).texture);
  std::vector<TextureAtlas::Slot> slots;
  for (int i = 0; i < 5; ++i) slots.push_back(atlas_->Place(Raster(side, side, 0xFF0000FF)));
  for (const TextureAtlas::Slot& slot : slots) ASSERT_TRUE(slot.texture);
  EXPECT_EQ(atlas_->PageCount(), 2u);
  EXPECT_NE(slots[4].texture, slots[0].texture);
  EXPECT_EQ(atlas_->Bytes(), 2u * 4 * kPage * kPage);

  atlas_->Release(slots[4]);
  EXPECT_EQ(atlas_->PageCount(), 1u);
  // A freed slot of the full page takes a raster of another shape.
  atlas_->Release(slots[1]);
  const TextureAtlas::Slot wide = atlas_->Place(Raster(side, side / 2, 0xFF00FFFF));
  EXPECT_EQ(wide.texture, slots[0].texture);
  EXPECT_EQ(atlas_->PageCount(), 1u);
  for (int i : {0, 2, 3}) atlas_->Release(slots[i]);
  atlas_->Release(wide);
  EXPECT_EQ(atlas_->PageCount(), 0u);
  EXPECT_EQ(atlas_->Bytes(), 0u);
}

// The first page is small while a raster fits it; once it is full, or for a raster that does not
// fit, pages are full-sized.
TEST_F(AtlasTest, TheFirstPageIsSmallUntilItIsOutgrown) {
  TextureAtlas atlas(renderer_, kPage, kPage / 2);
  const int side = kPage / 2 - 2 * TextureAtlas::kPadding;  // fills the small page
  const TextureAtlas::Slot first = atlas.Place(Raster(side, side, 0xFF0000FF));
  ASSERT_TRUE(first.texture);
  EXPECT_EQ(first.page_size, kPage / 2);
  EXPECT_EQ(atlas.Bytes(), std::size_t{4} * (kPage / 2) * (kPage / 2));
  const TextureAtlas::Slot second = atlas.Place(Raster(8, 8, 0xFF00FF00));
  EXPECT_EQ(second.page_size, kPage);
  atlas.Release(first);
  atlas.Release(second);
  EXPECT_EQ(atlas.PageCount(), 0u);

  const TextureAtlas::Slot wide = atlas.Place(Raster(side, side / 2, 0xFF00FFFF));
  const TextureAtlas::Slot big = atlas.Place(Raster(side, side, 0xFFFFFF00));
  EXPECT_EQ(wide.page_size, kPage / 2);
  EXPECT_EQ(big.page_size, kPage) << "no room left in the small page";
  atlas.Release(wide);
  atlas.Release(big);
  // Nothing live: a raster too big for the small page starts a full one.
  EXPECT_EQ(atlas.Place(Raster(kPage / 2 + 1, 4, 0xFF123456)).page_size, 0)
      << "beyond half a full page it is no atlas raster at all";
}

}  // namespace
}  // namespace engine::sdl
