/*
 * Describes the baking powder's pour for PourDrag. Reflect declares what the scene must provide,
 * and Settings gathers it into a Pour: the pose, hand and bowl layer come from the director, the
 * stream from this item's own field and the shake from its own object.
 */
#include "game/mixing/baking_powder_drag.h"

#include "game/audio/sound_manager.h"
#include "platform/anim/tween_animation.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"

namespace game {

void BakingPowderDrag::Reflect(engine::TypeBuilder<BakingPowderDrag>& type) {
  type.Field("_ingredientsMixingScript", &BakingPowderDrag::_ingredientsMixingScript)
      .Required()
      .Field("bakingPowderpar", &BakingPowderDrag::bakingPowderpar)
      .Required()
      .NeedsInScene<SoundManager>({"pour_3Sound"})
      .NeedsOnObject<engine::BoxCollider>()
      .NeedsOnObject<engine::TweenAnimation>();
}

// The layer is the director's saltBowlLayer. The report is IntroduceEgg, which enables the egg's
// collider and shows its hand, so this pour is what lets the egg step begin.
PourDrag::Pour BakingPowderDrag::Settings() const {
  const IngredientsMixing& d = *_ingredientsMixingScript;
  // Its sound plays once more as the stream stops, and is left to end by itself.
  return {.pose = d.bakingPowderBowlPos.get(),
          .indicator = d.bakingPowderIndicator.get(),
          .stream = bakingPowderpar.get(),
          .sound = SoundManager::instance->pour_3Sound.get(),
          .layer = d.saltBowlLayer.get(),
          .shake = object().GetComponent<engine::TweenAnimation>(),
          .sound_again_at_end = true,
          .report_delay = 0,
          .report = &IngredientsMixing::IntroduceEgg};
}

}  // namespace game
