#pragma once

#include "game/baking/cake_baking.h"
#include "game/drag/drag.h"

namespace game {

// The cream knife: loaded with cream while it is held, it spreads on every physics step it
// touches the cake, however it moves, until the cream is nearly opaque; then it goes back to
// where it was picked up and the stage moves on.
class KnifeDrag : public Drag {
 public:
  static constexpr float kCreamPerStep = 0.005f;
  static constexpr float kCreamDone = 0.95f;
  static constexpr double kBarSeconds = 0.01;

  static void Reflect(engine::TypeBuilder<KnifeDrag>& type);

  engine::Ref<CakeBaking> _script;

  void HandlePress() override;
  void HandleDrag() override;
  void HandleRelease() override;
  // Every step of contact spreads, the one on which the contact begins included.
  void OnTriggerEnter(engine::BoxCollider& other) override { Spread(other); }
  void OnTriggerStay(engine::BoxCollider& other) override { Spread(other); }

 private:
  void Spread(engine::BoxCollider& other);
  void ShowLoaded(bool loaded);
};

}  // namespace game
