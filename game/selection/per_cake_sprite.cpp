/*
 * Sets the image once at the start from GameManager's selected cake, which must be chosen by then
 * and is used as an index without a check here.
 */
#include "game/selection/per_cake_sprite.h"

#include "game/flow/catalogue.h"
#include "game/flow/game_manager.h"
#include "platform/core/object.h"
#include "platform/ui/image.h"

namespace game {

void PerCakeSprite::Reflect(engine::TypeBuilder<PerCakeSprite>& type) {
  type.Field("sprites", &PerCakeSprite::sprites)
      .Required()
      .MinItems(4)
      .AtLeastCount(counts::kCakes)
      .NeedsOnObject<engine::Image>();
}

void PerCakeSprite::OnStart() {
  object().GetComponent<engine::Image>()->SetSprite(sprites[GameManager::Instance().selectedCake]);
}

}  // namespace game
