#pragma once

#include "game/mixing/ingredients_mixing.h"
#include "game/mixing/pour_drag.h"
#include "platform/fx/particle_effect.h"

namespace game {

// The baking powder tin: poured third, shaken by its own authored tween while it pours, and
// reporting at once when it is back.
class BakingPowderDrag : public PourDrag {
 public:
  static void Reflect(engine::TypeBuilder<BakingPowderDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;
  engine::Ref<engine::ParticleEffect> bakingPowderpar;

 protected:
  IngredientsMixing& Director() const override { return *_ingredientsMixingScript; }
  Pour Settings() const override;
  engine::Routine Routine() override { return ADD_BAKINGPOWDER(); }

 private:
  engine::Routine ADD_BAKINGPOWDER() { return PourIntoBowl(); }
};

}  // namespace game
