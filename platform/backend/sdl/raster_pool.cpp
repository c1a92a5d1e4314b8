/*
 * Cuts each wanted picture into bands of rows, has several threads draw them and pastes them back
 * into one image. Want puts a Picture in the map and its bands in one of two queues; NextBand
 * hands them out to Work, WaitFor or DrawNext, and Draw counts them off until Take may remove the
 * image. The map, the queues and the counters belong to mutex_, which is released while a band is
 * parsed and rasterised. Bands share ownership of their Picture, so Forget can drop it from the
 * map while one is still being drawn.
 */
#include "platform/backend/sdl/raster_pool.h"

#include <SDL.h>

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>

#include "platform/assets/assets.h"

namespace engine::sdl {
namespace {

// About half a megapixel a band: a 2400x1440 background is seven, and a band costs little more
// than its share of the whole.
constexpr std::size_t kBandPixels = std::size_t{1} << 19;
// Takes effect only for pictures wider than 32768 pixels, where 2^19 / width falls below 16.
constexpr int kMinBandRows = 16;
constexpr std::size_t kMaxWorkers = 8;
constexpr std::size_t kDocumentsKept = 4;

}  // namespace

// A failed parse is kept too, with its message, so the other bands of a broken sprite do not parse
// it again. Sprites are told apart by address alone: one has to keep its address and its SVG text
// for as long as it may be kept here.
class RasterPool::Documents {
 public:
  // The parsed document of `sprite`, or null with `error`.
  const SvgDocument* Get(const Sprite& sprite, std::string& error) {
    auto it = std::find_if(kept_.begin(), kept_.end(),
                           [&](const Kept& k) { return k.sprite == &sprite; });
    if (it == kept_.end()) {
      // The entry parsed longest ago goes, however recently it was used, and the pointer Get
      // returned for it dies with it.
      if (kept_.size() == kDocumentsKept) kept_.erase(kept_.begin());
      Kept parsed{&sprite, nullptr, {}};
      parsed.svg = SvgDocument::Parse(sprite.svg, &parsed.error);
      it = kept_.insert(kept_.end(), std::move(parsed));
    }
    error = it->error;
    return it->svg.get();
  }

 private:
  struct Kept {
    const Sprite* sprite;
    std::unique_ptr<SvgDocument> svg;
    std::string error;
  };
  std::vector<Kept> kept_;
};

RasterPool::RasterPool(std::size_t workers) {
  // The main thread keeps a processor of its own for frames while scenes ahead are drawn.
  ahead_limit_ = std::max<std::size_t>(1, std::min(workers, DefaultWorkers() - 1));
  // The limit is set before the first thread starts, since NextBand reads it. Four workers on four
  // processors get 3; on a single processor the 0 is raised to 1, so that scenes ahead are still
  // drawn.
  for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

RasterPool::~RasterPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that a worker about to sleep cannot miss it. Bands still queued are
    // left undrawn; one being drawn is finished before the join.
    stopping_ = true;
  }
  work_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::size_t RasterPool::DefaultWorkers() {
#if defined(__EMSCRIPTEN__)
  // Threads in a page need cross-origin isolation, which a plain file server does not give:
  // the web build draws between frames instead (DrawNext).
  return 0;
#endif
  return std::clamp<std::size_t>(UsableProcessors(), 1, kMaxWorkers);
}

std::size_t RasterPool::UsableProcessors() {
#if defined(__EMSCRIPTEN__)
  return 1;
#elif defined(__linux__)
  // A device, a container or `taskset` may give the process fewer than the machine has.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

void RasterPool::Want(const Sprite& sprite, int width, int height, Urgency urgency) {
  // Also keeps the division by width below from meeting a zero. Such a size never enters the map,
  // so the waiting methods skip it.
  if (width <= 0 || height <= 0) return;
  const Key key{&sprite, width, height};
  std::unique_lock lock(mutex_);
  auto found = pictures_.find(key);
  if (found != pictures_.end()) {
    Picture& picture = *found->second;
    // Urgency only rises: a kAhead request for a picture already kNow changes nothing.
    if (urgency == Urgency::kNow && picture.urgency == Urgency::kAhead) {
      picture.urgency = Urgency::kNow;
      for (auto it = ahead_.begin(); it != ahead_.end();) {
        if (it->key != key) {
          ++it;
          continue;
        }
        now_.push_back(std::move(*it));
        it = ahead_.erase(it);
      }
      lock.unlock();
      work_.notify_all();
    }
    return;
  }
  auto picture = std::make_shared<Picture>();
  picture->urgency = urgency;
  picture->image.width = width;
  picture->image.height = height;
  // At width 2400 this gives 524288 / 2400 = 218 rows, so a height of 1440 makes six bands of 218
  // and a last one of 132.
  const int rows = std::max<int>(kMinBandRows, static_cast<int>(kBandPixels / width));
  std::deque<Band>& queue = urgency == Urgency::kNow ? now_ : ahead_;
  for (int first = 0; first < height; first += rows) {
    queue.push_back({key, picture, first, std::min(rows, height - first)});
    ++picture->bands;
  }
  // No band can be taken before the unlock below, so the count is complete when Draw starts
  // lowering it.
  picture->left = picture->bands;
  pictures_.emplace(key, std::move(picture));
  lock.unlock();
  work_.notify_all();
}

bool RasterPool::Wanted(const Sprite& sprite, int width, int height) const {
  std::lock_guard lock(mutex_);
  return pictures_.count({&sprite, width, height}) > 0;
}

bool RasterPool::Done(const Sprite& sprite, int width, int height) const {
  std::lock_guard lock(mutex_);
  return Finished({&sprite, width, height});
}

// The caller holds mutex_, which is not recursive.
bool RasterPool::Finished(const Key& key) const {
  auto it = pictures_.find(key);
  return it != pictures_.end() && it->second->left == 0;
}

std::optional<RasterPool::Result> RasterPool::Take(const Sprite& sprite, int width, int height) {
  std::lock_guard lock(mutex_);
  auto it = pictures_.find({&sprite, width, height});
  if (it == pictures_.end() || it->second->left > 0) return std::nullopt;
  Picture& picture = *it->second;
  Result result;
  // After a failure the image may still hold bands pasted earlier, so it is not handed out.
  if (!picture.failed) result.image = std::move(picture.image);
  result.error = std::move(picture.error);
  result.unreadable = picture.unreadable;
  pictures_.erase(it);
  return result;
}

void RasterPool::Forget(const Sprite& sprite, int width, int height) {
  std::lock_guard lock(mutex_);
  auto it = pictures_.find({&sprite, width, height});
  if (it == pictures_.end()) return;
  // Tells bands already being drawn not to paste. If the same size is wanted again it gets a new
  // Picture, which they cannot touch.
  it->second->forgotten = true;
  const Key key = it->first;
  auto drop = [&](std::deque<Band>& queue) {
    queue.erase(std::remove_if(queue.begin(), queue.end(),
                               [&](const Band& band) { return band.key == key; }),
                queue.end());
  };
  drop(now_);
  drop(ahead_);
  pictures_.erase(it);
}

void RasterPool::WaitFor(const std::vector<Size>& pictures) {
  for (const Size& p : pictures) Want(*p.sprite, p.width, p.height, Urgency::kNow);
  // Lives for this call only; the worker threads have their own.
  Documents documents;
  auto all_done = [&] {
    return std::all_of(pictures.begin(), pictures.end(), [&](const Size& p) {
      const Key key{p.sprite, p.width, p.height};
      return !pictures_.count(key) || Finished(key);
    });
  };
  std::unique_lock lock(mutex_);
  while (!all_done()) {
    // The band may belong to a picture outside the list, as kNow bands are taken in queue order.
    if (std::optional<Band> band = NextBand(/*now_only=*/true)) {
      lock.unlock();
      Draw(*band, documents);
      lock.lock();
      continue;
    }
    // Reached only when other threads hold the remaining bands: without workers, this thread has
    // drawn them all by now.
    done_.wait(lock);
  }
}

bool RasterPool::WaitUntil(const std::vector<Size>& pictures,
                           std::chrono::steady_clock::time_point until) {
  if (workers_.empty()) {
    WaitFor(pictures);
    return true;
  }
  for (const Size& p : pictures) Want(*p.sprite, p.width, p.height, Urgency::kNow);
  std::unique_lock lock(mutex_);
  return done_.wait_until(lock, until, [&] {
    return std::all_of(pictures.begin(), pictures.end(), [&](const Size& p) {
      const Key key{p.sprite, p.width, p.height};
      return !pictures_.count(key) || Finished(key);
    });
  });
}

bool RasterPool::DrawNext() {
  std::optional<Band> band;
  {
    std::lock_guard lock(mutex_);
    band = NextBand(/*now_only=*/false);
  }
  if (!band) return false;
  // Kept between calls, so that the bands of one sprite drawn in successive calls share one parse.
  // It is used outside the lock, so only one thread at a time may call DrawNext.
  if (!own_documents_) own_documents_ = std::make_unique<Documents>();
  const bool ahead = band->picture->urgency == Urgency::kAhead;
  Draw(*band, *own_documents_);
  std::lock_guard lock(mutex_);
  if (ahead) --ahead_running_;
  return true;
}

void RasterPool::Work() {
  // Frames come first: on a device with few processors a worker would otherwise take turns
  // with the main thread and the GL driver's own threads, and frames would wait for pictures
  // of scenes still to come.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  Documents documents;
  std::unique_lock lock(mutex_);
  while (true) {
    std::optional<Band> band;
    work_.wait(lock, [&] {
      if (stopping_) return true;
      band = NextBand(/*now_only=*/false);
      return band.has_value();
    });
    if (stopping_) return;
    // Read before unlocking: Want may raise the picture to kNow during the drawing, and the place
    // counted in ahead_running_ would then never be given back.
    const bool ahead = band->picture->urgency == Urgency::kAhead;
    lock.unlock();
    Draw(*band, documents);
    lock.lock();
    if (ahead) --ahead_running_;
  }
}

// The caller holds mutex_. Taking a band from ahead_ also takes one of the ahead_limit_ places,
// which the caller must give back once the band is drawn; WaitFor asks for kNow bands only and has
// none to return.
std::optional<RasterPool::Band> RasterPool::NextBand(bool now_only) {
  std::deque<Band>* queue = nullptr;
  if (!now_.empty()) {
    queue = &now_;
  } else if (!now_only && !ahead_.empty() && ahead_running_ < ahead_limit_) {
    queue = &ahead_;
    ++ahead_running_;
  }
  if (!queue) return std::nullopt;
  Band band = std::move(queue->front());
  queue->pop_front();
  return band;
}

// Called without the lock: each band writes rows of its own, into an image whose size is fixed.
void RasterPool::Draw(const Band& band, Documents& documents) {
  Picture& picture = *band.picture;
  // The pool holds only the sprite's address, so the sprite must outlive its queued and running
  // bands; Forget does not wait for the running ones.
  const Sprite& sprite = *std::get<0>(band.key);
  std::string error;
  const SvgDocument* svg = documents.Get(sprite, error);
  PixelImage rows;
  if (svg) {
    rows = svg->RasterizeRows(picture.image.width, picture.image.height, band.first_row, band.rows,
                              &error);
  }
  std::lock_guard lock(mutex_);
  if (!picture.forgotten) {
    // No pixels means failure: without a document the SVG is unreadable at any size, with one it
    // failed at this size. The first message is kept, and later bands are no longer pasted.
    if (rows.pixels.empty()) {
      picture.failed = true;
      picture.unreadable = picture.unreadable || !svg;
      if (picture.error.empty()) picture.error = error;
    } else if (!picture.failed) {
      if (picture.image.pixels.empty())
        picture.image.pixels.resize(static_cast<std::size_t>(picture.image.width) *
                                    picture.image.height);
      PasteRows(picture.image, rows, band.first_row);
      picture.coverage.Merge(*rows.coverage);
    }
  }
  // Failed and forgotten bands count as well; otherwise a failed picture would never finish and
  // its waiters would sleep on.
  --picture.left;
  if (picture.left == 0 && !picture.failed) picture.image.coverage = picture.coverage;
  if (picture.left == 0) done_.notify_all();
}

}  // namespace engine::sdl
