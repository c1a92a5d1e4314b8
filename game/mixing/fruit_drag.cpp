/*
 * Turns fruit dropped on the bowl into the director's fruit layer. The goal contact starts a hop,
 * and its completion shows the layer, calls the scene's bindings, starts the beater and hides the
 * dragged item, in that order.
 */
#include "game/mixing/fruit_drag.h"

#include "game/drag/call_bindings.h"
#include "game/drag/hop.h"
#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void FruitDrag::Reflect(engine::TypeBuilder<FruitDrag>& type) {
  type.Field("_ingredientsMixingScript", &FruitDrag::_ingredientsMixingScript)
      .Required()
      .Field("onLand", &FruitDrag::onLand)
      .NeedsOnObject<engine::BoxCollider>();
}

void FruitDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (!ReachesGoal(other, contacts::kBowl)) return;
  IngredientsMixing& director = *_ingredientsMixingScript;
  Hop(Tweens(), transform(), *director.fruitLayer, kHopSeconds).OnComplete([this, &director] {
    director.fruitLayer->SetActive(true);
    // onLand is not Required, so a scene may leave the list empty.
    CallBindings(onLand, *this);
    director.CallBeeterMachine();
    // Last: the beating runs on the director, not on this item.
    object().SetActive(false);
  });
}

}  // namespace game
