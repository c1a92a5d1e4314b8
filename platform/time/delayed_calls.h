#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Calls of a component's own operation by name after a delay. The scheduler stores the call
// as a closure; looking the operation up by name is the caller's business (Component::Invoke).
class DelayedCalls {
 public:
  void Schedule(const void* owner, std::string name, double due, std::function<void()> call);
  void CancelAll(const void* owner);
  void Clear();
  bool IsScheduled(const void* owner, const std::string& name) const;

  // Runs, in order of their due time, the calls due at `now`. A call scheduled while the walk
  // runs waits for the next frame even when its delay is zero.
  void RunDue(double now);

 private:
  struct Entry {
    const void* owner;
    std::string name;
    double due;
    unsigned long long order;
    std::function<void()> call;
    bool cancelled = false;
  };
  void Sweep();

  std::vector<Entry> entries_;
  unsigned long long next_order_ = 0;
  bool walking_ = false;
};

}  // namespace engine
