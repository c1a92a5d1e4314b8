/*
 * Describes the flour's pour for PourDrag: the pose, hand and bowl layer come from the director,
 * the stream from this item's own field. Members that Settings does not name keep their defaults.
 */
#include "game/mixing/flour_drag.h"

#include "game/audio/sound_manager.h"
#include "platform/physics/box_collider.h"

namespace game {

void FlourDrag::Reflect(engine::TypeBuilder<FlourDrag>& type) {
  type.Field("_ingredientsMixingScript", &FlourDrag::_ingredientsMixingScript)
      .Required()
      .Field("flourpar", &FlourDrag::flourpar)
      .Required()
      .Field("lid", &FlourDrag::lid)
      .Required()
      .NeedsInScene<SoundManager>({"pour_2Sound"})
      .NeedsOnObject<engine::BoxCollider>();
}

PourDrag::Pour FlourDrag::Settings() const {
  const IngredientsMixing& d = *_ingredientsMixingScript;
  // The report is ItroduceMilk, which enables the milk's collider and shows its hand, so the milk
  // step follows this pour.
  return {.pose = d.flourBowlPos.get(),
          .indicator = d.flourIndicator.get(),
          .stream = flourpar.get(),
          .sound = SoundManager::instance->pour_2Sound.get(),
          .layer = d.flourBowlLayer.get(),
          .report = &IngredientsMixing::ItroduceMilk};
}

}  // namespace game
