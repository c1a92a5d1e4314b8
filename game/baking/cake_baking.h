#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/fx/particle_effect.h"
#include "platform/time/routine.h"
#include "platform/ui/image.h"

namespace game {

// The baking stage's director. It dresses the scene for the chosen cake and pops in the oven
// and the bowl; the bowl starts the six-second bake when it lands in the oven; a tap on the
// closed door brings the cake out and calls in the cream; the knife reports the cream spread,
// and the stage fades into the decoration.
class CakeBaking : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<CakeBaking>& type);

  using ObjectRef = engine::Ref<engine::Object>;
  using Sprites = std::vector<const engine::Sprite*>;

  ObjectRef oven, ovenDoorOpen, ovenDoorClose;  // the closed door's button starts disabled
  ObjectRef cakeBowl;
  ObjectRef cake;        // child 1: the cooked cake, faded in by the bake
  ObjectRef creamLayer;  // its alpha is the cream spread so far
  engine::Ref<engine::ParticleEffect> smoke;
  engine::Ref<engine::Image> progressBar;  // its parent, the frame, pulses when the bake ends
  ObjectRef tempNeedle;
  ObjectRef creamHolder;  // child 0: the cream in it
  ObjectRef knife;        // child 0 plain, child 1 loaded (its child 0: the cream on the blade)
  ObjectRef cakeFlavourObj;
  Sprites cakeFalvourSprite, cakeCookedSprite, creamLayerSprite, creamHolderSprite,
      knifeCreamSprite;                                           // one a cake each
  ObjectRef bowlScenePos, bowlOvenPos, creamHolderScePos;         // anchors
  ObjectRef cakeBowlInd, ind_1, cakeDragOutInd, ind_2, creamInd;  // hints, hidden at first
  ObjectRef creamProgBar;  // child 0: the fill that shows the cream spread; hidden at first
  engine::Ref<engine::Image> fadingLayer;

  // Called by the bowl when it has landed in the oven.
  void BakeTheCake();
  // Bound to the closed door's button.
  void TapOnOvenToStop();
  // Called by the knife when the cream is spread.
  void CreamApplied();
  // Reached by a delayed call of its name.
  void StartSmoke();

 protected:
  void OnStart() override;

 private:
  engine::Routine IntroduceOven();
  engine::Routine BringTheCakeOut();
  engine::Routine CallCreamHolder();
  engine::Routine SwitchScene();
  engine::Object& ProgressFrame() const;

  bool stopped_ = false;
};

}  // namespace game
