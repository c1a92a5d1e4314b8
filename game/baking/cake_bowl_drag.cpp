/*
 * Turns the bowl's contact with the oven into the start of the bake: ReachesGoal captures the
 * bowl, then tweens resize it and carry it inside before BakeTheCake runs.
 */
#include "game/baking/cake_bowl_drag.h"

#include "game/drag/hop.h"
#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void CakeBowlDrag::Reflect(engine::TypeBuilder<CakeBowlDrag>& type) {
  type.Field("_script", &CakeBowlDrag::_script).Required().NeedsOnObject<engine::BoxCollider>();
}

void CakeBowlDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (!ReachesGoal(other, contacts::kOven)) return;
  const engine::Object& inside = *_script->bowlOvenPos;
  // Both tweens take 0.5 s, so the bowl reaches its final size as it lands.
  Tweens().Scale(transform(), inside.transform().LocalScale(), kIntoOvenSeconds);
  Hop(Tweens(), transform(), inside, kIntoOvenSeconds).OnComplete([this] {
    _script->BakeTheCake();
  });
}

}  // namespace game
