#pragma once

#include <functional>

#include "platform/input/key_listeners.h"

namespace engine {

class World;
class Button;

// The operation of the buttons that the back key stands for.
constexpr const char* kBackOperation = "ButtonClicked";

// The device's back key: Escape on a desktop, the back key on Android, `key back` in a
// headless script. A press goes to the component that listened for it last among those still
// active and enabled; with none, it clicks the scene's back button (see FindBackButton).
class BackKey {
 public:
  explicit BackKey(World& world) : world_(world) {}

  // `owner` hears every press while it is active and enabled, until it stops listening or is
  // destroyed; a second Listen replaces its first.
  void Listen(Component& owner, std::function<void()> on_press) {
    listeners_.Listen(owner, std::move(on_press));
  }
  void StopListening(const Component& owner) { listeners_.StopListening(owner); }

  // Delivers a press now. False if nothing took it.
  bool Press();

 private:
  World& world_;
  KeyListeners<> listeners_;
};

// The front-most active, interactable button bound to kBackOperation; null if the scene has none.
Button* FindBackButton(World& world);

}  // namespace engine
