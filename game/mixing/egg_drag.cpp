#include "game/mixing/egg_drag.h"

#include "game/drag/hop.h"
#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void EggDrag::Reflect(engine::TypeBuilder<EggDrag>& type) {
  type.Field("_ingredientsMixingScript", &EggDrag::_ingredientsMixingScript)
      .Required()
      .NeedsOnObject<engine::BoxCollider>();
}

void EggDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (!ReachesGoal(other, contacts::kBowl)) return;
  IngredientsMixing& director = *_ingredientsMixingScript;
  // The egg's hand has done its work: the tap's hand and then the butter's follow, one at a time.
  director.eggIndicator->SetActive(false);
  Hop(Tweens(), transform(), *director.eggBowlPos, kHopSeconds).OnComplete([&director] {
    director.tapButtonForEgg->SetActive(true);
    director.eggTapInd->SetActive(true);
  });
}

}  // namespace game
