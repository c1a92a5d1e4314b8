#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// Shows the chosen cake's own picture on its object's image when it starts: for scene pieces
// that follow the cake but that no director dresses (the raw batter carried into the oven).
class PerCakeSprite : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<PerCakeSprite>& type);

  std::vector<const engine::Sprite*> sprites;  // one a cake, in the selection's order

 protected:
  void OnStart() override;
};

}  // namespace game
