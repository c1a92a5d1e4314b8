#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace game {

// The cake selection's way to the album of the cakes made: its button is bound to OpenAlbum.
class AlbumButton : public engine::Component {
 public:
  static void Reflect(engine::TypeBuilder<AlbumButton>& type);

  void OpenAlbum();
};

}  // namespace game
