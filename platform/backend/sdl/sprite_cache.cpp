/*
 * Turns sprites' SVG into SDL textures at bucketed sizes and keeps them from frame to frame. A
 * frame runs BeginFrame, which ages textures out, then Request for each picture, which sizes an
 * entry and queues it if it is new, then Prepare, which rasterises the queue and uploads it. Adopt
 * and AdoptRows bring in images rasterised elsewhere, so Prepare skips queued entries that have
 * gained a texture meanwhile. Both routes end with a picture in an atlas slot or in a texture of
 * its own, and Forget undoes either. Entries lie in a map ordered by sprite and then bucket, which
 * Request, Holds and StandIn rely on to find neighbouring sizes.
 */
#include "platform/backend/sdl/sprite_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <tuple>

#include "platform/assets/assets.h"
#include "platform/backend/sdl/raster_pool.h"

namespace engine::sdl {
namespace {

// Four buckets an octave: a sprite is never drawn from a texture more than 19% smaller than it
// appears, and never rasterised at more than 19% above the size it needs.
constexpr float kBucketsPerOctave = 4;
constexpr int kMinBucket = -40;  // 1/1024 of the native size
constexpr int kMaxBucket = SpriteCache::kLargestBucket;
// A texture already cached this many buckets above the wanted one is used as it is.
constexpr int kReuseBuckets = 2;
// Textures unused for this many frames are freed (about ten seconds).
constexpr uint64_t kIdleFrames = 600;
// Counts atlas pages as well as textures of their own, see Bytes.
constexpr std::size_t kBudgetBytes = std::size_t{384} << 20;
// An atlas page's side: 16 MiB a page, room for a scene's props at 1080p; a backdrop gets a
// texture of its own. The first page is a quarter of that, which holds the consent scene's and
// the splash's few props.
constexpr int kPageSize = 2048;
constexpr int kFirstPageSize = 1024;

// The texels with any alpha and two more around them: linear filtering reads one beside them,
// and a GPU's filter rounds its weights. Beyond that a picture reads only transparent texels, and
// blending them leaves what is behind as it was.
SDL_Rect VisiblePart(const PixelImage& image, bool* opaque) {
  const Coverage c = image.coverage ? *image.coverage
                                    : Coverage::Of(image.pixels.data(), image.width, image.height);
  *opaque = c.opaque;
  // No texel has alpha, so the picture has an empty visible part. This has to come before the
  // two-texel margin is added.
  if (c.x1 < 0) return {0, 0, 0, 0};
  const int x0 = std::max(0, c.x0 - 2), y0 = std::max(0, c.y0 - 2);
  const int x1 = std::min(image.width - 1, c.x1 + 2), y1 = std::min(image.height - 1, c.y1 + 2);
  // Both ends are inclusive, hence the + 1: coverage from 10 to 19 in a raster 64 wide gives 8 to
  // 21, a width of 14.
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, bool packed) : renderer_(renderer) {
  SDL_RendererInfo info;
  // If the query fails, or a limit is reported as 0, kMaxTextureSize stays the limit. The atlas is
  // made after this, as its page sides must respect the limit too.
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0)
      max_texture_size_ = std::min(max_texture_size_, info.max_texture_width);
    if (info.max_texture_height > 0)
      max_texture_size_ = std::min(max_texture_size_, info.max_texture_height);
  }
  if (packed)
    atlas_ = std::make_unique<TextureAtlas>(renderer_, std::min(kPageSize, max_texture_size_),
                                            std::min(kFirstPageSize, max_texture_size_));
}

// The cache has to go before its renderer, because SDL_DestroyRenderer frees that renderer's
// textures itself.
SpriteCache::~SpriteCache() {
  // The atlas frees its own pages.
  for (auto& [key, entry] : entries_) {
    if (entry.texture && !entry.slot.texture) SDL_DestroyTexture(entry.texture);
  }
  for (auto& [key, partial] : partial_) SDL_DestroyTexture(partial.texture);
}

int SpriteCache::BucketFor(const Sprite& sprite, float screen_w, float screen_h) {
  if (sprite.width_px <= 0 || sprite.height_px <= 0) return kMinBucket;
  // The larger ratio decides, so a sprite stretched along one axis is still sharp along it.
  const float scale = std::max(screen_w / sprite.width_px, screen_h / sprite.height_px);
  // Written as a negation so that NaN ends here as well as zero and negative scales; log2 of those
  // would give no usable bucket.
  if (!(scale > 0)) return kMinBucket;
  // A 100 px sprite drawn 150 px wide has scale 1.5, log2 0.585, times four 2.34, so bucket 3,
  // rasterised at 1.68 times its size. The small subtraction keeps rounding noise from lifting an
  // exact size, such as scale 2 (bucket 4), into the next bucket.
  const int bucket = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-3f));
  return std::clamp(bucket, kMinBucket, kMaxBucket);
}

float SpriteCache::BucketScale(int bucket) { return std::exp2(bucket / kBucketsPerOctave); }

void SpriteCache::BeginFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Forget erases the entry and with it this iterator, so the next one is taken first.
    auto next = std::next(it);
    if (it->second.last_used + kIdleFrames < frame_) Forget(it);
    it = next;
  }
  // Drops the least recently used entry each time round. An entry in the atlas has no bytes of its
  // own, so dropping it lowers the total only when the atlas's own count falls; the loop still
  // ends, as each pass removes an entry or breaks.
  while (Bytes() > kBudgetBytes) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (oldest == entries_.end() || it->second.last_used < oldest->second.last_used) oldest = it;
    }
    if (oldest == entries_.end() || oldest->second.last_used >= frame_) break;
    Forget(oldest);
  }
}

// Call this before the next BeginFrame: once frame_ has advanced, even what was just drawn counts
// as unused.
void SpriteCache::ForgetUnusedLargerThan(int side) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    const Entry& entry = it->second;
    if (entry.last_used < frame_ && std::max(entry.width, entry.height) > side) Forget(it);
    it = next;
  }
}

// Single way out for an entry: cancels its pool work, gives back its slot or texture and corrects
// the byte count. A key still in pending_ may stay there, because Prepare looks each one up again
// and skips those that are gone.
void SpriteCache::Forget(std::map<Key, Entry>::iterator it) {
  if (auto late = std::find(late_.begin(), late_.end(), it->first); late != late_.end()) {
    late_.erase(late);
    if (pool_) pool_->Forget(*it->first.first, it->second.width, it->second.height);
  }
  if (it->second.slot.texture) {
    atlas_->Release(it->second.slot);
  } else if (it->second.texture) {
    SDL_DestroyTexture(it->second.texture);
  }
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

SpriteCache::Entry* SpriteCache::Request(const Sprite& sprite, int bucket) {
  auto doc = documents_.find(&sprite);
  if (doc != documents_.end() && doc->second.failed) return nullptr;
  // Finds the sprite's smallest entry at or above the bucket. With bucket 3 wanted, one at 5
  // serves and one at 6 does not. An entry still without a texture serves as well and is not
  // queued a second time.
  auto it = entries_.lower_bound({&sprite, bucket});
  if (it == entries_.end() || it->first.first != &sprite ||
      it->first.second > bucket + kReuseBuckets) {
    it = entries_.emplace_hint(it, Key{&sprite, bucket}, Entry{});
    // The size is settled now, before any rasterising, so that the caller and StandIn can use it
    // at once.
    SizeFor(sprite, bucket, it->second);
    pending_.push_back(it->first);
  }
  it->second.last_used = frame_;
  return &it->second;
}

void SpriteCache::SizeFor(const Sprite& sprite, int bucket, Entry& entry) const {
  std::tie(entry.width, entry.height) = PixelSize(sprite, bucket, max_texture_size_);
}

// Scales, then shrinks both sides by one factor if the longer exceeds the limit. A 2048 x 1024
// sprite at bucket 8 (four times) would be 8192 x 4096; with a limit of 4096 it becomes 4096 x
// 2048. Bucket 12 ends at the same size, so different buckets can need identical rasters. Neither
// side falls below one pixel.
std::pair<int, int> SpriteCache::PixelSize(const Sprite& sprite, int bucket, int max_texture_size) {
  const float scale = BucketScale(bucket);
  const float w = std::ceil(std::max(1.0f, sprite.width_px * scale));
  const float h = std::ceil(std::max(1.0f, sprite.height_px * scale));
  const float fit = std::min(1.0f, max_texture_size / std::max(w, h));
  return {std::max(1, static_cast<int>(std::ceil(w * fit))),
          std::max(1, static_cast<int>(std::ceil(h * fit)))};
}

bool SpriteCache::Adoptable(const Sprite& sprite, int bucket, const PixelImage& image) const {
  // A guess made before the window existed may not fit this renderer's largest texture.
  if (image.pixels.empty() ||
      std::pair(image.width, image.height) != PixelSize(sprite, bucket, max_texture_size_))
    return false;
  auto it = entries_.find({&sprite, bucket});
  return it == entries_.end() || !it->second.texture;
}

bool SpriteCache::Adopt(const Sprite& sprite, int bucket, const PixelImage& image) {
  if (!Adoptable(sprite, bucket, image)) return false;
  auto [it, added] = entries_.try_emplace(Key{&sprite, bucket});
  Entry& entry = it->second;
  entry.last_used = frame_;
  if (Upload(entry, image)) return true;
  // An entry made here must not remain without a texture: Request would find it, take it for one
  // already queued, and the sprite would never be rasterised at this bucket. One that was there
  // before belongs to a request and stays.
  if (added) entries_.erase(it);
  return false;
}

// The first call checks the image and makes the texture; later calls find it in partial_ and carry
// on from its row count, so they must pass the same image. The texture counts towards the budget
// only once Fill takes it into use.
bool SpriteCache::AdoptRows(const Sprite& sprite, int bucket, const PixelImage& image,
                            std::size_t bytes) {
  const Key key{&sprite, bucket};
  auto partial = partial_.find(key);
  if (partial == partial_.end()) {
    if (!Adoptable(sprite, bucket, image)) return true;
    if (atlas_ && atlas_->Takes(image.width, image.height)) {
      Adopt(sprite, bucket, image);
      return true;
    }
    SDL_Texture* texture = NewPictureTexture(renderer_, image.width, image.height);
    if (!texture) return true;
    partial = partial_.emplace(key, Partial{texture, 0}).first;
  }
  Partial& part = partial->second;
  const int row_bytes = image.width * 4;
  // At least one row, so that every call makes progress even with a tiny allowance. At 2000 pixels
  // wide a row is 8000 bytes, and an allowance of 1,000,000 uploads 125 rows.
  const int rows = std::clamp(static_cast<int>(bytes / row_bytes), 1, image.height - part.rows);
  const SDL_Rect band{0, part.rows, image.width, rows};
  SDL_UpdateTexture(part.texture, &band, image.pixels.data() + std::size_t(part.rows) * image.width,
                    row_bytes);
  part.rows += rows;
  if (part.rows < image.height) return false;
  // Copied out first, as erasing the partial ends the life of `part`.
  SDL_Texture* texture = part.texture;
  partial_.erase(partial);
  // The frame's own rasterising may have filled the bucket meanwhile.
  auto [it, added] = entries_.try_emplace(key);
  if (it->second.texture) {
    SDL_DestroyTexture(texture);
    return true;
  }
  it->second.last_used = frame_;
  Fill(it->second, image, texture);
  return true;
}

void SpriteCache::DropRows(const Sprite& sprite, int bucket) {
  auto partial = partial_.find({&sprite, bucket});
  if (partial == partial_.end()) return;
  SDL_DestroyTexture(partial->second.texture);
  partial_.erase(partial);
}

// Must apply the same lookup as Request, or its answer would not match what a frame then finds.
bool SpriteCache::Holds(const Sprite& sprite, int bucket) const {
  auto doc = documents_.find(&sprite);
  if (doc != documents_.end() && doc->second.failed) return true;
  auto it = entries_.lower_bound({&sprite, bucket});
  return it != entries_.end() && it->first.first == &sprite &&
         it->first.second <= bucket + kReuseBuckets && it->second.texture;
}

// Looks up this exact bucket, not a near one. The refreshed frame number also spares the entry
// from ForgetUnusedLargerThan and puts it last in line when over budget.
void SpriteCache::Keep(const Sprite& sprite, int bucket) {
  auto it = entries_.find({&sprite, bucket});
  if (it != entries_.end()) it->second.last_used = frame_;
}

// Runs on a worker thread, so it touches only its own job's document and entries. The parsed
// document stays in documents_, and later sizes of the sprite skip the parsing.
void SpriteCache::RunJob(Job& job) {
  Document& doc = *job.document;
  if (!doc.svg && !doc.failed) {
    doc.svg = SvgDocument::Parse(job.sprite->svg, &doc.error);
    doc.failed = !doc.svg;
  }
  // Sized before the early return, because Prepare indexes both lists even when the document
  // failed.
  job.images.resize(job.entries.size());
  job.errors.resize(job.entries.size());
  if (doc.failed) return;
  for (std::size_t i = 0; i < job.entries.size(); ++i) {
    Entry& entry = *job.entries[i].first;
    job.images[i] = doc.svg->Rasterize(entry.width, entry.height, &job.errors[i]);
  }
}

void SpriteCache::Prepare(const Log& log) {
  if (pending_.empty() && late_.empty()) return;
  if (pool_) {
    PrepareInPool(log);
    return;
  }
  // One job per sprite, so no two threads share a document. Entries and documents are looked up
  // here, before any thread starts; the pointers hold because map nodes do not move.
  std::map<const Sprite*, Job> by_sprite;
  for (const Key& key : pending_) {
    auto it = entries_.find(key);
    // Adopted since it was requested.
    if (it == entries_.end() || it->second.texture) continue;
    const Sprite& sprite = *key.first;
    Job& job = by_sprite[&sprite];
    job.sprite = &sprite;
    job.document = &documents_[&sprite];
    job.entries.push_back({&it->second, key.second});
  }
  pending_.clear();

  std::vector<Job*> jobs;
  for (auto& [sprite, job] : by_sprite) jobs.push_back(&job);
  // This thread works too: three sprites on a machine with eight processors start two threads.
  const std::size_t threads =
      std::min<std::size_t>({jobs.size(), RasterPool::UsableProcessors(), 8});
  if (threads <= 1) {
    for (Job* job : jobs) RunJob(*job);
  } else {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i = next++; i < jobs.size(); i = next++) RunJob(*jobs[i]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
  }

  // Back on the calling thread with all workers joined, since SDL's renderer is not for use from
  // several threads. A failed document has left empty images, which Upload turns down.
  for (Job* job : jobs) {
    Document& doc = *job->document;
    if (doc.failed && !doc.reported) {
      doc.reported = true;
      if (log)
        log(job->sprite->source + ": sprite " + job->sprite->name +
            " cannot be drawn: " + doc.error);
    }
    for (std::size_t i = 0; i < job->entries.size(); ++i) {
      if (!job->errors[i].empty() && log) {
        log(job->sprite->source + ": sprite " + job->sprite->name + ": " + job->errors[i]);
      }
      if (Upload(*job->entries[i].first, job->images[i])) ++rasterizations_;
    }
  }
}

// Waits for new misses up to the deadline, then uploads what is done. The rest move to late_,
// which later frames merely poll, so one slow picture costs a single wait.
void SpriteCache::PrepareInPool(const Log& log) {
  struct Miss {
    Key key;
    Entry* entry;
  };
  std::vector<Miss> misses;
  std::vector<RasterPool::Size> sizes;
  for (const Key& key : pending_) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.texture) continue;
    misses.push_back({key, &it->second});
    sizes.push_back({key.first, it->second.width, it->second.height});
  }
  pending_.clear();
  if (!sizes.empty()) pool_->WaitUntil(sizes, std::chrono::steady_clock::now() + kFrameWait);
  // Those a frame already stopped waiting for are taken once done, and never waited for.
  std::vector<Key> late;
  // Emptied by the swap, so that keys still being drawn can be put back while the old list is
  // walked.
  late.swap(late_);
  for (const Key& key : late) {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.texture) continue;
    const Entry& entry = it->second;
    if (pool_->Done(*key.first, entry.width, entry.height)) {
      misses.push_back({key, &it->second});
    } else if (pool_->Wanted(*key.first, entry.width, entry.height)) {
      late_.push_back(key);
    } else {
      // Queued for the next Prepare, which asks the pool for it again and waits for it like a new
      // miss.
      pending_.push_back(key);  // the pool let it go (another bucket of its size was dropped)
    }
  }
  // Two buckets fitted to the largest texture share one image.
  std::map<std::tuple<const Sprite*, int, int>, RasterPool::Result> results;
  for (const Miss& miss : misses) {
    const Sprite& sprite = *miss.key.first;
    const auto key = std::tuple(&sprite, miss.entry->width, miss.entry->height);
    auto found = results.find(key);
    if (found == results.end()) {
      std::optional<RasterPool::Result> taken =
          pool_->Take(sprite, miss.entry->width, miss.entry->height);
      if (!taken) {
        if (pool_->Wanted(sprite, miss.entry->width, miss.entry->height)) {
          late_.push_back(miss.key);
        }
        continue;
      }
      found = results.emplace(key, std::move(*taken)).first;
      // Inside the branch for a newly taken result, so buckets that share it report its error
      // once.
      if (found->second.image.pixels.empty())
        Report(sprite, found->second.error, found->second.unreadable, log);
    }
    if (found->second.image.pixels.empty()) continue;
    if (Upload(*miss.entry, found->second.image)) ++rasterizations_;
  }
}

SpriteCache::Entry* SpriteCache::StandIn(const Sprite& sprite, const Entry& wanted) {
  Entry* best = nullptr;
  // Walks the sprite's entries from the smallest bucket up, so the last match is the largest: with
  // 6 wanted and textures at 0, 4 and 8, it is the one at 4.
  for (auto it = entries_.lower_bound({&sprite, INT32_MIN});
       it != entries_.end() && it->first.first == &sprite; ++it) {
    const Entry& entry = it->second;
    if (entry.texture && entry.width <= wanted.width && entry.height <= wanted.height) {
      best = &it->second;
    }
  }
  return best;
}

void SpriteCache::Report(const Sprite& sprite, const std::string& error, bool unreadable,
                         const Log& log) {
  Document& doc = documents_[&sprite];
  if (!unreadable) {
    if (log) log(sprite.source + ": sprite " + sprite.name + ": " + error);
    return;
  }
  // From here on Request returns null for this sprite and Holds says there is nothing to do.
  // Errors of the other kind leave the sprite usable at other sizes.
  doc.failed = true;
  doc.error = error;
  if (doc.reported) return;
  doc.reported = true;
  if (log) log(sprite.source + ": sprite " + sprite.name + " cannot be drawn: " + error);
}

bool SpriteCache::Upload(Entry& entry, const PixelImage& image) {
  if (image.pixels.empty()) return false;
  if (atlas_ && atlas_->Takes(image.width, image.height)) {
    // If the atlas gives no slot, the picture falls through to a texture of its own. A slot's
    // texture being set is what later tells Forget and the destructor that the page is not theirs
    // to destroy.
    entry.slot = atlas_->Place(image);
    if (entry.slot.texture) {
      entry.width = image.width;
      entry.height = image.height;
      entry.visible = VisiblePart(image, &entry.opaque);
      entry.texture = entry.slot.texture;
      entry.source = entry.slot.rect;
      entry.texture_width = entry.texture_height = entry.slot.page_size;
      return true;
    }
  }
  SDL_Texture* texture = NewPictureTexture(renderer_, image.width, image.height);
  if (!texture) return false;
  SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
  Fill(entry, image, texture);
  return true;
}

// Expects an entry without a texture: it overwrites the pointer and adds the bytes that Forget
// later subtracts.
void SpriteCache::Fill(Entry& entry, const PixelImage& image, SDL_Texture* texture) {
  entry.width = image.width;
  entry.height = image.height;
  entry.visible = VisiblePart(image, &entry.opaque);
  entry.texture = texture;
  entry.source = {0, 0, image.width, image.height};
  entry.texture_width = image.width;
  entry.texture_height = image.height;
  entry.bytes = image.pixels.size() * 4;
  bytes_ += entry.bytes;
}

}  // namespace engine::sdl
