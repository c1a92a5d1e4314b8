/*
 * Fills in the milk's share of the common pour: pose, hint and bowl layer come from the director,
 * the stream from this object and the sound from the scene's SoundManager. Once the bottle is back
 * in place, the report has the director introduce the baking powder.
 */
#include "game/mixing/milk_drag.h"

#include "game/audio/sound_manager.h"
#include "platform/physics/box_collider.h"

namespace game {

void MilkDrag::Reflect(engine::TypeBuilder<MilkDrag>& type) {
  type.Field("_ingredientsMixingScript", &MilkDrag::_ingredientsMixingScript)
      .Required()
      .Field("milkpar", &MilkDrag::milkpar)
      .Required()
      .Field("lid", &MilkDrag::lid)
      .Required()
      .NeedsInScene<SoundManager>({"pour_1Sound"})
      .NeedsOnObject<engine::BoxCollider>();
}

PourDrag::Pour MilkDrag::Settings() const {
  const IngredientsMixing& d = *_ingredientsMixingScript;
  return {.pose = d.milkBowlPos.get(),
          .indicator = d.milkIndicator.get(),
          .stream = milkpar.get(),
          .sound = SoundManager::instance->pour_1Sound.get(),
          .layer = d.milkBowlLayer.get(),
          .report = &IngredientsMixing::IntroduceBakingPowder};
}

}  // namespace game
