/*
 * Offers a back press to the listening components first; when none takes it, the press clicks the
 * front-most button bound to the back operation, looked up afresh each time.
 */
#include "platform/input/back_key.h"

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace engine {

bool BackKey::Press() {
  if (listeners_.Press()) return true;
  if (Button* back = FindBackButton(world_)) {
    back->Click();
    return true;
  }
  return false;
}

Button* FindBackButton(World& world) {
  Button* found = nullptr;
  // Later in drawing order is further in front, so the last match wins.
  world.ForEachObject([&](const Object& object) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
      auto* button = dynamic_cast<Button*>(component.get());
      // The cast gives null for other kinds of component. A button that refuses presses is passed
      // over, so it cannot hide one behind it.
      if (!button || !button->IsAlive() || !button->AcceptsPress()) continue;
      for (const OperationBinding& binding : button->OnClick()) {
        if (binding.operation == kBackOperation) found = button;
      }
    }
  });
  return found;
}

}  // namespace engine
