#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/headless_audio.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/scene/scene_manager.h"
#include "tests/unit/sdl_test_support.h"
#include "tests/unit/test_world.h"

namespace engine::sdl {
namespace {

using namespace engine::sdl::testing;

constexpr int kWidth = 1280, kHeight = 720;

// A hidden window's GPU renderer, drawing into a texture that can be read back. Needs a display;
// the window's own renderer is what the batches are for.
class GpuTarget {
 public:
  ~GpuTarget() {
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Why there is none, or empty.
  std::string Open() {
    if (!std::getenv("DISPLAY")) return "no display";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    started_ = true;
    window_ = SDL_CreateWindow("batching", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!window_) return SDL_GetError();
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) return SDL_GetError();
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                kWidth, kHeight);
    if (!target_) return SDL_GetError();
    return "";
  }

  SDL_Renderer* renderer() const { return renderer_; }

  // What `drawer` draws of the runtime's world now.
  SurfacePtr Draw(WorldRenderer& drawer, Runtime& runtime) {
    SDL_SetRenderTarget(renderer_, target_);
    drawer.Draw(runtime);
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                         surface->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    return surface;
  }

 private:
  bool started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;
};

struct Difference {
  int largest = 0;  // in any channel of any pixel
  int pixels = 0;   // that differ at all
};

Difference Compare(const SDL_Surface& a, const SDL_Surface& b) {
  Difference d;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      const SDL_Color p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.largest = std::max(d.largest, most);
      d.pixels += most > 0;
    }
  }
  return d;
}

struct SceneCase {
  const char* folder;  // of assets, under the source tree
  const char* scene;
};

// Every scene of the game, and a crowd of turned, faded sprites, batched and drawn one picture a
// call: the same picture but for rounding. The corners of a turned picture are turned by the
// renderer's matrix or by ours, and a texel read through a page is read at a coordinate a few
// ulps away from the one read from a texture of its own, so the filter's weights can differ in
// their last bit: by a step or two of 255, on two pixels in a thousand or fewer (the same
// sprites drawn as triangles from textures of their own already differ by one step).
TEST(BatchingTest, EveryScenesPictureIsTheSameBatched) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the GL driver's own leaks fail the leak check";
#endif
  GpuTarget gpu;
  if (const std::string why = gpu.Open(); !why.empty()) GTEST_SKIP() << "no GPU renderer: " << why;
  const SceneCase cases[] = {
      {"assets", "Consent"},
      {"assets", "Splash"},
      {"assets", "MainMenu"},
      {"assets", "Order"},
      {"assets", "CakeSelection"},
      {"assets", "IngredientsMixing"},
      {"assets", "CakeBaking"},
      {"assets", "CakeDecoration"},
      {"tests/scenes/sprites300", "Sprites300"},
  };
  for (const SceneCase& c : cases) {
    const std::string folder = std::string(CAKEPARTY_SOURCE_DIR) + "/" + c.folder;
    RuntimeOptions options;
    options.assets = Assets::Load(folder);
    options.audio = std::make_unique<HeadlessAudio>();
    engine::testing::TestRuntime test(std::move(options));
    test.runtime().scenes().LoadSceneList(folder + "/scenes");
    test.runtime().scenes().Load(c.scene);
    std::string error;
    std::unique_ptr<WorldRenderer> batched = WorldRenderer::Create(gpu.renderer(), &error);
    std::unique_ptr<WorldRenderer> one_by_one = WorldRenderer::Create(gpu.renderer(), &error);
    ASSERT_TRUE(batched && one_by_one) << error;
    one_by_one->SetBatched(false);
    // Just started, and a while in, when things have moved, turned and faded.
    for (double seconds : {0.1, 1.5}) {
      test.Run(seconds);
      const SurfacePtr expected = gpu.Draw(*one_by_one, test.runtime());
      const SurfacePtr drawn = gpu.Draw(*batched, test.runtime());
      const Difference d = Compare(*expected, *drawn);
      const std::string at = std::string(c.scene) + " at " + std::to_string(test.Now()) + " s";
      EXPECT_LE(d.largest, 2) << at;
      EXPECT_LE(d.pixels, kWidth * kHeight / 100) << at;
      std::printf("%s: %d calls one picture a call, %d batched; %d pixels differ, by %d at most\n",
                  at.c_str(), one_by_one->LastBatchCount(), batched->LastBatchCount(), d.pixels,
                  d.largest);
    }
  }
}

}  // namespace
}  // namespace engine::sdl
