#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {

// Who hears a key: the component that listened last among those still active and enabled, so
// a dialog that opens over a scene takes the key from the scene while it shows.
template <typename... Args>
class KeyListeners {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` hears every press while it is active and enabled, until it stops listening or is
  // destroyed; a second Listen replaces its first.
  void Listen(Component& owner, Handler on_press) {
    StopListening(owner);
    listeners_.push_back({&owner, std::move(on_press)});
  }

  void StopListening(const Component& owner) {
    for (Listener& listener : listeners_) {
      if (listener.owner.get() == &owner) listener.owner = nullptr;
    }
    Sweep();
  }

  // Delivers a press to the listener in front. False if none is active and enabled.
  bool Press(Args... args) {
    Sweep();
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
      if (!it->owner->IsActiveAndEnabled()) continue;
      // A copy: the handler may listen or stop listening, which changes the list.
      Handler on_press = it->on_press;
      on_press(args...);
      return true;
    }
    return false;
  }

 private:
  struct Listener {
    Ref<Component> owner;
    Handler on_press;
  };
  void Sweep() {
    std::erase_if(listeners_, [](const Listener& listener) { return !listener.owner; });
  }

  std::vector<Listener> listeners_;
};

// The digit keys of a keyboard (the row above the letters and the keypad), for the few
// questions that a grown-up answers by typing. `key 7` in a headless script.
using DigitKeys = KeyListeners<int>;

}  // namespace engine
