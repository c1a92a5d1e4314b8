#include "game/mixing/egg_drag.h"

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
  if (other.object().Name() != contacts::kBowl) return;
  Capture();
  IngredientsMixing& director = *_ingredientsMixingScript;
  Tweens()
      .Jump(transform(), director.eggBowlPos->transform().Position(), kHopHeight, 1, kHopSeconds)
      .OnComplete([&director] {
        director.tapButtonForEgg->SetActive(true);
        director.eggTapInd->SetActive(true);
      });
}

}  // namespace game
