#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace game {

// A list of parameterless callbacks that an item raises at a moment of its own (a press, a
// move, a release). Raising an empty one does nothing; a callback may add or remove callbacks
// while it is raised, and those changes count from the next raise on.
class Notification {
 public:
  using Id = std::size_t;

  Id Add(std::function<void()> callback) {
    callbacks_.push_back({++last_id_, std::move(callback)});
    return last_id_;
  }
  void Remove(Id id) {
    std::erase_if(callbacks_, [id](const Entry& e) { return e.id == id; });
  }
  void Raise() const {
    const std::vector<Entry> now = callbacks_;
    for (const Entry& entry : now) entry.callback();
  }
  bool Empty() const { return callbacks_.empty(); }

 private:
  struct Entry {
    Id id;
    std::function<void()> callback;
  };
  std::vector<Entry> callbacks_;
  Id last_id_ = 0;
};

}  // namespace game
