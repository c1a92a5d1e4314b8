#pragma once

#include <cstddef>
#include <vector>

#include "platform/time/routine.h"

namespace engine {

// Runs every step routine of the game. Routines are keyed by their owner (a component), so an
// owner can stop all of its routines at once. Stopping only marks; the sweep after each walk
// destroys the coroutine frames, so a routine may stop itself or others while it runs.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine's first step now (up to its first wait) and keeps it if it has not ended.
  RoutineId Start(const void* owner, Routine routine, double now);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  void Clear();

  // Resumes every routine whose wait has passed at `now`. Routines started during the walk
  // ran their first step already and are resumed from the next frame on.
  void Resume(double now);
  // Resumes, now, a routine that waits on something which resumes it itself (a tween that
  // completed). Does nothing if the routine was stopped or waits on nothing of the kind.
  void Wake(RoutineId id, double now);

  bool IsRunning(RoutineId id) const;
  std::size_t Count() const;

 private:
  struct Entry {
    RoutineId id;
    const void* owner;
    Routine::Handle handle;
    bool stopped = false;
  };
  void Step(Entry& entry, double now);
  void Sweep();
  // The entry with that id, or null; entries stay in order of id.
  Entry* Find(RoutineId id);

  std::vector<Entry> entries_;
  RoutineId next_id_ = 1;
  int walking_ = 0;
};

}  // namespace engine
