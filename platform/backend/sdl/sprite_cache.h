#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/sdl/svg_raster.h"
#include "platform/backend/sdl/texture_atlas.h"

namespace engine::sdl {
class RasterPool;
}

namespace engine {
struct Sprite;
}

namespace engine::sdl {

// Sprites rasterised for one SDL_Renderer at the sizes they appear on screen. Sizes are rounded
// up to buckets a quarter octave apart, so an animation that scales a sprite rasterises it a few
// times at most, and a window resize rasterises each sprite once. A frame asks for what it will
// draw (Request), then Prepare rasterises every miss at once, across threads, before anything
// is drawn.
class SpriteCache {
 public:
  struct Entry {
    // Null until prepared, or if the sprite cannot be drawn. An atlas page, or the raster's own.
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};                          // where the raster lies in the texture
    int texture_width = 0, texture_height = 0;  // the whole texture's
    int width = 0, height = 0;                  // the raster's, known from the request on
    // The part of the raster that can show, in its texels: outside it a picture is transparent.
    SDL_Rect visible{};
    bool opaque = false;  // every texel
    uint64_t last_used = 0;
    std::size_t bytes = 0;  // of a texture of its own
    TextureAtlas::Slot slot;
  };

  using Log = std::function<void(const std::string&)>;

  // With `packed`, rasters share atlas pages (those too large for one get their own texture).
  explicit SpriteCache(SDL_Renderer* renderer, bool packed = false);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // The bucket that covers a sprite drawn `screen_w` x `screen_h` pixels, and its scale from
  // the sprite's native pixel size.
  static int BucketFor(const Sprite& sprite, float screen_w, float screen_h);
  static float BucketScale(int bucket);
  // The largest bucket a sprite is drawn at: 32 times its own size (within kMaxTextureSize).
  static constexpr int kLargestBucket = 20;
  // The largest texture side a cache uses, whatever the renderer allows beyond it.
  static constexpr int kMaxTextureSize = 4096;
  // The pixel size a sprite is rasterised at for a bucket, fitted within `max_texture_size`.
  static std::pair<int, int> PixelSize(const Sprite& sprite, int bucket, int max_texture_size);

  // Starts a frame: forgets textures long unused, or the oldest when over budget.
  void BeginFrame();
  // Forgets every texture larger than `side` pixels a side that the last frame did not draw:
  // after the window shrank, those of its larger size are not wanted soon.
  void ForgetUnusedLargerThan(int side);
  // The entry that will hold the sprite at (at least) this bucket; stable until the next
  // BeginFrame. Null for a sprite whose SVG cannot be read.
  Entry* Request(const Sprite& sprite, int bucket);
  // Rasterises and uploads every requested entry that has no texture yet. Problems with a
  // sprite go to `log`, once per sprite. With a pool, a frame waits at most kFrameWait for them:
  // what is not drawn by then is taken by a later frame once it is, and drawn meanwhile from
  // another size of the same sprite if there is one (StandIn), so no frame stalls on one
  // slow picture.
  void Prepare(const Log& log);
  static constexpr std::chrono::milliseconds kFrameWait{50};
  // The largest entry of the sprite that has its texture and is no larger than `wanted` (a
  // larger one could be more than a software renderer reads right); null if none.
  Entry* StandIn(const Sprite& sprite, const Entry& wanted);
  // Takes a sprite rasterised elsewhere (before the renderer existed, or ahead of a scene, see
  // SpritePrefetch) as the texture for this bucket, so that no frame rasterises it again.
  // Ignored, returning false, if the bucket already has a texture or the image is not the size
  // this cache would rasterise.
  bool Adopt(const Sprite& sprite, int bucket, const PixelImage& image);
  // Adopt a few rows at a time, for a picture too large to upload within one frame: each call
  // uploads about `bytes` more of its own texture, and the last takes the texture into use, so
  // no frame draws it part-uploaded. True once that is done, or once it cannot be adopted (as
  // Adopt); false while rows are left. A picture that fits an atlas page goes in at once.
  bool AdoptRows(const Sprite& sprite, int bucket, const PixelImage& image, std::size_t bytes);
  // Drops a picture part-adopted with AdoptRows.
  void DropRows(const Sprite& sprite, int bucket);
  // Whether a frame that draws the sprite at this bucket would find its texture (or knows it
  // cannot be drawn), so that Prepare has nothing to do for it.
  bool Holds(const Sprite& sprite, int bucket) const;
  // Keeps the texture of this bucket, if there is one, from idling out this frame: it is for a
  // scene still to come.
  void Keep(const Sprite& sprite, int bucket);
  // The pixel size this cache rasterises a bucket at.
  std::pair<int, int> PixelSizeFor(const Sprite& sprite, int bucket) const {
    return PixelSize(sprite, bucket, max_texture_size_);
  }
  // Where Prepare has its rasterising done: the window's pool, shared with what is drawn ahead.
  // Without one (offscreen drawing), Prepare rasterises each picture whole, on threads of its
  // own.
  void UsePool(RasterPool* pool) { pool_ = pool; }

  std::size_t TextureCount() const { return entries_.size(); }
  // Atlas pages in use; 0 unless packed.
  std::size_t PageCount() const { return atlas_ ? atlas_->PageCount() : 0; }
  // Textures that Prepare rasterised (adopted ones are not counted).
  std::size_t Rasterizations() const { return rasterizations_; }

 private:
  using Key = std::pair<const Sprite*, int>;
  struct Document {
    std::unique_ptr<SvgDocument> svg;
    bool failed = false;
    std::string error;
    bool reported = false;
  };
  struct Job {
    const Sprite* sprite;
    Document* document;
    std::vector<std::pair<Entry*, int>> entries;  // with their buckets
    std::vector<PixelImage> images;
    std::vector<std::string> errors;
  };

  // A texture that AdoptRows has filled this far.
  struct Partial {
    SDL_Texture* texture = nullptr;
    int rows = 0;
  };

  void SizeFor(const Sprite& sprite, int bucket, Entry& entry) const;
  // Whether `image` is what this bucket would rasterise, and the bucket has no texture yet.
  bool Adoptable(const Sprite& sprite, int bucket, const PixelImage& image) const;
  // Takes a filled texture of its own into use for `entry`.
  void Fill(Entry& entry, const PixelImage& image, SDL_Texture* texture);
  static void RunJob(Job& job);
  void PrepareInPool(const Log& log);
  void Report(const Sprite& sprite, const std::string& error, bool unreadable, const Log& log);
  bool Upload(Entry& entry, const PixelImage& image);
  void Forget(std::map<Key, Entry>::iterator it);
  std::size_t Bytes() const { return bytes_ + (atlas_ ? atlas_->Bytes() : 0); }

  SDL_Renderer* renderer_;
  RasterPool* pool_ = nullptr;
  int max_texture_size_ = kMaxTextureSize;
  std::unique_ptr<TextureAtlas> atlas_;  // when packed
  std::map<Key, Entry> entries_;
  std::map<Key, Partial> partial_;
  std::map<const Sprite*, Document> documents_;
  std::vector<Key> pending_;
  // Misses a frame stopped waiting for, still being drawn by the pool.
  std::vector<Key> late_;
  uint64_t frame_ = 0;
  std::size_t bytes_ = 0;
  std::size_t rasterizations_ = 0;
};

}  // namespace engine::sdl
