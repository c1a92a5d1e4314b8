#pragma once

#include <vector>

#include "game/decoration/decoration.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

namespace game {

// Shows the way on the decoration board. A category that has an item ticks its button (child 0
// of each category button is its tick). After `idleSeconds` with no touch, the one hand points
// at the first category, in button order, that has none yet, so with six done it points at the
// missing one; a touch hides it and the wait starts again. Once all are done it points at the
// button that sends the cake to the judges, and at nothing once the judging has begun.
class DecorationHint : public engine::Component {
 public:
  static constexpr double kIdleSeconds = 4;

  static void Reflect(engine::TypeBuilder<DecorationHint>& type);

  engine::Ref<Decoration> decoration;
  std::vector<engine::Ref<engine::Object>> categoryButtons;  // in grid order
  engine::Ref<engine::Object> hand;  // drawn in front of the buttons, hidden at first
  // Where the hand stands from the button it points at, in world units: beside it, so that it
  // covers neither the back nor the menu button.
  engine::Vec2 handOffset{0.75f, 0.75f};
  double idleSeconds = kIdleSeconds;

  // The category the hand points at when it shows; -1 when none is left.
  int NextCategory() const;

 protected:
  void OnCreate() override { WantUpdates(); }
  void OnUpdate(double delta) override;

 private:
  // The button the hand points at when it shows; null when there is none.
  const engine::Object* Pointed() const;
  void ShowTicks();
  void PointAt(const engine::Object& button);

  double idle_ = 0;
  unsigned long long presses_ = 0;
};

}  // namespace game
