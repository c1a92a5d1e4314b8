#pragma once

#include "game/drag/drag.h"
#include "game/mixing/ingredients_mixing.h"

namespace game {

// The fruit: carried onto the bowl, it hops onto the fruit layer's place, becomes that layer
// and starts the beater.
class FruitDrag : public Drag {
 public:
  static constexpr double kHopSeconds = 1;

  static void Reflect(engine::TypeBuilder<FruitDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;

  void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
