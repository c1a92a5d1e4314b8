#pragma once

#include "game/mixing/ingredients_mixing.h"
#include "game/mixing/pour_drag.h"
#include "platform/fx/particle_effect.h"

namespace game {

// The milk bottle: poured second. Its cap comes off when it is picked up.
class MilkDrag : public PourDrag {
 public:
  static void Reflect(engine::TypeBuilder<MilkDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;
  engine::Ref<engine::ParticleEffect> milkpar;
  engine::Ref<engine::Object> lid;

 protected:
  IngredientsMixing& Director() const override { return *_ingredientsMixingScript; }
  engine::Object* Lid() const override { return lid.get(); }
  Pour Settings() const override;
  engine::Routine Routine() override { return ADD_MILK(); }

 private:
  engine::Routine ADD_MILK() { return PourIntoBowl(); }
};

}  // namespace game
