#pragma once

#include <vector>

#include "game/drag/drag.h"
#include "game/mixing/ingredients_mixing.h"
#include "platform/core/operation_binding.h"

namespace game {

// The fruit: carried onto the bowl, it hops onto the fruit layer's place, becomes that layer
// and starts the beater.
class FruitDrag : public Drag {
 public:
  static constexpr double kHopSeconds = 1;

  static void Reflect(engine::TypeBuilder<FruitDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;
  // Called as the fruit lands in the bowl (its sound).
  std::vector<engine::OperationBinding> onLand;

  void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
