/*
 * Checks that sprites rasterised ahead of time are the pictures a frame draws, so that drawing it
 * costs no rasterisation. A RasterPool is asked for pictures by sprite and pixel size, draws them
 * in bands on its workers or on the waiting thread, and gives each result out once; a SpriteCache
 * keeps them as textures. SpritePrefetch joins the two, working out from a world and a camera what
 * will be needed. Tests that drive the cache by hand run a frame as BeginFrame, Request, Prepare,
 * and its rasterisation count shows whether a frame had to do the work itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>

#include "platform/backend/sdl/sprite_prefetch.h"
#include "platform/core/object.h"
#include "platform/fx/particle_effect.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/unit/sdl_test_support.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

using namespace engine::sdl::testing;

// An offscreen software renderer and the world renderer that draws into it.
struct Target {
  Target(int width, int height)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())) {
    std::string error;
    drawer = WorldRenderer::Create(renderer, &error);
    EXPECT_TRUE(drawer) << error;
  }
  ~Target() {
    // The cache's textures belong to the renderer, so the drawer that holds them goes first. The
    // surface, which the renderer draws into, is freed after this body, with the members.
    drawer.reset();
    SDL_DestroyRenderer(renderer);
  }
  SpriteCache& sprites() { return drawer->sprites(); }

  SurfacePtr surface;
  SDL_Renderer* renderer;
  std::unique_ptr<WorldRenderer> drawer;
};

class PrefetchTest : public ::testing::Test {
 public:  // for the cases' builders
  PrefetchTest() : test_(Options()) {}

  // Static, because it runs to build test_ while the fixture is still being constructed.
  static RuntimeOptions Options() {
    UseDummyDrivers();
    auto assets = std::make_unique<Assets>();
    assets->AddSprite(MakeSprite("corner", 100, 100,
                                 "<rect width=\"100\" height=\"100\" fill=\"#0000FF\"/>"
                                 "<rect x=\"50\" width=\"50\" height=\"50\" fill=\"#FF0000\"/>"));
    assets->AddSprite(MakeSprite("wide", 2400, 1440,
                                 "<rect width=\"2400\" height=\"1440\" fill=\"#00FF00\"/>"
                                 "<circle cx=\"1200\" cy=\"720\" r=\"500\" fill=\"#FF0000\"/>"));
    assets->AddSprite(MakeSprite("broken", 10, 10, "<rect width=\"10\" height=\"10\""));
    RuntimeOptions options;
    options.assets = std::move(assets);
    return options;
  }

  World& world() { return test_.world(); }
  const Sprite* SpriteNamed(const std::string& name) {
    return test_.runtime().assets().FindSprite(name);
  }

  Image& AddImage(const std::string& sprite, Vec3 position, Vec2 size, Object* parent = nullptr) {
    Object& object = world().CreateObject(sprite, parent);
    object.transform().SetLocalPosition(position);
    Image& image = object.AddComponent<Image>();
    image.SetSprite(SpriteNamed(sprite));
    image.SetSize(size);
    return image;
  }

  engine::testing::TestRuntime test_;
};

TEST_F(PrefetchTest, AdoptedImageIsUploadedWithoutARasterisation) {
  Target target(64, 64);
  SpriteCache& cache = target.sprites();
  const Sprite& sprite = *SpriteNamed("corner");
  // Buckets are quarter octaves: bucket b scales a sprite by 2 to the power b/4. Here -2 gives
  // about 0.71, so the 100 pixel sprite is drawn about 71 pixels wide.
  const int bucket = -2;
  const auto [w, h] = SpriteCache::PixelSize(sprite, bucket, SpriteCache::kMaxTextureSize);
  std::unique_ptr<SvgDocument> svg = SvgDocument::Parse(sprite.svg, nullptr);
  ASSERT_TRUE(svg);
  // The refusal must leave the bucket free, or the right image offered next would be turned away
  // too.
  EXPECT_FALSE(cache.Adopt(sprite, bucket, svg->Rasterize(w + 1, h, nullptr)))
      << "an image of another size is not what this bucket draws";
  ASSERT_TRUE(cache.Adopt(sprite, bucket, svg->Rasterize(w, h, nullptr)));
  EXPECT_FALSE(cache.Adopt(sprite, bucket, svg->Rasterize(w, h, nullptr)))
      << "a bucket keeps the texture it has";

  cache.BeginFrame();
  SpriteCache::Entry* entry = cache.Request(sprite, bucket);
  ASSERT_TRUE(entry);
  cache.Prepare(nullptr);
  EXPECT_TRUE(entry->texture);
  EXPECT_EQ(entry->width, w);
  // The count covers what the cache rasterises itself, not the test's own Rasterize calls. The two
  // refused images must not have left a texture either.
  EXPECT_EQ(cache.Rasterizations(), 0u);
  EXPECT_EQ(cache.TextureCount(), 1u);

  // A bucket nothing was adopted for is still rasterised.
  cache.BeginFrame();
  // Four buckets up is one octave: twice the size, about 141 pixels.
  cache.Request(sprite, bucket + 4);
  cache.Prepare(nullptr);
  EXPECT_EQ(cache.Rasterizations(), 1u);
}

// A background too large to upload within one frame goes up a band of rows a step, and only the
// last step takes it into use: no frame draws it half there.
TEST_F(PrefetchTest, LargePictureIsAdoptedInBandsAndUsedOnlyWhole) {
  Target target(240, 144);
  SpriteCache& cache = target.sprites();
  const Sprite& sprite = *SpriteNamed("wide");
  const int bucket = -2;
  const auto [w, h] = SpriteCache::PixelSize(sprite, bucket, SpriteCache::kMaxTextureSize);
  std::unique_ptr<SvgDocument> svg = SvgDocument::Parse(sprite.svg, nullptr);
  ASSERT_TRUE(svg);
  const PixelImage image = svg->Rasterize(w, h, nullptr);
  // Starts at 1 because the call that completes the picture ends the loop without running its
  // body.
  int steps = 1;
  while (!cache.AdoptRows(sprite, bucket, image, std::size_t{256} << 10)) {
    EXPECT_FALSE(cache.Holds(sprite, bucket)) << "part-uploaded after step " << steps;
    ++steps;
  }
  // The budget is in bytes, at 4 a pixel, and whole rows go up. At about 1697 x 1018 pixels,
  // 262144 / 6788 gives 38 rows a step, so 26 steps reach row 988 and a shorter 27th finishes.
  const int rows_a_step = (256 << 10) / (w * 4);
  EXPECT_EQ(steps, (h + rows_a_step - 1) / rows_a_step);
  ASSERT_TRUE(cache.Holds(sprite, bucket));

  cache.BeginFrame();
  SpriteCache::Entry* entry = cache.Request(sprite, bucket);
  ASSERT_TRUE(entry && entry->texture);
  cache.Prepare(nullptr);
  EXPECT_EQ(cache.Rasterizations(), 0u);
  // The output is a tenth of the sprite's size in the same proportions, so (120, 72) is the
  // circle's centre. Row 141 of 144 reads about row 997 of the texture, which only the last step
  // uploads.
  SDL_RenderCopy(target.renderer, entry->texture, nullptr, nullptr);
  SDL_RenderFlush(target.renderer);
  EXPECT_TRUE(Near(PixelAt(*target.surface, 120, 72), {255, 0, 0, 255})) << "the middle band";
  EXPECT_TRUE(Near(PixelAt(*target.surface, 2, 141), {0, 255, 0, 255})) << "the last band";
}

// Each world is drawn once from nothing and once after a prefetch for the same output size:
// the prefetch must rasterise exactly what the frame asks for, so that the frame rasterises
// nothing, keeps no texture the plain frame would not have, and looks the same.
TEST_F(PrefetchTest, PrefetchRasterisesWhatTheFrameDraws) {
  struct Case {
    const char* name;
    int width, height;
    void (*build)(PrefetchTest&);
  } cases[] = {
      {"a background wider than the window", 1920, 1080,
       [](PrefetchTest& t) {
         // At 1080 pixels of height a unit is 108 pixels, so 20 units are 2160 wide and overhang
         // the window. In the next case the same picture is 1440 wide, more than two buckets
         // smaller, so the prefetch has to go by the viewport.
         t.AddImage("wide", {0, 0, 0}, {20, 12});
       }},
      {"the same world in a smaller window", 1280, 720,
       [](PrefetchTest& t) {
         t.AddImage("wide", {0, 0, 0}, {20, 12});
       }},
      {"a child scaled, turned and mirrored under a scaled parent", 640, 360,
       [](PrefetchTest& t) {
         Image& parent = t.AddImage("corner", {-2, 0, 0}, {1, 1});
         parent.transform().SetLocalScale({2, 2, 1});
         // Scales multiply down the tree: 3 units x 2 x 1.5 is 9 across, or 324 pixels at 36 a
         // unit. The minus sign mirrors the picture and must not count as a negative size.
         Image& child = t.AddImage("corner", {1, 1, 0}, {3, 1.5f}, &parent.object());
         child.transform().SetLocalScale({-1.5f, 1, 1});
         child.transform().SetLocalRotation(30);
       }},
      {"a partly filled picture", 640, 360,
       [](PrefetchTest& t) {
         Image& image = t.AddImage("corner", {0, 0, 0}, {4, 4});
         image.SetFillMethod(FillMethod::kRadial);
         image.SetFillAmount(0.6f);
       }},
      {"hidden, disabled, transparent, unreadable and tiny pictures draw nothing", 640, 360,
       [](PrefetchTest& t) {
         t.AddImage("corner", {0, 0, 0}, {1, 1}).object().SetActive(false);
         t.AddImage("wide", {0, 0, 0}, {1, 1}).SetEnabled(false);
         t.AddImage("wide", {0, 0, 0}, {2, 2}).SetAlpha(0);
         t.AddImage("corner", {0, 0, 0}, {1e-5f, 1e-5f});
         t.AddImage("broken", {0, 0, 0}, {1, 1});
         // An ordinary picture, so that the two frames compared are not both empty.
         t.AddImage("corner", {3, 0, 0}, {1, 1});
       }},
      {"particles and text beside a picture", 640, 360,
       [](PrefetchTest& t) {
         Object& sparks = t.world().CreateObject("Sparks");
         ParticleEffect& effect = sparks.AddComponent<ParticleEffect>();
         effect.SetSprite(t.SpriteNamed("corner"));
         effect.SetRate(60);
         effect.SetSpeed({0, 0});
         effect.SetLifetime({10, 10});
         effect.SetSizes(1.5f, 1.5f);
         effect.Play();
         Text& text = t.world().CreateObject("Label").AddComponent<Text>();
         text.SetText("Hello");
         text.SetFontSize(1);
         t.AddImage("corner", {2, 2, 0}, {6, 6});
         // Particles have to exist before the sprites are listed, and no frame runs between the
         // two drawings, so both see the same ones. They are 54 pixels across and the image 216,
         // which makes two buckets of one sprite.
         t.test_.Frames(3);
       }},
  };
  for (const Case& c : cases) {
    world().DestroyAll();
    world().Sweep();
    c.build(*this);
    Camera camera;
    camera.SetViewport(c.width, c.height);
    const std::vector<WorldRenderer::SpriteUse> uses =
        WorldRenderer::SpritesToDraw(world(), camera);
    // A set, because images that share a sprite and a bucket share one rasterisation. The broken
    // sprite gives no picture and is left out of the expected count.
    const std::set<std::pair<const Sprite*, int>> distinct = [&] {
      std::set<std::pair<const Sprite*, int>> set;
      for (const auto& use : uses) {
        if (use.sprite != SpriteNamed("broken")) set.insert({use.sprite, use.bucket});
      }
      return set;
    }();

    Target plain(c.width, c.height);
    plain.drawer->Draw(test_.runtime());
    SDL_RenderFlush(plain.renderer);
    EXPECT_EQ(plain.sprites().Rasterizations(), distinct.size()) << c.name;

    Target prefetched(c.width, c.height);
    RasterPool pool(2);
    SpritePrefetch prefetch(pool);
    prefetch.Start(world(), camera);
    // The workers may still be drawing at this point, yet every distinct picture has to be handed
    // over, so the call must wait for them.
    EXPECT_EQ(prefetch.HandTo(prefetched.sprites()), static_cast<int>(distinct.size())) << c.name;
    prefetched.drawer->Draw(test_.runtime());
    SDL_RenderFlush(prefetched.renderer);
    EXPECT_EQ(prefetched.sprites().Rasterizations(), 0u) << c.name;
    EXPECT_EQ(prefetched.sprites().TextureCount(), plain.sprites().TextureCount()) << c.name;

    const SDL_Surface& a = *plain.surface;
    const SDL_Surface& b = *prefetched.surface;
    // Compared byte for byte, since a picture from a neighbouring bucket would look almost right.
    EXPECT_EQ(std::memcmp(a.pixels, b.pixels, static_cast<std::size_t>(a.pitch) * a.h), 0)
        << c.name << ": the prefetched frame looks different";
  }
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

using namespace engine::sdl::testing;

// Pictures drawn in bands across the workers, or on the waiting thread alone, are the pictures
// Rasterize draws (these have no gradients, so pixel for pixel); a sprite that cannot be read
// comes back empty and says so.
// A picture that takes far longer to draw than a frame may wait for it: thousands of paths.
Sprite SlowSprite() {
  std::string paths;
  // The corners run through cycles of 97 and 89, which share no factor, so no two of the 1500
  // triangles are alike. They are half transparent, so each has to be blended over those below it.
  for (int i = 0; i < 1500; ++i) {
    paths += "<path d=\"M" + std::to_string(i % 97 * 10) + " 0 L1000 " +
             std::to_string(i % 89 * 10) + " L0 1000 Z\" fill=\"#" + (i % 2 ? "f0a" : "0af") +
             "\" fill-opacity=\"0.5\"/>";
  }
  return MakeSprite("slow", 1000, 1000, paths);
}

TEST(SlowPictureTest, AFrameDoesNotWaitForOneSlowPictureAndALaterFrameTakesIt) {
  UseDummyDrivers();
  Target target(64, 64);
  RasterPool pool(2);
  SpriteCache& cache = target.sprites();
  cache.UsePool(&pool);
  const Sprite slow = SlowSprite();

  // A small size is drawn first, and shows while the large one is being drawn.
  cache.BeginFrame();
  SpriteCache::Entry* small = cache.Request(slow, -16);
  cache.Prepare({});
  // The pool knows a picture by its pixel size, not its bucket, so the size comes from the entry.
  // The wait only sees the picture drawn; a later Prepare turns it into a texture.
  pool.WaitFor({{&slow, small->width, small->height}});
  cache.BeginFrame();
  ASSERT_EQ(cache.Request(slow, -16), small);
  cache.Prepare({});
  ASSERT_TRUE(small->texture) << "a late picture is taken by a frame after it is done";

  cache.BeginFrame();
  // Bucket 0 is the full 1000 x 1000 pixels. The test counts on this taking longer to draw than
  // Prepare is ready to wait.
  SpriteCache::Entry* large = cache.Request(slow, 0);
  cache.Prepare({});
  ASSERT_FALSE(large->texture) << "the frame waited for the whole picture";
  // An entry without a texture is replaced by another bucket of the same sprite. Once it has its
  // own, as at the end of this test, it stands for itself.
  EXPECT_EQ(cache.StandIn(slow, *large), small);

  // Once the pool is done with it, the next frame takes it, without drawing it again.
  pool.WaitFor({{&slow, large->width, large->height}});
  // Read after the drawing is done and before Prepare: the count goes up when the cache takes the
  // picture, not when a worker draws it.
  const std::size_t rasterizations = cache.Rasterizations();
  cache.BeginFrame();
  ASSERT_EQ(cache.Request(slow, 0), large);
  cache.Prepare({});
  EXPECT_TRUE(large->texture);
  EXPECT_EQ(cache.Rasterizations(), rasterizations + 1);
  EXPECT_EQ(cache.StandIn(slow, *large), large);
}

TEST(ShrunkWindowTest, TexturesOnlyTheLargerWindowDrewAreGivenBack) {
  UseDummyDrivers();
  Target target(64, 64);
  SpriteCache& cache = target.sprites();
  const Sprite picture = MakeSprite("picture", 1000, 500, "<rect width=\"1000\" height=\"500\"/>");
  // A frame of the large window, then one of the small window, which draws it smaller.
  cache.BeginFrame();
  cache.Request(picture, 8);  // 4000 pixels wide
  cache.Request(picture, -4);
  cache.Prepare({});
  cache.BeginFrame();
  SpriteCache::Entry* small = cache.Request(picture, -4);
  cache.Prepare({});
  ASSERT_EQ(cache.TextureCount(), 2u);
  // The 4000 pixel texture is over the limit and the last frame did not request it, so it goes.
  // The 500 pixel one is under the limit and was just requested.
  cache.ForgetUnusedLargerThan(1280);
  EXPECT_EQ(cache.TextureCount(), 1u);
  EXPECT_EQ(cache.StandIn(picture, *small), small) << "what the frame drew is kept";
}

TEST(RasterPoolTest, BandsAcrossWorkersAreTheWholePicture) {
  const Sprite wide = MakeSprite("wide", 2400, 1440,
                                 "<rect width=\"2400\" height=\"1440\" fill=\"#00FF00\"/>"
                                 "<circle cx=\"1200\" cy=\"720\" r=\"500\" fill=\"#FF0000\" "
                                 "stroke=\"#0000FF\" stroke-width=\"7.5\"/>");
  const Sprite small = MakeSprite("small", 100, 60, "<circle cx=\"50\" cy=\"30\" r=\"25\"/>");
  const Sprite broken = MakeSprite("broken", 10, 10, "<rect width=\"10\" height=\"10\"");
  // Without workers WaitFor draws everything on this thread; with 3 they can share the bands. The
  // pixels must not depend on which it was.
  for (std::size_t workers : {0u, 3u}) {
    RasterPool pool(workers);
    pool.Want(wide, 1931, 1159, RasterPool::Urgency::kAhead);
    pool.Want(small, 100, 60, RasterPool::Urgency::kNow);
    pool.Want(broken, 10, 10, RasterPool::Urgency::kNow);
    pool.WaitFor({{&wide, 1931, 1159}, {&small, 100, 60}, {&broken, 10, 10}});
    for (const auto& [sprite, w, h] :
         {std::tuple{&wide, 1931, 1159}, std::tuple{&small, 100, 60}}) {
      std::optional<RasterPool::Result> result = pool.Take(*sprite, w, h);
      ASSERT_TRUE(result) << sprite->name;
      const PixelImage whole = SvgDocument::Parse(sprite->svg, nullptr)->Rasterize(w, h, nullptr);
      EXPECT_TRUE(result->image.pixels == whole.pixels)
          << sprite->name << " with " << workers << " workers";
      // What the bands measured of themselves is what the whole picture measures.
      ASSERT_TRUE(result->image.coverage) << sprite->name;
      // A band sees only its own rows, so the measurements have to be merged. The small circle
      // spans about x 25 to 75 and y 5 to 55 of 100 x 60 pixels, so a box around the whole image
      // would be wrong.
      const Coverage& banded = *result->image.coverage;
      const Coverage c = Coverage::Of(whole.pixels.data(), w, h);
      EXPECT_EQ(std::tie(banded.x0, banded.y0, banded.x1, banded.y1, banded.opaque),
                std::tie(c.x0, c.y0, c.x1, c.y1, c.opaque))
          << sprite->name << " with " << workers << " workers";
      EXPECT_FALSE(pool.Take(*sprite, w, h)) << "an image is taken once";
    }
    // A failure is also a result to take, which tells it from a picture that is not done yet.
    std::optional<RasterPool::Result> failed = pool.Take(broken, 10, 10);
    ASSERT_TRUE(failed);
    EXPECT_TRUE(failed->image.pixels.empty());
    EXPECT_TRUE(failed->unreadable);
    EXPECT_FALSE(failed->error.empty());
  }
}

TEST(RasterPoolTest, ForgottenPictureIsNotDrawn) {
  const Sprite sprite = MakeSprite("dot", 100, 100, "<circle cx=\"50\" cy=\"50\" r=\"40\"/>");
  RasterPool pool(0);  // nothing is drawn but what WaitFor draws
  pool.Want(sprite, 100, 100, RasterPool::Urgency::kAhead);
  EXPECT_TRUE(pool.Wanted(sprite, 100, 100));
  // With no workers the request is still queued here, so Forget drops it before a band is drawn.
  pool.Forget(sprite, 100, 100);
  EXPECT_FALSE(pool.Wanted(sprite, 100, 100));
  pool.WaitFor({{&sprite, 100, 100}});  // wants it again, and draws it here
  std::optional<RasterPool::Result> result = pool.Take(sprite, 100, 100);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->image.pixels.size(), 100u * 100u);
}

// A pool without workers draws only when asked, a band at a time, what a frame waits for
// first; the bands add up to the picture Rasterize draws.
TEST(RasterPoolTest, DrawNextDrawsQueuedBandsOnThisThread) {
  const Sprite wide = MakeSprite("wide", 2400, 1440,
                                 "<rect width=\"2400\" height=\"1440\" fill=\"#00FF00\"/>"
                                 "<circle cx=\"1200\" cy=\"720\" r=\"500\" fill=\"#FF0000\"/>");
  const Sprite dot = MakeSprite("dot", 100, 100, "<circle cx=\"50\" cy=\"50\" r=\"40\"/>");
  RasterPool pool(0);
  EXPECT_FALSE(pool.DrawNext());
  pool.Want(wide, 1931, 1159, RasterPool::Urgency::kAhead);
  pool.Want(dot, 100, 100, RasterPool::Urgency::kNow);
  // The dot was queued second but is urgent, so it goes first, and at this size one band completes
  // it.
  ASSERT_TRUE(pool.DrawNext());
  EXPECT_TRUE(pool.Done(dot, 100, 100));
  EXPECT_FALSE(pool.Done(wide, 1931, 1159));
  while (pool.DrawNext()) {
  }
  ASSERT_TRUE(pool.Done(wide, 1931, 1159));
  std::optional<RasterPool::Result> result = pool.Take(wide, 1931, 1159);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->image.pixels ==
              SvgDocument::Parse(wide.svg, nullptr)->Rasterize(1931, 1159, nullptr).pixels);
}

// From the splash, the main menu follows (the scene list's "next"): its sprites are drawn
// ahead at the buckets its first frame asks for, so that entering it finds them all and its
// first frame rasterises nothing.
TEST(LookAheadTest, NextSceneFindsItsSpritesRasterised) {
  UseDummyDrivers();
  RuntimeOptions options;
  options.assets = Assets::Load(CAKEPARTY_ASSETS_DIR);
  engine::testing::TestRuntime test(std::move(options));
  Runtime& runtime = test.runtime();
  ASSERT_TRUE(
      runtime.scenes().LoadSceneList(std::string(CAKEPARTY_ASSETS_DIR) + "/scenes").empty());
  runtime.scenes().Load("Splash");
  test.Frame();
  Target target(640, 360);
  SpriteCache& cache = target.sprites();
  RasterPool pool(2);
  SpritePrefetch prefetch(pool);
  // Buckets follow from the camera's viewport, so it has to match the target before the drawing
  // and the look-ahead.
  runtime.camera().SetViewport(640, 360);
  target.drawer->Draw(runtime);
  const std::size_t splash = cache.Rasterizations();
  // Each turn stands for a frame. The body runs before the check because nothing has been asked
  // for yet and Waiting could be 0 at once; yielding gives the workers time.
  do {
    prefetch.BeginFrame();
    prefetch.LookAhead(runtime, cache);
    std::this_thread::yield();
  } while (prefetch.Waiting() > 0);
  EXPECT_EQ(cache.Rasterizations(), splash) << "what is drawn ahead is not counted";

  runtime.scenes().Load("MainMenu");
  test.Frame();
  prefetch.BeginFrame();
  // Asked before Draw, which would rasterise whatever was missing and so fill the gap.
  EXPECT_TRUE(prefetch.ReadyToDraw(runtime.world(), runtime.camera(), cache));
  target.drawer->Draw(runtime);
  EXPECT_EQ(cache.Rasterizations(), splash) << "the main menu's first frame rasterised sprites";
}

}  // namespace
}  // namespace engine::sdl
