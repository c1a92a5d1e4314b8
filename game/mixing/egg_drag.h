#pragma once

#include "game/drag/drag.h"
#include "game/mixing/ingredients_mixing.h"

namespace game {

// The egg: carried onto the bowl, it hops onto the bowl's rim and waits there for the tap that
// cracks it (the director's EggTap).
class EggDrag : public Drag {
 public:
  static constexpr double kHopSeconds = 1;

  static void Reflect(engine::TypeBuilder<EggDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;

  void OnTriggerEnter(engine::BoxCollider& other) override;
};

}  // namespace game
