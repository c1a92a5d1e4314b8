/*
 * Fills each cake's frame once, at start, with the newest album picture of that cake, and hides
 * the frame when there is no picture or it cannot be loaded.
 */
#include "game/album/made_cake_pictures.h"

#include <string>

#include "game/album/album_folder.h"
#include "game/album/cake_album.h"
#include "game/flow/catalogue.h"
#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/system/app_services.h"

namespace game {

void MadeCakePictures::Reflect(engine::TypeBuilder<MadeCakePictures>& type) {
  type.Field("pictures", &MadeCakePictures::pictures)
      .Required()
      .AtLeastCount(counts::kCakes)
      .Child<engine::Image>({0});
}

void MadeCakePictures::OnStart() {
  const AlbumFolder album = AlbumFolder::Of(world().app().keepsakes);
  for (std::size_t cake = 0; cake < pictures.size(); ++cake) {
    engine::Object& frame = *pictures[cake];
    const std::string latest = album.LatestOf(static_cast<int>(cake));
    const engine::Sprite* sprite =
        latest.empty() ? nullptr : world().assets().PictureFromFile(latest);
    frame.SetActive(sprite != nullptr);
    if (!sprite) continue;
    engine::Image& image = *frame.Child(0)->GetComponent<engine::Image>();
    // The size must be read before FitPicture replaces it; a local is enough, as each frame is
    // fitted only once.
    const engine::Vec2 box = image.Size();
    image.SetSprite(sprite);
    FitPicture(image, *sprite, box);
  }
}

}  // namespace game
