#include "game/baking/knife_drag.h"

#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"
#include "platform/ui/image.h"

namespace game {

void KnifeDrag::Reflect(engine::TypeBuilder<KnifeDrag>& type) {
  // Child 0 is the plain knife, child 1 the knife loaded with cream: one of them shows.
  type.Field("_script", &KnifeDrag::_script)
      .Required()
      .NeedsOnObject<engine::BoxCollider>()
      .OwnChild({0})
      .OwnChild({1});
}

void KnifeDrag::HandlePress() {
  if (!TakesTheFinger()) return;
  Drag::HandlePress();
  ShowLoaded(true);
}

void KnifeDrag::HandleDrag() {
  if (!TakesTheFinger()) return;
  Drag::HandleDrag();
}

void KnifeDrag::HandleRelease() {
  if (!TakesTheFinger()) return;
  Drag::HandleRelease();
  // Carried to the cake by itself, it keeps its cream for spreading.
  ShowLoaded(IsCarried());
}

void KnifeDrag::Spread(engine::BoxCollider& other) {
  if (other.object().Name() != contacts::kCake) return;
  CakeBaking& director = *_script;
  director.creamInd->SetActive(false);
  engine::Image& cream = *director.creamLayer->GetComponent<engine::Image>();
  // Counted in steps of contact, in single precision: 191 steps from nothing reach 0.95.
  const float spread = cream.Alpha() + kCreamPerStep;
  cream.SetColor({1, 1, 1, spread});
  Tweens().Fill(*director.creamProgBar->Child(0)->GetComponent<engine::Image>(), spread,
                kBarSeconds);
  if (cream.Alpha() < kCreamDone) return;
  Capture();
  transform().SetPosition(old_position);
  ShowLoaded(false);
  director.CreamApplied();
}

void KnifeDrag::ShowLoaded(bool loaded) {
  object().Child(0)->SetActive(!loaded);
  object().Child(1)->SetActive(loaded);
}

}  // namespace game
