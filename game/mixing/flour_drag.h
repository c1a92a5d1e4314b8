#pragma once

#include "game/mixing/ingredients_mixing.h"
#include "game/mixing/pour_drag.h"
#include "platform/fx/particle_effect.h"

namespace game {

// The flour bag: poured first. Its lid comes off when it is picked up.
class FlourDrag : public PourDrag {
 public:
  static void Reflect(engine::TypeBuilder<FlourDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;
  engine::Ref<engine::ParticleEffect> flourpar;
  engine::Ref<engine::Object> lid;

 protected:
  IngredientsMixing& Director() const override { return *_ingredientsMixingScript; }
  engine::Object* Lid() const override { return lid.get(); }
  Pour Settings() const override;
  engine::Routine Routine() override { return ADD_FLOUR(); }

 private:
  engine::Routine ADD_FLOUR() { return PourIntoBowl(); }
};

}  // namespace game
