#include "platform/input/back_key.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace engine {

void BackKey::Listen(Component& owner, std::function<void()> on_press) {
  StopListening(owner);
  listeners_.push_back({&owner, std::move(on_press)});
}

void BackKey::StopListening(const Component& owner) {
  for (Listener& listener : listeners_) {
    if (listener.owner.get() == &owner) listener.owner = nullptr;
  }
  Sweep();
}

bool BackKey::Press() {
  Sweep();
  for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
    if (!it->owner->IsActiveAndEnabled()) continue;
    // A copy: the handler may listen or stop listening, which changes the list.
    std::function<void()> on_press = it->on_press;
    on_press();
    return true;
  }
  if (Button* back = FindBackButton(world_)) {
    back->Click();
    return true;
  }
  return false;
}

void BackKey::Sweep() {
  std::erase_if(listeners_, [](const Listener& listener) { return !listener.owner; });
}

Button* FindBackButton(World& world) {
  Button* found = nullptr;
  // Later in drawing order is further in front, so the last match wins.
  world.ForEachObject([&](const Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
      auto* button = dynamic_cast<Button*>(component.get());
      if (!button || !button->IsAlive() || !button->AcceptsPress()) continue;
      for (const OperationBinding& binding : button->OnClick()) {
        if (binding.operation == kBackOperation) found = button;
      }
    }
  });
  return found;
}

}  // namespace engine
