#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/core/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

constexpr int kSprites = 300;
constexpr int kWidth = 1920, kHeight = 1080;

double PeakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

// A busy kitchen: 300 sprites of the shipped art, each about a unit across, spread over the
// screen, turning and pulsing every frame (or still, upright), a fifth of them filled part
// way, and a few labels.
class Scene {
 public:
  // With `gpu`, into a texture of a hidden window's GPU renderer, as the game's window draws;
  // without a display there is none (see Drawing).
  explicit Scene(bool gpu = false) {
    // The software scenes choose no display for the whole process; the GPU one needs one.
    if (gpu) {
      unsetenv("SDL_VIDEODRIVER");
    } else {
      setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    engine::RegisterPlatformTypes(types_);
    engine::RuntimeOptions options;
    options.assets = engine::Assets::Load(std::string(CAKEPARTY_SOURCE_DIR) + "/assets");
    options.seed = 7;
    runtime_ = std::make_unique<engine::Runtime>(types_, std::move(options));
    std::vector<const engine::Sprite*> sprites;
    // Backgrounds are one a scene; the many are the props, particles and decorations.
    for (const auto& [name, sprite] : runtime_->assets().Sprites()) {
      if (name.rfind("bg_", 0) != 0) sprites.push_back(&sprite);
    }
    engine::World& world = runtime_->world();
    for (int i = 0; i < kSprites; ++i) {
      engine::Object& object = world.CreateObject("Sprite" + std::to_string(i));
      object.transform().SetLocalPosition(
          {-8.0f + 16.0f * ((i * 37) % 100) / 100.0f, -4.5f + 9.0f * ((i * 53) % 100) / 100.0f, 0});
      engine::Image& image = object.AddComponent<engine::Image>();
      image.SetSprite(sprites[i % sprites.size()]);
      // About a unit on its longer side, 108 pixels at 1080p, as the game's props are.
      const engine::Sprite& sprite = *image.GetSprite();
      const float unit = 1.0f / std::max(sprite.width_px, sprite.height_px);
      image.SetSize({sprite.width_px * unit, sprite.height_px * unit});
      if (i % 5 == 0) {
        image.SetFillMethod(i % 10 == 0 ? engine::FillMethod::kRadial
                                        : engine::FillMethod::kHorizontal);
        image.SetFillAmount(0.6f);
      }
      objects_.push_back(&object);
      if (i % 30 == 0) {
        engine::Text& text = object.AddComponent<engine::Text>();
        text.SetText("Cake " + std::to_string(i));
      }
    }
    if (gpu) {
      if (!OpenWindow()) return;
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    std::string error;
    drawer_ = engine::sdl::WorldRenderer::Create(renderer_, &error);
    if (!drawer_) std::abort();
    Animate(false);
    drawer_->Draw(*runtime_);  // rasterises every sprite once, outside the measurement
  }
  ~Scene() {
    drawer_.reset();
    runtime_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Drawing() const { return drawer_ != nullptr; }
  // Waits until the GPU renderer has drawn what it was given: reading a pixel back flushes it.
  void Finish() {
    if (!target_) return;
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  }

  void Animate(bool turn = true) {
    ++frame_;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      if (turn) objects_[i]->transform().SetLocalRotation(static_cast<float>((frame_ + i) % 360));
      const float pulse = 1 + 0.05f * static_cast<float>((frame_ + i) % 8) / 8;
      objects_[i]->transform().SetLocalScale({pulse, pulse, 1});
    }
  }

  engine::Runtime& runtime() { return *runtime_; }
  engine::sdl::WorldRenderer& drawer() { return *drawer_; }

 private:
  engine::TypeRegistry types_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::vector<engine::Object*> objects_;
  bool OpenWindow() {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    video_ = true;
    window_ = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (window_)
      renderer_ =
          SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer_)
      target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kWidth, kHeight);
    if (!target_) return false;
    SDL_SetRenderTarget(renderer_, target_);
    return true;
  }

  bool video_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Texture* target_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::sdl::WorldRenderer> drawer_;
  int frame_ = 0;
};

void Report(benchmark::State& state) {
  state.counters["sprites"] = kSprites;
  state.counters["peak_rss_MB"] = PeakRssMegabytes();
}

// A whole frame as the game spends it: the runtime's frame, then drawing into a 1080p software
// renderer (an upper bound: a GPU renderer does the pixel work off the processor). Argument 0:
// every sprite turning, as triangles (the software default); 1: turning, as SDL's rotated
// rectangles; 2: upright and still, as blits.
void BM_FrameAndSoftwareDraw(benchmark::State& state) {
  Scene scene;
  const int mode = static_cast<int>(state.range(0));
  scene.drawer().SetTurnedAsTriangles(mode == 0);
  for (auto _ : state) {
    scene.Animate(mode != 2);
    scene.runtime().Frame(1.0 / 60);
    scene.drawer().Draw(scene.runtime());
  }
  Report(state);
}
BENCHMARK(BM_FrameAndSoftwareDraw)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The game's own drawing work: walking the world and building the draw list, without handing
// it to SDL.
void BM_CollectDrawList(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.Animate();
    scene.drawer().Collect(scene.runtime());
  }
  Report(state);
}
BENCHMARK(BM_CollectDrawList)->Unit(benchmark::kMicrosecond);

// Handing a collected frame to SDL's 1080p software renderer, pixel work included. Argument as
// for BM_FrameAndSoftwareDraw.
void BM_SubmitToSoftwareRenderer(benchmark::State& state) {
  Scene scene;
  const int mode = static_cast<int>(state.range(0));
  scene.drawer().SetTurnedAsTriangles(mode == 0);
  scene.Animate(mode != 2);
  scene.drawer().Collect(scene.runtime());
  for (auto _ : state) scene.drawer().Submit();
  Report(state);
  state.counters["rasterizations"] = static_cast<double>(scene.drawer().sprites().Rasterizations());
  state.counters["draw_calls"] = scene.drawer().LastBatchCount();
}
BENCHMARK(BM_SubmitToSoftwareRenderer)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Handing a collected frame of turning sprites to a GPU renderer and waiting for it to be drawn,
// into 1080p: what the window spends most of its frame on. Argument 1: batched from atlas pages,
// the window's way; 0: a texture a sprite and one rotated rectangle a picture. Needs a display
// (xvfb-run gives one, with a software GL).
void BM_SubmitToGpuRenderer(benchmark::State& state) {
  Scene scene(true);
  if (!scene.Drawing()) {
    state.SkipWithError("no GPU renderer: this needs a display");
    return;
  }
  scene.drawer().SetBatched(state.range(0) == 1);
  scene.Animate();
  scene.drawer().Collect(scene.runtime());
  for (auto _ : state) {
    scene.drawer().Submit();
    scene.Finish();
  }
  Report(state);
  state.counters["draw_calls"] = scene.drawer().LastBatchCount();
}
BENCHMARK(BM_SubmitToGpuRenderer)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The runtime's frame alone, for comparison.
void BM_RuntimeFrame(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.Animate();
    scene.runtime().Frame(1.0 / 60);
  }
  Report(state);
}
BENCHMARK(BM_RuntimeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
