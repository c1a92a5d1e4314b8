#include "platform/backend/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/fx/particle_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/sdl_test_support.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

using namespace engine::sdl::testing;

Color ColorOf(SDL_Color c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1}; }

constexpr SDL_Color kGreen{0, 255, 0, 255};

// A sprite with a red top-right and a green top-left quarter on blue, so that a turn and a
// mirror image tell apart.
Sprite CornerSprite() {
  return MakeSprite("corner", 100, 100,
                    "<rect width=\"100\" height=\"100\" fill=\"#0000FF\"/>"
                    "<rect x=\"50\" width=\"50\" height=\"50\" fill=\"#FF0000\"/>"
                    "<rect width=\"50\" height=\"50\" fill=\"#00FF00\"/>");
}

class RendererTest : public ::testing::Test {
 protected:
  RendererTest() : test_(Options()) {}

  static RuntimeOptions Options() {
    UseDummyDrivers();
    auto assets = std::make_unique<Assets>();
    assets->AddSprite(CornerSprite());
    std::string stripes;
    for (int x = 0; x < 2000; x += 100) {
      stripes +=
          "<rect x=\"" + std::to_string(x) + "\" width=\"50\" height=\"1200\" fill=\"#FF0000\"/>";
    }
    assets->AddSprite(
        MakeSprite("stripes", 2000, 1200,
                   "<rect width=\"2000\" height=\"1200\" fill=\"#0000FF\"/>" + stripes));
    assets->AddSprite(
        MakeSprite("blue", 100, 60, "<rect width=\"100\" height=\"60\" fill=\"#FFFFFF\"/>"));
    assets->AddSprite(MakeSprite("broken", 10, 10, "<rect width=\"10\" height=\"10\""));
    RuntimeOptions options;
    options.assets = std::move(assets);
    return options;
  }

  World& world() { return test_.world(); }
  Runtime& runtime() { return test_.runtime(); }
  const Sprite* SpriteNamed(const std::string& name) { return runtime().assets().FindSprite(name); }

  Image& AddImage(const std::string& name, Vec3 position, Vec2 size, SDL_Color color,
                  Object* parent = nullptr) {
    Object& object = world().CreateObject(name, parent);
    object.transform().SetLocalPosition(position);
    Image& image = object.AddComponent<Image>();
    image.SetSize(size);
    image.SetColor(ColorOf(color));
    return image;
  }

  // Draws offscreen with a renderer set up by `setup`.
  template <class F>
  SurfacePtr DrawWith(int width, int height, F setup) {
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    std::string error;
    std::unique_ptr<WorldRenderer> drawer = WorldRenderer::Create(renderer, &error);
    EXPECT_TRUE(drawer) << error;
    if (drawer) {
      setup(*drawer);
      drawer->Draw(runtime());
      SDL_RenderFlush(renderer);
    }
    drawer.reset();
    SDL_DestroyRenderer(renderer);
    return surface;
  }

  engine::testing::TestRuntime test_;
};

TEST_F(RendererTest, LaterSiblingsAndChildrenDrawInFront) {
  struct Case {
    const char* name;
    bool blue_is_child;
    bool swap_siblings;
    SDL_Color expected;
  } cases[] = {
      {"later sibling in front", false, false, kBlue},
      {"moved to the front", false, true, kRed},
      {"child in front of its parent", true, false, kBlue},
  };
  for (const Case& c : cases) {
    world().DestroyAll();
    world().Sweep();
    Image& red = AddImage("Red", {0, 0, 0}, {2, 2}, kRed);
    Image& blue =
        AddImage("Blue", {0.5f, 0, 0}, {2, 2}, kBlue, c.blue_is_child ? &red.object() : nullptr);
    if (c.swap_siblings) red.object().SetAsLastSibling();
    (void)blue;
    SurfacePtr s = Draw(runtime(), 1280, 720);
    // World (0.25, 0) is inside both; (-0.75, 0) only in red; (1.25, 0) only in blue.
    const SDL_Color overlap = PixelAt(*s, 640 + 18, 360);
    EXPECT_TRUE(Near(overlap, c.expected)) << c.name << ": " << Describe(overlap);
    EXPECT_TRUE(Near(PixelAt(*s, 640 - 54, 360), kRed)) << c.name;
    EXPECT_TRUE(Near(PixelAt(*s, 640 + 90, 360), kBlue)) << c.name;
  }
}

TEST_F(RendererTest, InactiveObjectsAndDisabledImagesAreNotDrawn) {
  Image& parent = AddImage("Parent", {-3, 0, 0}, {1, 1}, kRed);
  AddImage("Child", {6, 0, 0}, {1, 1}, kBlue, &parent.object());
  Image& disabled = AddImage("Disabled", {0, 2, 0}, {1, 1}, kRed);
  disabled.SetEnabled(false);
  parent.object().SetActive(false);
  SurfacePtr s = Draw(runtime(), 1280, 720);
  EXPECT_TRUE(Near(PixelAt(*s, 640 - 216, 360), kCream));
  EXPECT_TRUE(Near(PixelAt(*s, 640 + 216, 360), kCream));
  EXPECT_TRUE(Near(PixelAt(*s, 640, 360 - 144), kCream));
}

// The bounding box of the pixels of one colour.
SDL_Rect BoundsOf(const SDL_Surface& s, SDL_Color color) {
  int x0 = s.w, y0 = s.h, x1 = -1, y1 = -1;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      if (!Near(PixelAt(s, x, y), color, 8)) continue;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

TEST_F(RendererTest, CameraFitsTheDesignFrameInEveryWindowShape) {
  struct Case {
    int width, height;
    SDL_Rect expected;
  } cases[] = {
      // 72 pixels a unit; an image 2 x 1 units at (2, 1): centred at (784, 288).
      {1280, 720, {640 + 144 - 72, 360 - 72 - 36, 144, 72}},
      // 4:3: the design frame's width fits, 57.6 pixels a unit, more shown above and below.
      {1024, 768, {570, 298, 115, 58}},
  };
  AddImage("Box", {2, 1, 0}, {2, 1}, kRed);
  for (const Case& c : cases) {
    SurfacePtr s = Draw(runtime(), c.width, c.height);
    const SDL_Rect r = BoundsOf(*s, kRed);
    EXPECT_NEAR(r.x, c.expected.x, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(r.y, c.expected.y, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(r.w, c.expected.w, 1) << c.width << "x" << c.height;
    EXPECT_NEAR(r.h, c.expected.h, 1) << c.width << "x" << c.height;
  }
}

// Where the centre of a quarter of a 4-unit image at the origin lands, in world units.
constexpr Vec2 kTopLeft{-1, 1}, kTopRight{1, 1}, kBottomLeft{-1, -1}, kBottomRight{1, -1};

SDL_Point ScreenAt(Vec2 world) {
  return {static_cast<int>(std::lround(640 + world.x * 72)),
          static_cast<int>(std::lround(360 - world.y * 72))};
}

TEST_F(RendererTest, RotationAndNegativeScaleTurnAndFlipTheSprite) {
  struct Case {
    const char* name;
    float rotation;
    Vec3 scale;
    float parent_rotation;
    Vec2 red, green;
  } cases[] = {
      {"upright", 0, {1, 1, 1}, 0, kTopRight, kTopLeft},
      {"a quarter turn counter-clockwise", 90, {1, 1, 1}, 0, kTopLeft, kBottomLeft},
      {"a quarter turn clockwise", -90, {1, 1, 1}, 0, kBottomRight, kTopRight},
      {"three quarters counter-clockwise", 270, {1, 1, 1}, 0, kBottomRight, kTopRight},
      {"half a turn", 180, {1, 1, 1}, 0, kBottomLeft, kBottomRight},
      {"mirrored left to right", 0, {-1, 1, 1}, 0, kTopLeft, kTopRight},
      {"upside down", 0, {1, -1, 1}, 0, kBottomRight, kBottomLeft},
      {"mirrored, then turned counter-clockwise", 90, {-1, 1, 1}, 0, kBottomLeft, kTopLeft},
      {"turned a little less than a full turn", 359.99f, {1, 1, 1}, 0, kTopRight, kTopLeft},
      {"turned by its parent", 0, {1, 1, 1}, 90, kTopLeft, kBottomLeft},
      // (1, 1) and (-1, 1) turned 30 degrees counter-clockwise.
      {"a twelfth of a turn", 30, {1, 1, 1}, 0, {0.366f, 1.366f}, {-1.366f, 0.366f}},
  };
  for (bool triangles : {true, false}) {
    for (const Case& c : cases) {
      world().DestroyAll();
      world().Sweep();
      Object& parent = world().CreateObject("Parent");
      parent.transform().SetLocalRotation(c.parent_rotation);
      Image& image = AddImage("Corner", {0, 0, 0}, {4, 4}, {255, 255, 255, 255}, &parent);
      image.SetSprite(SpriteNamed("corner"));
      image.transform().SetLocalRotation(c.rotation);
      image.transform().SetLocalScale(c.scale);
      SurfacePtr s = DrawWith(
          1280, 720, [&](WorldRenderer& drawer) { drawer.SetTurnedAsTriangles(triangles); });
      const std::string how =
          std::string(c.name) + (triangles ? " as triangles" : " as a rectangle");
      const SDL_Point red = ScreenAt(c.red), green = ScreenAt(c.green);
      const SDL_Point blue = ScreenAt({-c.red.x, -c.red.y});  // opposite the red quarter
      EXPECT_TRUE(Near(PixelAt(*s, red.x, red.y), kRed, 6)) << how << ": red quarter";
      EXPECT_TRUE(Near(PixelAt(*s, green.x, green.y), kGreen, 6)) << how << ": green quarter";
      EXPECT_TRUE(Near(PixelAt(*s, blue.x, blue.y), kBlue, 6)) << how << ": blue quarter";
    }
  }
}

// A fill turns with its picture: the left half of a horizontal fill, turned a quarter
// counter-clockwise, is the bottom half on screen, its top-left (green) quarter at the bottom left.
TEST_F(RendererTest, FillsTurnWithTheirPicture) {
  for (float rotation : {90.0f, 89.0f}) {
    world().DestroyAll();
    world().Sweep();
    Image& image = AddImage("Corner", {0, 0, 0}, {4, 4}, {255, 255, 255, 255});
    image.SetSprite(SpriteNamed("corner"));
    image.SetFillMethod(FillMethod::kHorizontal);
    image.SetFillAmount(0.5f);
    image.transform().SetLocalRotation(rotation);
    SurfacePtr s = Draw(runtime(), 1280, 720);
    const SDL_Point green = ScreenAt(kBottomLeft), blue = ScreenAt(kBottomRight);
    const SDL_Point empty = ScreenAt(kTopLeft);
    EXPECT_TRUE(Near(PixelAt(*s, green.x, green.y), kGreen, 6))
        << rotation << ": " << Describe(PixelAt(*s, green.x, green.y));
    EXPECT_TRUE(Near(PixelAt(*s, blue.x, blue.y), kBlue, 6)) << rotation;
    EXPECT_TRUE(Near(PixelAt(*s, empty.x, empty.y), kCream, 6)) << rotation;
  }
}

TEST_F(RendererTest, FillsDrawOnlyTheFilledPart) {
  struct Case {
    const char* name;
    FillMethod method;
    bool reversed;
    SDL_Point filled, empty;  // in 1/8ths of the image from its top-left corner
  } cases[] = {
      {"horizontal quarter is the left quarter", FillMethod::kHorizontal, false, {1, 4}, {3, 4}},
      {"reversed horizontal is the right quarter", FillMethod::kHorizontal, true, {7, 4}, {5, 4}},
      {"vertical quarter is the bottom quarter", FillMethod::kVertical, false, {4, 7}, {4, 5}},
      {"radial quarter is the top-right quarter", FillMethod::kRadial, false, {6, 2}, {2, 2}},
  };
  for (const Case& c : cases) {
    world().DestroyAll();
    world().Sweep();
    // 8 x 4 units: 576 x 288 pixels from (352, 216).
    Image& image = AddImage("Bar", {0, 0, 0}, {8, 4}, kRed);
    image.SetFillMethod(c.method);
    image.SetFillReversed(c.reversed);
    image.SetFillAmount(0.25f);
    SurfacePtr s = Draw(runtime(), 1280, 720);
    auto at = [&](SDL_Point p) { return PixelAt(*s, 352 + p.x * 72, 216 + p.y * 36); };
    EXPECT_TRUE(Near(at(c.filled), kRed)) << c.name << ": " << Describe(at(c.filled));
    EXPECT_TRUE(Near(at(c.empty), kCream)) << c.name << ": " << Describe(at(c.empty));
  }
  // The edge of a horizontal fill of 0.25 is a quarter of the way across.
  world().DestroyAll();
  world().Sweep();
  Image& bar = AddImage("Bar", {0, 0, 0}, {8, 4}, kRed);
  bar.SetFillMethod(FillMethod::kHorizontal);
  bar.SetFillAmount(0.25f);
  SurfacePtr s = Draw(runtime(), 1280, 720);
  const SDL_Rect r = BoundsOf(*s, kRed);
  EXPECT_NEAR(r.x, 352, 1);
  EXPECT_NEAR(r.w, 144, 1);
}

// Every pixel of a rectangle is blended once: no seam where its two halves meet.
TEST_F(RendererTest, HalfTransparentPicturesAreEvenAllOver) {
  struct Case {
    const char* name;
    bool sprite;
    float rotation;
    FillMethod fill;
  } cases[] = {
      {"a cover", false, 0, FillMethod::kNone},
      {"a turned cover", false, 30, FillMethod::kNone},
      {"a sprite larger than the screen", true, 0, FillMethod::kNone},
      {"a filled sprite", true, 0, FillMethod::kHorizontal},
  };
  for (const Case& c : cases) {
    world().DestroyAll();
    world().Sweep();
    Image& image = AddImage("Veil", {0, 0, 0}, {20, 12}, {255, 255, 255, 255});
    image.SetColor({0, 0, 1, 0.5f});
    image.transform().SetLocalRotation(c.rotation);
    if (c.sprite) image.SetSprite(SpriteNamed("blue"));
    image.SetFillMethod(c.fill);
    image.SetFillAmount(0.999f);
    SurfacePtr s = Draw(runtime(), 320, 180);
    const SDL_Color centre = PixelAt(*s, 160, 90);
    int uneven = 0;
    for (int y = 40; y < 140; ++y) {
      for (int x = 80; x < 240; ++x) uneven += !Near(PixelAt(*s, x, y), centre, 2);
    }
    EXPECT_EQ(uneven, 0) << c.name << ", centre " << Describe(centre);
  }
}

// A picture larger than the screen reads its texture in the same place all over: upright
// stripes stay upright from the top of the screen to the bottom.
TEST_F(RendererTest, LargePicturesAreSampledWithoutShear) {
  for (FillMethod fill : {FillMethod::kNone, FillMethod::kVertical}) {
    world().DestroyAll();
    world().Sweep();
    Image& image = AddImage("Wall", {0.3f, 0.1f, 0}, {20, 12}, {255, 255, 255, 255});
    image.SetSprite(SpriteNamed("stripes"));
    image.SetFillMethod(fill);
    image.SetFillAmount(0.999f);
    SurfacePtr s = Draw(runtime(), 1280, 720);
    int sheared = 0;
    for (int x = 2; x < 1278; ++x) {
      const SDL_Color top = PixelAt(*s, x, 20);
      if (!Near(PixelAt(*s, x - 2, 20), top) || !Near(PixelAt(*s, x + 2, 20), top)) continue;
      for (int y = 20; y < 700; y += 4) sheared += !Near(PixelAt(*s, x, y), top, 8);
    }
    EXPECT_EQ(sheared, 0) << (fill == FillMethod::kNone ? "whole" : "filled");
  }
}

TEST_F(RendererTest, TintAndAlphaBlendOverWhatIsBehind) {
  Image& image = AddImage("Glass", {0, 0, 0}, {2, 2}, kBlue);
  image.SetSprite(SpriteNamed("corner"));
  image.SetColor({1, 1, 1, 0.5f});
  SurfacePtr s = Draw(runtime(), 1280, 720);
  // Half the sprite's red over cream in its top-right quarter, its blue in the bottom ones.
  const SDL_Color red_half = PixelAt(*s, 640 + 36, 360 - 36);
  EXPECT_TRUE(Near(red_half, {255, 123, 115, 255}, 4)) << Describe(red_half);
  const SDL_Color blue_half = PixelAt(*s, 640 - 36, 360 + 36);
  EXPECT_TRUE(Near(blue_half, {128, 123, 243, 255}, 4)) << Describe(blue_half);
  // A tint multiplies: green on the red quarter leaves nothing of red's own green or blue.
  image.SetColor({0, 1, 0, 1});
  s = Draw(runtime(), 1280, 720);
  EXPECT_TRUE(Near(PixelAt(*s, 640 + 36, 360 - 36), {0, 0, 0, 255}, 4));
}

TEST_F(RendererTest, SpriteThatCannotBeReadIsDrawnAsNothingAndLoggedOnce) {
  int logs = 0;
  runtime().trace().Listen([&](const nlohmann::json& e) {
    if (e["event"] == "log" && e["line"].get<std::string>().find("broken.svg") != std::string::npos)
      ++logs;
  });
  Image& image = AddImage("Broken", {0, 0, 0}, {2, 2}, {255, 255, 255, 255});
  image.SetSprite(SpriteNamed("broken"));
  SurfacePtr s = Draw(runtime(), 640, 360);
  EXPECT_TRUE(Near(PixelAt(*s, 320, 180), kCream));
  // A new offscreen renderer reads the sprite again; the window's own renderer would not.
  EXPECT_EQ(logs, 1);
}

TEST_F(RendererTest, TextIsDrawnAlignedToItsObject) {
  struct Case {
    TextAlignment alignment;
    bool left_of_centre, right_of_centre;
  } cases[] = {
      {TextAlignment::kLeft, false, true},
      {TextAlignment::kCenter, true, true},
      {TextAlignment::kRight, true, false},
  };
  for (const Case& c : cases) {
    world().DestroyAll();
    world().Sweep();
    Object& object = world().CreateObject("Label");
    Text& text = object.AddComponent<Text>();
    text.SetText("Cake Party");
    text.SetFontSize(1);
    text.SetColor({0, 0, 0, 1});
    text.SetAlignment(c.alignment);
    SurfacePtr s = Draw(runtime(), 1280, 720);
    bool left = false, right = false;
    for (int y = 360 - 36; y < 360 + 36; ++y) {
      for (int x = 0; x < 1280; ++x) {
        if (PixelAt(*s, x, y).r > 100) continue;
        if (x < 640 - 4) left = true;
        if (x > 640 + 4) right = true;
      }
    }
    EXPECT_EQ(left, c.left_of_centre) << static_cast<int>(c.alignment);
    EXPECT_EQ(right, c.right_of_centre) << static_cast<int>(c.alignment);
  }
}

TEST_F(RendererTest, ParticlesAreDrawnAsTintedSprites) {
  Object& object = world().CreateObject("Sparks");
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.SetSprite(SpriteNamed("corner"));
  effect.SetRate(60);
  effect.SetSpeed({0, 0});
  effect.SetLifetime({10, 10});
  effect.SetSizes(2, 2);
  effect.SetColors({1, 1, 1, 1}, {1, 1, 1, 1});
  effect.Play();
  test_.Frames(3);
  ASSERT_GT(effect.AliveCount(), 0);
  SurfacePtr s = Draw(runtime(), 1280, 720);
  EXPECT_TRUE(Near(PixelAt(*s, 640 + 36, 360 - 36), kRed, 6)) << Describe(PixelAt(*s, 676, 324));
  EXPECT_TRUE(Near(PixelAt(*s, 640 - 36, 360 + 36), kBlue, 6));
}

// The window's renderer keeps its textures from frame to frame: a sprite that grows is
// rasterised once a bucket, and one that holds still only once.
TEST_F(RendererTest, SpritesAreRasterisedOncePerSizeBucket) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  ASSERT_TRUE(renderer) << SDL_GetError();
  std::string error;
  std::unique_ptr<WorldRenderer> drawer = WorldRenderer::Create(renderer, &error);
  ASSERT_TRUE(drawer) << error;
  Image& image = AddImage("Grower", {0, 0, 0}, {2, 2}, {255, 255, 255, 255});
  image.SetSprite(SpriteNamed("corner"));
  for (int frame = 0; frame < 30; ++frame) drawer->Draw(runtime());
  EXPECT_EQ(drawer->sprites().Rasterizations(), 1u);
  // Growing by 40% crosses two quarter-octave buckets.
  for (int frame = 0; frame <= 60; ++frame) {
    const float scale = 1 + 0.4f * frame / 60;
    image.transform().SetLocalScale({scale, scale, 1});
    drawer->Draw(runtime());
  }
  EXPECT_LE(drawer->sprites().Rasterizations(), 3u);
  // Shrinking back reuses the larger textures.
  const std::size_t grown = drawer->sprites().Rasterizations();
  for (int frame = 60; frame >= 0; --frame) {
    const float scale = 1 + 0.4f * frame / 60;
    image.transform().SetLocalScale({scale, scale, 1});
    drawer->Draw(runtime());
  }
  EXPECT_EQ(drawer->sprites().Rasterizations(), grown);
  drawer.reset();
  SDL_DestroyRenderer(renderer);
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A picture far larger than the output (a sprite scaled up thousands of times, as a broken scene
// might) shows the part of it that is on screen, turned and mirrored as any other, in the
// software renderer too, without the gigabytes a copy of its full size would take.
TEST_F(RendererTest, PictureThousandsOfScreensLargeShowsItsMiddle) {
  struct Case {
    const char* name;
    float rotation;
    Vec3 scale;
    SDL_Point red, green;  // offsets from the screen's centre
  } cases[] = {
      {"upright", 0, {1, 1, 1}, {10, -10}, {-10, -10}},
      {"mirrored left to right", 0, {-1, 1, 1}, {-10, -10}, {10, -10}},
      {"upside down", 0, {1, -1, 1}, {10, 10}, {-10, 10}},
      {"a quarter turn counter-clockwise", 90, {1, 1, 1}, {-10, -10}, {-10, 10}},
      {"turned 30 degrees", 30, {1, 1, 1}, {3, -14}, {-14, -3}},
  };
  // Twenty screens across, then thousands, where a texel covers dozens of pixels and only the
  // cover is checked.
  for (float times : {100.0f, 5000.0f}) {
    for (const Case& c : cases) {
      world().DestroyAll();
      world().Sweep();
      Image& image = AddImage("Corner", {0, 0, 0}, {4, 4}, {255, 255, 255, 255});
      image.SetSprite(SpriteNamed("corner"));
      image.transform().SetLocalRotation(c.rotation);
      image.transform().SetLocalScale({c.scale.x * times, c.scale.y * times, 1});
      SurfacePtr s = DrawWith(128, 72, [](WorldRenderer&) {});
      const std::string how = std::string(c.name) + " at " + std::to_string(times) + " times";
      const int cx = 64, cy = 36;
      if (times < 1000) {
        EXPECT_TRUE(Near(PixelAt(*s, cx + c.red.x, cy + c.red.y), kRed, 6)) << how << ": red";
        EXPECT_TRUE(Near(PixelAt(*s, cx + c.green.x, cy + c.green.y), kGreen, 6)) << how;
        EXPECT_TRUE(Near(PixelAt(*s, cx - c.red.x, cy - c.red.y), kBlue, 6)) << how << ": blue";
      }
      // Nothing of the cream background shows: the picture covers the whole output.
      for (const SDL_Point corner :
           {SDL_Point{0, 0}, SDL_Point{127, 0}, SDL_Point{0, 71}, SDL_Point{127, 71}}) {
        EXPECT_FALSE(Near(PixelAt(*s, corner.x, corner.y), kCream, 6))
            << how << ": the output's corner " << corner.x << "," << corner.y;
      }
    }
  }
}

}  // namespace
}  // namespace engine::sdl
