#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "platform/backend/sdl/raster_pool.h"
#include "platform/backend/sdl/sdl_renderer.h"
#include "platform/backend/sdl/sprite_cache.h"

namespace engine {
class Runtime;
}

namespace engine::sdl {

// Rasterises sprites before a frame needs them, on the pool's threads: the boot scene's while
// the window opens, and, from then on, those of the scenes that can follow the running one (the
// scene list's "next"), at the buckets their first frame draws for the current output size. The
// images go to the cache a few a frame, so that no frame uploads much; once the scene changes, what
// was drawn for scenes no longer in reach is dropped.
// The images are only a guess at what a frame will need, so nothing depends on it: whatever a
// frame lacks, it rasterises as it would have without.
class SpritePrefetch {
 public:
  explicit SpritePrefetch(RasterPool& pool) : pool_(pool) {}
  RasterPool& pool() const { return pool_; }
  SpritePrefetch(const SpritePrefetch&) = delete;
  SpritePrefetch& operator=(const SpritePrefetch&) = delete;

  // Lists what `world` draws through `camera` (on this thread, so the world is never read by
  // another) and starts rasterising it, before there is a cache.
  void Start(const World& world, const Camera& camera);
  // Waits for those images and hands them all to `cache`. Returns how many it took.
  int HandTo(SpriteCache& cache);

  // Starts a frame's upload budget; before ReadyToDraw and LookAhead.
  void BeginFrame();
  // Once a frame: follows the running scene (listing one following scene a frame: each is built
  // from its file, without running it), and hands finished images to the cache within the
  // frame's upload budget.
  void LookAhead(Runtime& runtime, SpriteCache& cache);
  // Whether every sprite `world` draws next is in the cache; those that are not are rasterised
  // first of all, and handed over as they finish.
  bool ReadyToDraw(const World& world, const Camera& camera, SpriteCache& cache);

  // Images of scenes ahead not yet handed over or dropped, for tests.
  std::size_t Waiting() const;

 private:
  struct Use {
    const Sprite* sprite;
    int bucket;
    int width, height;
    bool handed = false;  // adopted, or found in the cache, or failed
  };
  using Key = std::tuple<const Sprite*, int, int>;
  // Raster order: a full-screen background takes longer than many props together.
  static bool LargestFirst(const Use& a, const Use& b);

  void Follow(Runtime& runtime);
  void ListNext(Runtime& runtime, SpriteCache& cache);
  const World* SceneWorld(Runtime& runtime, int index);
  // Whether the image of `use` is finished, in the pool or part-way to the cache.
  bool Finished(const Use& use) const;
  // Takes the finished image of `use` and adopts it, a large one over several frames; false if
  // it is not finished, not all adopted yet, or the frame's budget is spent.
  bool HandOver(Use& use, SpriteCache& cache);

  RasterPool& pool_;
  std::vector<Use> boot_;

  int scene_ = -2;
  int output_w_ = 0, output_h_ = 0;
  std::vector<int> following_;  // scene indices, the likeliest first
  std::size_t listed_ = 0;      // how many of following_ are in ahead_
  std::vector<Use> ahead_, stale_;
  std::map<int, std::unique_ptr<World>> worlds_;  // null: the scene cannot be built
  std::set<Key> needed_;                          // what the running scene waits for
  std::set<Key> failed_;
  // Taken from the pool and still being adopted, a band of rows a step.
  std::map<Key, PixelImage> adopting_;

  double uploaded_ms_ = 0;
  int handed_this_frame_ = 0;
};

}  // namespace engine::sdl
