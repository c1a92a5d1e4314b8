#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// What the runtime tells the outside world happened: a scene load was requested, a scene
// started, a preference was written, a sound started, an address was opened, and so on. The
// headless runner prints these as its trace; tests listen to them.
class Trace {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;

  // `event` is the event's name; `fields` the rest of its JSON object.
  void Emit(const char* event, nlohmann::json fields = nlohmann::json::object()) {
    if (listeners_.empty()) return;
    fields["event"] = event;
    for (const Listener& listener : listeners_) listener(fields);
  }
  void Listen(Listener listener) { listeners_.push_back(std::move(listener)); }
  void StopListening() { listeners_.clear(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
