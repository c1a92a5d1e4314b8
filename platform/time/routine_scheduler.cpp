#include "platform/time/routine_scheduler.h"

#include <algorithm>

#include "platform/time/clock.h"

namespace engine {
namespace {
// The time the routine being stepped runs at; read by Wait when it suspends.
double g_step_time = 0;
}  // namespace

void Wait::await_suspend(Routine::Handle handle) const noexcept {
  handle.promise().wake_time = g_step_time + seconds;
  handle.promise().next_frame = false;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(const void* owner, Routine routine, double now) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  RoutineId id = next_id_++;
  handle.promise().id = id;
  entries_.push_back({id, owner, handle});
  // Index, not reference: the first step may start more routines and grow the vector.
  std::size_t index = entries_.size() - 1;
  ++walking_;
  Step(entries_[index], now);
  --walking_;
  if (walking_ == 0) Sweep();
  return id;
}

void RoutineScheduler::Step(Entry& entry, double now) {
  g_step_time = now;
  Routine::Handle handle = entry.handle;
  handle.resume();
  if (handle.done()) {
    // The entry may have moved while the routine ran; find it again by id.
    for (Entry& e : entries_) {
      if (e.handle == handle) e.stopped = true;
    }
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) e.stopped = true;
  }
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::StopAll(const void* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) e.stopped = true;
  }
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::Clear() {
  for (Entry& e : entries_) e.stopped = true;
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::Resume(double now) {
  ++walking_;
  // Only routines present when the walk began; ones started during it already ran a step.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    Routine::promise_type& promise = entries_[i].handle.promise();
    if (promise.still_waiting) {
      // Whatever it waits on resumes it in its own walk; this walk only picks up a wait that
      // ended another way (a tween killed), so that no routine hangs.
      if (promise.still_waiting()) continue;
      promise.still_waiting = nullptr;
    } else {
      bool due = promise.next_frame || now + kTimeEpsilon >= promise.wake_time;
      if (!due) continue;
    }
    promise.next_frame = false;
    Step(entries_[i], now);
  }
  --walking_;
  if (walking_ == 0) Sweep();
}

void RoutineScheduler::Wake(RoutineId id, double now) {
  Entry* entry = Find(id);
  if (!entry || entry->stopped || !entry->handle.promise().still_waiting) return;
  entry->handle.promise().still_waiting = nullptr;
  ++walking_;
  Step(*entry, now);
  --walking_;
  if (walking_ == 0) Sweep();
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineId id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, RoutineId wanted) { return e.id < wanted; });
  return it != entries_.end() && it->id == id ? &*it : nullptr;
}

void RoutineScheduler::Sweep() {
  auto dead = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const Entry& e) { return !e.stopped; });
  for (auto it = dead; it != entries_.end(); ++it) it->handle.destroy();
  entries_.erase(dead, entries_.end());
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const Entry& e) { return e.id == id && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; });
}

}  // namespace engine
