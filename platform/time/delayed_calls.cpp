/*
 * Holds pending calls in one vector, where running or cancelling an entry only marks it. Marked
 * entries are erased by Sweep, which waits until no walk is under way because RunDue holds indexes
 * into the vector.
 */
#include "platform/time/delayed_calls.h"

#include <algorithm>

#include "platform/time/clock.h"

namespace engine {

void DelayedCalls::Schedule(const void* owner, std::string name, double due,
                            std::function<void()> call) {
  entries_.push_back({owner, std::move(name), due, next_order_++, std::move(call)});
}

void DelayedCalls::CancelAll(const void* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) e.cancelled = true;
  }
  if (!walking_) Sweep();
}

void DelayedCalls::Clear() {
  for (Entry& e : entries_) e.cancelled = true;
  if (!walking_) Sweep();
}

bool DelayedCalls::IsScheduled(const void* owner, const std::string& name) const {
  // An entry is marked before its call runs, so a call asking about its own name sees only other
  // entries, such as one it has just scheduled again.
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return !e.cancelled && e.owner == owner && e.name == name;
  });
}

void DelayedCalls::RunDue(double now) {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].cancelled && now + kTimeEpsilon >= entries_[i].due) due.push_back(i);
  }
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    // Calls due at the same time run in the order they were scheduled.
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  walking_ = true;
  for (std::size_t i : due) {
    if (entries_[i].cancelled) continue;  // cancelled by an earlier call of this walk
    entries_[i].cancelled = true;
    // Moved out first, because the call may schedule another and make the vector reallocate under
    // the running closure.
    std::function<void()> call = std::move(entries_[i].call);
    call();
  }
  walking_ = false;
  Sweep();
}

void DelayedCalls::Sweep() {
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
