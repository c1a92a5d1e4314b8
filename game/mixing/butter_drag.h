#pragma once

#include "game/drag/drag.h"
#include "game/mixing/ingredients_mixing.h"
#include "platform/time/routine.h"

namespace game {

// The butter: carried onto the bowl, it hops in, slides down into the contents, becomes one of
// them (behind the bowl's front layers) and starts the clearing of the shelf.
class ButterDrag : public Drag {
 public:
  static constexpr double kHopSeconds = 1;
  static constexpr double kSlideSeconds = 1;
  // The contents' last three children stay in front of the butter.
  static constexpr int kInFrontOfButter = 3;

  static void Reflect(engine::TypeBuilder<ButterDrag>& type);

  engine::Ref<IngredientsMixing> _ingredientsMixingScript;

  void OnTriggerEnter(engine::BoxCollider& other) override;
  void AddButter();

 private:
  engine::Routine SettleIntoTheBowl();
};

}  // namespace game
