/*
 * Checks the path from SVG text to pixels and on to cached textures. The raster tests parse small
 * drawings, rasterise them whole or in bands of rows, and compare straight-alpha ARGB pixels,
 * using InBands to join the bands and Compare to measure the difference. The sprite checks feed
 * CheckSprites both broken and shipped art and look at the problems it reports. The cache tests
 * cover the choice of a scale bucket and how often a sprite is rasterised as its size on screen
 * grows.
 */
#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/sprite_cache.h"
#include "platform/backend/sdl/sprite_check.h"
#include "platform/backend/sdl/svg_raster.h"
#include "tests/unit/sdl_test_support.h"

namespace engine::sdl {
namespace {

using testing::MakeSprite;

// Each part must be 0 to 255; nothing is masked, so a larger value would spill into the channel
// above it.
uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// Each colour becomes colour * 255 / alpha, rounded: 64 at alpha 128 is 127.5 and gives 128. Alpha
// 0 has nothing to divide by and stays zero.
TEST(SvgRasterTest, UnpremultiplyRestoresStraightColour) {
  struct Case {
    const char* name;
    uint32_t premultiplied, straight;
  } cases[] = {
      {"half-transparent orange", Argb(128, 128, 64, 0), Argb(128, 255, 128, 0)},
      {"a quarter of grey", Argb(64, 32, 32, 32), Argb(64, 128, 128, 128)},
      {"opaque stays as it is", Argb(255, 10, 20, 30), Argb(255, 10, 20, 30)},
      {"transparent is black", Argb(0, 0, 0, 0), Argb(0, 0, 0, 0)},
      {"faint white does not overflow", Argb(1, 1, 1, 1), Argb(1, 255, 255, 255)},
  };
  for (const Case& c : cases) {
    uint32_t pixel = c.premultiplied;
    Unpremultiply(&pixel, 1);
    EXPECT_EQ(pixel, c.straight) << c.name << std::hex << ": got 0x" << pixel;
  }
}

TEST(SvgRasterTest, HalfTransparentShapeRasterisesToStraightAlpha) {
  std::string error;
  auto doc = SvgDocument::Parse(MakeSprite("glass", 10, 10,
                                           "<rect width=\"10\" height=\"10\" fill=\"#FF8000\" "
                                           "fill-opacity=\"0.5\"/>")
                                    .svg,
                                &error);
  ASSERT_TRUE(doc) << error;
  PixelImage image = doc->Rasterize(20, 20, &error);
  ASSERT_EQ(image.pixels.size(), 400u) << error;
  // Row 10, column 10 of a picture 20 wide, well away from the edges.
  const uint32_t p = image.pixels[10 * 20 + 10];
  EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
  EXPECT_NEAR(static_cast<int>(p >> 16 & 0xFF), 255, 1);
  // Green passes through a premultiplied value near 64, and undoing that doubles the rounding
  // error, hence the wider tolerance. Blue is zero throughout, so it can be exact.
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 128, 2);
  EXPECT_EQ(p & 0xFF, 0u);
}

// Linear filtering across an edge blends with the edge's own colour, not with black.
TEST(SvgRasterTest, TransparentPixelsBesideAShapeTakeItsColour) {
  std::string error;
  auto doc = SvgDocument::Parse(
      MakeSprite("half", 10, 10, "<rect width=\"5\" height=\"10\" fill=\"#FF0000\"/>").svg, &error);
  ASSERT_TRUE(doc) << error;
  PixelImage image = doc->Rasterize(10, 10, &error);
  ASSERT_FALSE(image.pixels.empty()) << error;
  // Alpha is 0 but the red is kept, so a filter that mixes this pixel with its neighbour does not
  // darken the edge.
  EXPECT_EQ(image.pixels[5 * 10 + 5], Argb(0, 255, 0, 0));  // just outside the shape
  EXPECT_EQ(image.pixels[5 * 10 + 9], 0u);                  // far from it
}

// Bands drawn apart and put together are the whole picture. Shapes, strokes, curves, opacity
// and the bleed beside edges match it pixel for pixel wherever the seams fall. Gradients may not:
// cairo fits its fixed-point gradient transform to the extent of each drawing, so a band's
// gradient can round a step or two apart from the whole's (2 in 255 at most, here and in the
// game's art).
PixelImage InBands(const SvgDocument& doc, int width, int height, const std::vector<int>& cuts) {
  PixelImage whole;
  whole.width = width;
  whole.height = height;
  // Filled with a pattern instead of zero, so that a row no band covers shows up as a difference
  // and does not pass for a transparent one.
  whole.pixels.assign(static_cast<std::size_t>(width) * height, 0xDEADBEEF);
  int first = 0;
  // The cuts are the first rows of the later bands, so n cuts make n + 1 bands. They must be in
  // ascending order and inside the picture: {100} with height 200 gives rows 0 to 99 and 100 to
  // 199.
  for (std::size_t i = 0; i <= cuts.size(); ++i) {
    const int end = i < cuts.size() ? cuts[i] : height;
    std::string error;
    PixelImage band = doc.RasterizeRows(width, height, first, end - first, &error);
    EXPECT_EQ(band.height, end - first) << error;
    // The empty picture returned here fails the caller's check on the number of pixels.
    if (band.height != end - first) return {};
    PasteRows(whole, band, first);
    first = end;
  }
  return whole;
}

// The largest difference of a premultiplied channel, and where it first is (or the size).
struct Difference {
  int most = 0;
  std::size_t at;
};
Difference Compare(const PixelImage& a, const PixelImage& b) {
  Difference d{0, a.pixels.size()};
  // Comparing premultiplied values weighs a difference by how much it shows. At alpha 1 a straight
  // red of 255 and one of 0 look far apart, but premultiplied they are 1 and 0. At alpha 0 each
  // colour channel becomes 0, so a differing colour there sets the position but adds nothing to
  // the largest difference.
  auto premultiplied = [](uint32_t p, int shift) {
    const uint32_t alpha = p >> 24;
    return shift == 24 ? static_cast<int>(alpha)
                       : static_cast<int>((((p >> shift) & 0xFF) * alpha + 127) / 255);
  };
  // Both pictures must have the same number of pixels; the callers assert that first.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] == b.pixels[i]) continue;
    if (d.at == a.pixels.size()) d.at = i;
    for (int shift : {0, 8, 16, 24}) {
      d.most = std::max(
          d.most, std::abs(premultiplied(a.pixels[i], shift) - premultiplied(b.pixels[i], shift)));
    }
  }
  return d;
}

TEST(SvgRasterTest, BandsPutTogetherAreTheWholePicture) {
  const Sprite shapes = MakeSprite(
      "shapes", 300, 200,
      "<rect x=\"10.3\" y=\"7.7\" width=\"280\" height=\"185\" rx=\"30\" fill=\"#884422\" "
      "stroke=\"#663300\" stroke-width=\"5.5\"/>"
      "<g opacity=\"0.5\"><circle cx=\"150\" cy=\"101\" r=\"60.4\" fill=\"#FF0000\"/>"
      "<circle cx=\"120\" cy=\"100\" r=\"40\" fill=\"#0000FF\"/></g>"
      "<path d=\"M20 180 C 90 -40, 210 260, 290 20\" fill=\"none\" stroke=\"#CC0066\" "
      "stroke-width=\"3\" opacity=\"0.6\"/>"
      "<g transform=\"rotate(17 150 100)\"><ellipse cx=\"150\" cy=\"100\" rx=\"90\" "
      "ry=\"12\" fill=\"#FFFF00\" fill-opacity=\"0.5\"/></g>");
  const Sprite gradients = MakeSprite(
      "gradients", 300, 200,
      "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0.3\" y2=\"1\">"
      "<stop offset=\"0\" stop-color=\"#FF8800\"/><stop offset=\"1\" stop-color=\"#2244FF\" "
      "stop-opacity=\"0.4\"/></linearGradient>"
      "<radialGradient id=\"r\"><stop offset=\"0\" stop-color=\"#FFFFFF\"/>"
      "<stop offset=\"1\" stop-color=\"#00AA00\" stop-opacity=\"0\"/></radialGradient></defs>"
      "<rect width=\"300\" height=\"200\" fill=\"url(#g)\"/>"
      "<circle cx=\"150\" cy=\"101\" r=\"90\" fill=\"url(#r)\"/>");
  struct Case {
    const char* name;
    int width, height;
    std::vector<int> cuts;
  } cases[] = {
      {"two halves", 300, 200, {100}},
      {"a band of one row, and seams on odd rows", 300, 200, {1, 2, 57, 133, 199}},
      {"every row apart", 120, 80,
       [] {
         // 79 cuts for 80 rows, so each band is a single row.
         std::vector<int> cuts;
         for (int y = 1; y < 80; ++y) cuts.push_back(y);
         return cuts;
       }()},
      {"scaled up past the native size", 731, 487, {100, 243, 244, 400}},
  };
  // The number beside each sprite is the largest channel difference allowed: none for plain
  // shapes, 2 for gradients.
  for (const auto& [sprite, most] : {std::pair{&shapes, 0}, std::pair{&gradients, 2}}) {
    std::string error;
    auto doc = SvgDocument::Parse(sprite->svg, &error);
    ASSERT_TRUE(doc) << error;
    for (const Case& c : cases) {
      const PixelImage whole = doc->Rasterize(c.width, c.height, &error);
      ASSERT_EQ(whole.height, c.height) << error;
      const PixelImage banded = InBands(*doc, c.width, c.height, c.cuts);
      ASSERT_EQ(banded.pixels.size(), whole.pixels.size()) << c.name;
      const Difference d = Compare(whole, banded);
      EXPECT_LE(d.most, most) << sprite->name << ", " << c.name << ": " << d.most
                              << " apart from row " << d.at / c.width << ", column "
                              << d.at % c.width;
    }
  }
}

TEST(SvgRasterTest, ShippedArtInBandsIsTheWholePicture) {
  std::unique_ptr<Assets> assets = Assets::Load(CAKEPARTY_ASSETS_DIR);
  // Without this, a folder that yielded no sprites would let the loop pass having checked nothing.
  ASSERT_FALSE(assets->Sprites().empty());
  for (const auto& [name, sprite] : assets->Sprites()) {
    std::string error;
    auto doc = SvgDocument::Parse(sprite.svg, &error);
    ASSERT_TRUE(doc) << name << ": " << error;
    // At a quarter of the native size, which keeps the test quick, in four uneven bands.
    const int width = std::max(4, static_cast<int>(sprite.width_px / 4));
    const int height = std::max(4, static_cast<int>(sprite.height_px / 4));
    const PixelImage whole = doc->Rasterize(width, height, &error);
    ASSERT_EQ(whole.height, height) << name << ": " << error;
    const PixelImage banded = InBands(*doc, width, height, {1, height / 3, height - 2});
    ASSERT_EQ(banded.pixels.size(), whole.pixels.size()) << name;
    const Difference d = Compare(whole, banded);
    EXPECT_LE(d.most, 2) << name << ": differs from row " << d.at / width << ", column "
                         << d.at % width;
  }
}

TEST(SvgRasterTest, CheckReportsEverySpriteLibrsvgCannotRead) {
  Assets assets;
  assets.AddSprite(MakeSprite("fine", 10, 10, "<circle cx=\"5\" cy=\"5\" r=\"4\"/>"));
  Sprite unclosed = MakeSprite("unclosed", 10, 10, "<rect width=\"10\"");
  assets.AddSprite(unclosed);
  // Copied from the unclosed sprite, so the name, source and text are all replaced to make it a
  // separate one.
  Sprite not_svg = unclosed;
  not_svg.name = "not_svg";
  not_svg.source = "art/not_svg.svg";
  not_svg.svg = "this is not a picture";
  assets.AddSprite(not_svg);
  std::vector<std::string> problems = CheckSprites(assets);
  ASSERT_EQ(problems.size(), 2u);
  // The reports do not follow the order of adding: not_svg went in last and comes first. Only the
  // leading source path is checked, since the rest is the parser's own message.
  EXPECT_EQ(problems[0].rfind("art/not_svg.svg: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("unclosed.svg: ", 0), 0u) << problems[1];
}

// The limit is inclusive: 4096 passes and 4097 does not. One side over it is enough, and a
// fractional size is reported as a whole number, 5000.5 as 5001.
TEST(SvgRasterTest, CheckNamesSpritesBeyondTheLargestSide) {
  struct Case {
    const char* sprite;
    float width, height;
    const char* problem;  // null: none
  } cases[] = {
      {"fine", 4096, 100, nullptr},
      {"wide", 4097, 100,
       "wide.svg: sprite wide is 4097x100 pixels; a sprite may be 4096 "
       "pixels a side at most"},
      {"tall", 20, 5000.5f,
       "tall.svg: sprite tall is 20x5001 pixels; a sprite may be 4096 pixels "
       "a side at most"},
  };
  for (const Case& c : cases) {
    Assets assets;
    assets.AddSprite(
        MakeSprite(c.sprite, c.width, c.height, "<circle cx=\"5\" cy=\"5\" r=\"4\"/>"));
    const std::vector<std::string> problems = CheckSprites(assets);
    if (!c.problem) {
      // The streamed text is evaluated only if the expectation fails, so front() is not called on
      // an empty list.
      EXPECT_TRUE(problems.empty()) << c.sprite << ": " << problems.front();
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << c.sprite;
    EXPECT_EQ(problems[0], c.problem) << c.sprite;
  }
}

TEST(SvgRasterTest, CheckNamesASpriteThatTakesTooLongToRasterise) {
  std::string paths;
  // The triangles are half-transparent, so each has to be blended over those below it. The two
  // remainders vary the corners from one triangle to the next.
  for (int i = 0; i < 3000; ++i) {
    paths += "<path d=\"M" + std::to_string(i % 97) + " 0 L100 " + std::to_string(i % 89) +
             " L0 100 Z\" fill=\"#" + (i % 2 ? "f0a" : "0af") + "\" fill-opacity=\"0.5\"/>";
  }
  Assets assets;
  assets.AddSprite(MakeSprite("heavy", 100, 100, paths));
  // A limit this low stands in for one that only a sprite of far more paths would pass.
  const std::vector<std::string> problems = CheckSprites(assets, 5);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("heavy.svg: sprite heavy took ", 0), 0u) << problems[0];
  EXPECT_NE(problems[0].find("a sprite may take 5 ms at its largest"), std::string::npos)
      << problems[0];
}

TEST(SvgRasterTest, ShippedArtAllRasterises) {
  std::unique_ptr<Assets> assets = Assets::Load(CAKEPARTY_ASSETS_DIR);
  ASSERT_FALSE(assets->Sprites().empty());
  // Each problem is a failure of its own, so one run lists every faulty sprite.
  for (const std::string& problem : CheckSprites(*assets)) ADD_FAILURE() << problem;
}

// A quarter octave is a factor of 2^(1/4), about 1.189. For 201 pixels on screen the 200-pixel
// sprite must be rasterised between about 200.8 and 239.2 wide: not enlarged when drawn, and not
// much larger than needed. The 0.999 and 0.01 leave room for float rounding.
TEST(SpriteCacheTest, BucketsCoverTheScreenSizeWithinAQuarterOctave) {
  const Sprite sprite = MakeSprite("s", 200, 100, "");
  for (float screen_w : {1.0f, 13.0f, 99.0f, 200.0f, 201.0f, 640.0f, 3000.0f}) {
    const float scale =
        SpriteCache::BucketScale(SpriteCache::BucketFor(sprite, screen_w, screen_w / 2));
    EXPECT_GE(sprite.width_px * scale, screen_w * 0.999f) << screen_w;
    EXPECT_LT(sprite.width_px * scale, screen_w * 1.19f + 0.01f) << screen_w;
  }
  // Exactly the native size is its own bucket.
  EXPECT_EQ(SpriteCache::BucketFor(sprite, 200, 100), 0);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A window dragged larger over many frames rasterises each bucket it passes once.
TEST(SpriteCacheTest, ResizingTheWindowRasterisesOncePerBucket) {
  testing::UseDummyDrivers();
  testing::SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_TRUE(renderer) << SDL_GetError();
  {
    // The cache lives in an inner block so that it is gone before the renderer is destroyed; SDL
    // frees a renderer's textures along with it.
    SpriteCache cache(renderer);
    const Sprite sprite = MakeSprite("dot", 108, 108, "<circle cx=\"54\" cy=\"54\" r=\"50\"/>");
    std::vector<int> buckets;
    for (int height = 720; height <= 1080; height += 4) {
      const float pixels = height / 10.0f;  // a one-unit sprite at this window height
      const int bucket = SpriteCache::BucketFor(sprite, pixels, pixels);
      // The size only grows, so a bucket once left does not return, and comparing with the last
      // one is enough to list each bucket once.
      if (buckets.empty() || buckets.back() != bucket) buckets.push_back(bucket);
      // Repeated frames at one size must be served from the cache; otherwise the final count would
      // exceed the number of buckets.
      for (int frame = 0; frame < 3; ++frame) {
        cache.BeginFrame();
        SpriteCache::Entry* entry = cache.Request(sprite, bucket);
        // The entry is requested first and its texture is looked at only after Prepare, within the
        // same frame.
        cache.Prepare(nullptr);
        ASSERT_TRUE(entry && entry->texture);
        EXPECT_GE(entry->width, pixels - 0.5f);
      }
    }
    EXPECT_EQ(cache.Rasterizations(), buckets.size());
    // The size goes from 72 to 108 pixels, a factor of 1.5 or about 2.3 quarter octaves, which can
    // touch four buckets at most.
    EXPECT_LE(buckets.size(), 4u);
  }
  // The software renderer draws into the surface, so it has to go first; the surface is released
  // when the function returns.
  SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace engine::sdl
