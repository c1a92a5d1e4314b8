#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"

namespace game {

// The mixing stage's director. It dresses the bowl for the chosen cake and introduces the
// ingredients one at a time: only the current item's collider is on, which keeps the order.
// Each item does its own work in the bowl and then calls the next introduction here; the long
// sequences (the egg's fall, the beating) run here, since the items hide themselves.
class IngredientsMixing : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<IngredientsMixing>& type);

  using ObjectRef = engine::Ref<engine::Object>;
  using Sprites = std::vector<const engine::Sprite*>;

  ObjectRef flour, milk, salt, bakingPowder, eggholder, egg, eggInBowl, tapButtonForEgg,
      butterHolder;
  ObjectRef flourBowlLayer, milkBowlLayer, saltBowlLayer;  // grown to (1, 1, 1) by the pours
  ObjectRef mixingLayer;      // the batter: an animator and two images, transparent at first
  ObjectRef fruitLayer;       // the fruit in the bowl, where the fruit item lands
  Sprites mixingLayerAnimSp;  // two a cake: 2c for the batter's child 0, 2c + 1 for child 1
  ObjectRef beeterMachine;    // its first child's first child is the beater head
  ObjectRef fruitToBeAdded, fruitScePos;
  Sprites fruitSprites;  // one a cake
  // Anchors: where the items go.
  ObjectRef flourBowlPos, milkBowlPos, bakingPowderBowlPos, eggBowlPos, eggWhiteBowlPos,
      butterBowlPos1, butterBowlPos2;
  // Hints, hidden at first.
  ObjectRef flourIndicator, milkIndicator, bakingPowderIndicator, eggIndicator, butterIndicator,
      eggTapInd, fruitInd;
  ObjectRef skipbutton;

  // Called by the items, in the order of play.
  void ItroduceMilk();
  void IntroduceBakingPowder();
  void IntroduceEgg();
  void IntroduceButter();
  void MoveOutItemsAndStartFruits();
  void CallBeeterMachine();
  // Bound to buttons.
  void EggTap();
  void Skip();
  // Reached by a delayed call of its name.
  void IntroduceFruit();

 protected:
  void OnStart() override;

 private:
  engine::Routine InitiateScene();
  engine::Routine FallEggInBowl();
  engine::Routine BeetTheMixture();
  void EnableCollider(engine::Object& item);
};

}  // namespace game
