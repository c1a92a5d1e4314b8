#pragma once

#include "game/baking/cake_baking.h"
#include "game/drag/drag.h"

namespace game {

// The bowl of batter: carried to the oven, it goes in the moment it touches the oven, even while
// the finger still holds it, and the bake starts when it has landed inside.
class CakeBowlDrag : public Drag {
 public:
  static constexpr double kIntoOvenSeconds = 0.5;

  static void Reflect(engine::TypeBuilder<CakeBowlDrag>& type);

  engine::Ref<CakeBaking> _script;

  void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
