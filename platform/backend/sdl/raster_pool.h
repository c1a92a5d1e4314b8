#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/svg_raster.h"

namespace engine {
struct Sprite;
}

namespace engine::sdl {

// Rasterises sprites on worker threads that live as long as the pool. A large picture is cut
// into bands of rows that several workers draw at once, so that a background is ready in a
// fraction of the time one thread takes. Work comes in two kinds: what a frame is waiting for
// (kNow), always taken first, and what a scene still to come will draw (kAhead), which leaves
// a processor to the main thread. Finished images wait in the pool until taken or forgotten.
class RasterPool {
 public:
  enum class Urgency { kNow, kAhead };
  struct Result {
    PixelImage image;  // empty if the sprite cannot be drawn
    std::string error;
    bool unreadable = false;  // the SVG cannot be read at all (not only at this size)
  };

  // `workers` threads; with none, everything is drawn by the thread that waits (WaitFor).
  explicit RasterPool(std::size_t workers);
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  // One a processor this process may use, at most eight.
  static std::size_t DefaultWorkers();
  static std::size_t UsableProcessors();

  // Queues `sprite` at width x height, unless it is already wanted; asked for again kNow, what
  // of it is still queued moves ahead of everything kAhead.
  void Want(const Sprite& sprite, int width, int height, Urgency urgency);
  bool Wanted(const Sprite& sprite, int width, int height) const;
  bool Done(const Sprite& sprite, int width, int height) const;
  // Takes a finished image out of the pool; nothing if it is not finished (or not wanted).
  std::optional<Result> Take(const Sprite& sprite, int width, int height);
  // Waits until each of these is finished, drawing queued bands on this thread meanwhile; what
  // is still queued of them becomes kNow. Those never wanted are skipped.
  struct Size {
    const Sprite* sprite;
    int width, height;
  };
  void WaitFor(const std::vector<Size>& pictures);
  // The same, but only until `until`: the workers are left to draw them (this thread draws
  // nothing, as one band can take longer than a frame), and false if some are still unfinished
  // then. With no workers it is WaitFor.
  bool WaitUntil(const std::vector<Size>& pictures, std::chrono::steady_clock::time_point until);
  // Drops a wanted image: its queued bands are not drawn, those being drawn finish for nothing.
  void Forget(const Sprite& sprite, int width, int height);
  // Draws one queued band on this thread, what a frame waits for first; false if none is
  // queued. A pool without workers (the web build's) draws ahead this way, between frames.
  bool DrawNext();

 private:
  using Key = std::tuple<const Sprite*, int, int>;
  struct Picture {
    Urgency urgency;
    int bands = 0, left = 0;  // bands in all, and not yet drawn
    PixelImage image;
    Coverage coverage;  // of the bands drawn so far
    std::string error;
    bool failed = false, unreadable = false, forgotten = false;
  };
  struct Band {
    Key key;
    std::shared_ptr<Picture> picture;
    int first_row, rows;
  };
  // Documents parsed by one thread, a few recent ones, as bands of one sprite follow each other.
  class Documents;

  void Work();
  // Takes the next band this thread may draw; kAhead ones only within the limit.
  std::optional<Band> NextBand(bool now_only);
  void Draw(const Band& band, Documents& documents);
  bool Finished(const Key& key) const;

  mutable std::mutex mutex_;
  std::condition_variable work_, done_;
  std::map<Key, std::shared_ptr<Picture>> pictures_;
  std::deque<Band> now_, ahead_;
  std::size_t ahead_running_ = 0, ahead_limit_ = 1;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
  std::unique_ptr<Documents> own_documents_;  // DrawNext's
};

}  // namespace engine::sdl
