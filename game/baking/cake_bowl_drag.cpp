#include "game/baking/cake_bowl_drag.h"

#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void CakeBowlDrag::Reflect(engine::TypeBuilder<CakeBowlDrag>& type) {
  type.Field("_script", &CakeBowlDrag::_script).Required().NeedsOnObject<engine::BoxCollider>();
}

void CakeBowlDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (other.object().Name() != contacts::kOven) return;
  Capture();
  const engine::Transform& inside = _script->bowlOvenPos->transform();
  Tweens().Scale(transform(), inside.LocalScale(), kIntoOvenSeconds);
  Tweens().Jump(transform(), inside.Position(), kHopHeight, 1, kIntoOvenSeconds).OnComplete([this] {
    _script->BakeTheCake();
  });
}

}  // namespace game
