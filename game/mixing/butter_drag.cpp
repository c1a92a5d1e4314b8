/*
 * Takes the butter from its contact with the bowl to its place among the contents. A goal contact
 * or the AddButter operation starts one routine, which hops, slides and re-parents the butter,
 * then has the director clear the shelf.
 */
#include "game/mixing/butter_drag.h"

#include "game/audio/sound_manager.h"
#include "game/drag/hop.h"
#include "game/flow/catalogue.h"
#include "platform/core/object.h"
#include "platform/physics/box_collider.h"
#include "platform/tween/owned_tweens.h"

namespace game {

void ButterDrag::Reflect(engine::TypeBuilder<ButterDrag>& type) {
  type.Field("_ingredientsMixingScript", &ButterDrag::_ingredientsMixingScript)
      .Required()
      .Operation("AddButter", &ButterDrag::AddButter)
      .NeedsInScene<SoundManager>()
      .NeedsOnObject<engine::BoxCollider>();
}

void ButterDrag::OnTriggerEnter(engine::BoxCollider& other) {
  if (!ReachesGoal(other, contacts::kBowl)) return;
  AddButter();
}

void ButterDrag::AddButter() { StartRoutine(SettleIntoTheBowl()); }

engine::Routine ButterDrag::SettleIntoTheBowl() {
  IngredientsMixing& director = *_ingredientsMixingScript;
  director.butterIndicator->SetActive(false);
  co_await Hop(Tweens(), transform(), *director.butterBowlPos1, kHopSeconds);
  co_await Tweens().Move(transform(), director.butterBowlPos2->transform().Position(),
                         kSlideSeconds);
  // Down in the bowl, it becomes one of the contents, behind the bowl's front layers.
  engine::Object& contents = *director.flourBowlLayer->Parent();
  object().SetParent(&contents);
  // The count is taken after SetParent, so it includes the butter. The director's Reflect demands
  // at least three children beforehand; with exactly three, 4 - 1 - 3 gives index 0, the lowest
  // possible.
  object().SetSiblingIndex(static_cast<int>(contents.ChildCount()) - 1 - kInFrontOfButter);
  director.MoveOutItemsAndStartFruits();
  SoundManager::instance->PlayApplySound();
}

}  // namespace game
