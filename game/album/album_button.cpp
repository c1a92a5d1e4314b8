/*
 * Plays the click through the scene's shared SoundManager, which the operation declares as needed,
 * then has the scene manager load the album scene.
 */
#include "game/album/album_button.h"

#include "game/audio/sound_manager.h"
#include "game/flow/catalogue.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"

namespace game {

void AlbumButton::Reflect(engine::TypeBuilder<AlbumButton>& type) {
  type.Operation("OpenAlbum", &AlbumButton::OpenAlbum).NeedsInScene<SoundManager>({});
}

void AlbumButton::OpenAlbum() {
  SoundManager::instance->PlayClickSound();
  world().scenes().Load(scenes::kCakeAlbum);
}

}  // namespace game
