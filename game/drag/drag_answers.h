#pragma once

#include <vector>

#include "game/drag/notification.h"
#include "platform/core/component.h"
#include "platform/core/operation_binding.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace game {

class Drag;

// What an item answers to the finger, authored in the scene: its pickup and its drop short of
// the goal call these bindings (a sound, as a rule) through the item's own notifications. A
// drop on the goal is no release at all (the item is captured first), so it never calls the
// drop's bindings.
class DragAnswers : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<DragAnswers>& type);

  std::vector<engine::OperationBinding> onPickup;     // at each accepted press
  std::vector<engine::OperationBinding> onDropShort;  // at each release that did not reach the goal

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  engine::Ref<Drag> item_;
  Notification::Id down_ = 0;
  Notification::Id up_ = 0;
};

}  // namespace game
