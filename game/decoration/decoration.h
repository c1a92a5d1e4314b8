#pragma once

#include <array>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace game {

// The decoration board and the judging that ends a play-through. Category buttons slide one
// item grid in at a time; an item press puts its picture on the cake's layer for the category
// and ticks it; once all seven categories have an item the submit button shows, and its press
// brings on the judges, records the cake as made and returns to the selection.
class Decoration : public engine::Component {
 public:
  static constexpr int kJudges = 3;
  static constexpr int kCategoryCount = 7;

  static void Reflect(engine::TypeBuilder<Decoration>& type);

  using ObjectRef = engine::Ref<engine::Object>;
  using Sprites = std::vector<const engine::Sprite*>;

  ObjectRef cake, cakeImg, creamLayer;
  // One layer a category; each image starts disabled. The bunting layer's children are its
  // pieces, all showing the chosen item.
  ObjectRef cakeStand, toppingLayer, eyesLayer, buntiesLayer, cupcakeLayer, stickLayer,
      unicornLayer;
  // In each grid, child 0 of child 0 holds the item buttons in item order; child 0 of each
  // button is its tick mark, child 1 its picture, which the start takes from the item lists.
  std::vector<ObjectRef> gridsList;
  ObjectRef gridInPos, gridOutPos;
  ObjectRef submitButton;
  Sprites cakeImgSprites;  // one a cake
  Sprites cakeStandSprites, toppingsSprites, eyesSprites, buntiesSprites, cupcakeSprites,
      stickSprites, unicronSprites;  // one an item
  // The judging.
  ObjectRef reviewObject;
  std::array<ObjectRef, kJudges> judges;
  ObjectRef cakePos;  // its parent holds the cake on the review stage
  engine::Ref<engine::Image> fadingLayer;

  void SelectGrid(int n);
  void ApplyStand(int n);
  void ApplyToppings(int n);
  void ApplyEyes(int n);
  void ApplyBunties(int n);
  void ApplyCupCake(int n);
  void ApplyStick(int n);
  void ApplyUnicorn(int n);
  void SubmitForReview();

  // Whether category n (in grid order: stand, toppings, eyes, bunting, cupcakes, sticks,
  // unicorn) has received an item; false for a number that is no category.
  bool Applied(int category) const {
    const bool flags[] = {standApplied,   toppingsApplied, eyesApplied,   buntiesApplied,
                          cupcakeApplied, stickApplied,    unicornApplied};
    return category >= 0 && category < kCategoryCount && flags[category];
  }
  bool Reviewing() const { return reviewing_; }

 protected:
  void OnStart() override;

 private:
  // The seven categories, in the order of their apply operations.
  enum class Kind { kStand, kToppings, kEyes, kBunties, kCupCake, kStick, kUnicorn };
  // How a category's item shows on the cake.
  enum class Look {
    kPlain,               // the layer shows it
    kEveryPiece,          // every piece under the layer shows it, each at the item's own size
    kPulse,               // the layer shows it and pops
    kNativeSizeAndPulse,  // the layer takes the item's own size, shows it and pops
  };
  // What applying an item of a category changes: its layer, its pictures and its flag.
  struct Category {
    ObjectRef Decoration::*layer;
    Sprites Decoration::*sprites;
    bool Decoration::*applied;
    Look look;
  };
  static const Category kCategories[7];
  void Apply(Kind kind, int n);
  void Pulse(engine::Object& layer);
  void MarkTick(int tickIndex);
  void CheckForAllItemsApplied();
  engine::Routine Review();
  void ShowItemPictures();

  int selGrid = -1;
  bool standApplied = false, toppingsApplied = false, eyesApplied = false, buntiesApplied = false,
       cupcakeApplied = false, stickApplied = false, unicornApplied = false;
  bool reviewing_ = false;
};

}  // namespace game
