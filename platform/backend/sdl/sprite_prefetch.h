#pragma once

#include <future>
#include <vector>

#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sprite_cache.h"
#include "platform/backend/sdl/svg_raster.h"

namespace engine::sdl {

// Rasterises the sprites of a world's next frame on worker threads, so that the work overlaps
// opening the window rather than following it. The images are only a guess at what the frame
// will need, so nothing depends on it: one the renderer cannot take (a smaller largest texture)
// is left out, one at a size the frame does not draw (another output size) idles out of the cache
// unused, and whatever the frame lacks it rasterises as it would have without a prefetch.
class SpritePrefetch {
 public:
  SpritePrefetch() = default;
  SpritePrefetch(const SpritePrefetch&) = delete;  // the workers hold on to it
  SpritePrefetch& operator=(const SpritePrefetch&) = delete;

  // Lists what `world` draws through `camera` (on this thread, so the world is never read by
  // another) and starts rasterising it. Once.
  void Start(const World& world, const Camera& camera);
  // Waits for the images and hands them to `cache`. Returns how many it took.
  int HandTo(SpriteCache& cache);

 private:
  struct Job {
    const Sprite* sprite;
    std::vector<int> buckets;
    std::vector<PixelImage> images;  // one a bucket; empty where the sprite cannot be drawn
  };
  static void Run(Job& job);

  std::vector<Job> jobs_;
  // After jobs_, which the workers use: their futures wait for them as they go, before jobs_ does.
  std::vector<std::future<void>> workers_;
};

}  // namespace engine::sdl
