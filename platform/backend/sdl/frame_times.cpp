/*
 * Collects the work time of presented frames and sums them up on stderr. AfterFrame keeps the
 * current place in the game, and Presented stamps that place on each time it stores, so AfterFrame
 * has to run first for a frame. Report only reads what was collected.
 */
#include "platform/backend/sdl/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace engine::sdl {

void FrameTimes::AfterFrame(const std::string& scene) {
  if (scene != scene_) {
    from_ = scene_;
    scene_ = scene;
    frame_in_scene_ = 0;
  }
  ++frame_in_scene_;
}

void FrameTimes::Presented(double ms) { frames_.push_back({ms, scene_, from_, frame_in_scene_}); }

void FrameTimes::Report(int presented) const {
  if (frames_.empty()) return;
  std::vector<double> ms;
  for (const Timed& f : frames_) ms.push_back(f.ms);
  std::sort(ms.begin(), ms.end());
  // Rounds the rank up and turns it into an index: 100 frames give 9999 / 100 - 1 = 98, and 10
  // frames give 1089 / 100 - 1 = 9, the last.
  const std::size_t p99 = std::min(ms.size() - 1, (ms.size() * 99 + 99) / 100 - 1);
  const Timed& longest = *std::max_element(
      frames_.begin(), frames_.end(), [](const Timed& a, const Timed& b) { return a.ms < b.ms; });
  std::fprintf(stderr,
               "cakeparty: %d frames, median %.2f ms of work a frame, 99th percentile %.2f ms, "
               "longest %.1f ms, %s\n",
               presented, ms[ms.size() / 2], ms[p99], longest.ms, Where(longest).c_str());
  // A scene's first frames build it and take its textures into use: where a change hitches.
  // Each change's longest, in the order they came, and the longest of those.
  std::vector<const Timed*> changes;
  for (const Timed& f : frames_) {
    if (f.from.empty() || f.frame_in_scene > kChangeFrames) continue;
    // Frames run but not drawn are numbered too, so a scene's first presented frame may be its
    // third; the name test then still opens a new entry.
    if (changes.empty() || f.frame_in_scene == 1 || f.scene != changes.back()->scene) {
      changes.push_back(&f);
    } else if (f.ms > changes.back()->ms) {
      changes.back() = &f;
    }
  }
  if (changes.empty()) return;
  const Timed& change = **std::max_element(
      changes.begin(), changes.end(), [](const Timed* a, const Timed* b) { return a->ms < b->ms; });
  std::fprintf(stderr, "cakeparty: longest at a scene change %.1f ms, %s\n", change.ms,
               Where(change).c_str());
  for (const Timed* f : changes) {
    std::fprintf(stderr, "cakeparty: change %s -> %s, longest %.1f ms (frame %d)\n",
                 f->from.c_str(), f->scene.c_str(), f->ms, f->frame_in_scene);
  }
}

std::string FrameTimes::Where(const Timed& f) {
  const std::string from = " (from " + (f.from.empty() ? "nothing" : f.from) + ")";
  return f.frame_in_scene == 1
             ? "the first frame of " + f.scene + from
             : "frame " + std::to_string(f.frame_in_scene) + " of " + f.scene +
                   (f.frame_in_scene <= kChangeFrames && !f.from.empty() ? from : "");
}

}  // namespace engine::sdl
