/*
 * Shows the album's pictures page by page, opens one big and copies it out on request. OnStart
 * reads the list of paths once and builds the pager from it; after that, page turns by button or
 * swipe change only the pager, and ShowPage redraws the tiles from it. ShowBig stores the chosen
 * path in big_, which KeepForFridge later hands over or copies and CloseBig clears. The image
 * boxes must be measured in OnStart before any picture is fitted, because fitting overwrites the
 * sizes they are read from.
 */
#include "game/album/cake_album.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "game/album/album_folder.h"
#include "game/audio/sound_manager.h"
#include "game/flow/list_index.h"
#include "platform/assets/assets.h"
#include "platform/core/world.h"
#include "platform/input/pointer_event.h"
#include "platform/system/app_services.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// The cake a picture's name ends with ("...-cake3.png"); -1 if none.
int CakeOf(const std::string& path) {
  // The stem drops the extension, so "...-cake3.png" leaves "3" after the last "-cake". A tail
  // that is no number, or one too large for an int, makes stoi throw and also gives -1.
  const std::string stem = fs::path(path).stem().string();
  const std::size_t at = stem.rfind("-cake");
  if (at == std::string::npos) return -1;
  try {
    return std::stoi(stem.substr(at + 5));
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

void CakeAlbum::Reflect(engine::TypeBuilder<CakeAlbum>& type) {
  using A = CakeAlbum;
  type.Field("tiles", &A::tiles)
      .Required()
      .Child<engine::Image>({0})
      .Field("emptyShelf", &A::emptyShelf)
      .Required()
      .Field("previousButton", &A::previousButton)
      .Required()
      .Field("nextButton", &A::nextButton)
      .Required()
      .Field("bigView", &A::bigView)
      .Required()
      .Field("bigPicture", &A::bigPicture)
      .Required()
      .Field("savedText", &A::savedText)
      .Required()
      .State("page", &A::Page)
      .State("shown_cakes", &A::ShownCakes)
      .Operation("NextPage", &A::NextPage)
      .Operation("PreviousPage", &A::PreviousPage)
      .Operation("ShowBig", &A::ShowBig)
      .Indexes("tiles")
      .Operation("CloseBig", &A::CloseBig)
      .Operation("KeepForFridge", &A::KeepForFridge)
      .NeedsInScene<SoundManager>({"bgSound1"});
}

void CakeAlbum::OnStart() {
  // Relies on the scene's SoundManager and its bgSound1, which Reflect declares as needed.
  SoundManager::instance->bgSound1->Play();
  for (const auto& tile : tiles) {
    tile_boxes_.push_back(tile->Child(0)->GetComponent<engine::Image>()->Size());
  }
  // Kept for the same reason as the tile boxes: each ShowBig fits its picture to this size, not to
  // what the previous picture left.
  big_box_ = bigPicture->Size();
  bigView->SetActive(false);
  pictures_ = AlbumFolder::Of(world().app().keepsakes).NewestFirst();
  // The page size is the number of tiles, so a slot the pager accepts is also a valid index into
  // tiles and tile_boxes_.
  pages_ = AlbumPages(pictures_.size(), tiles.size());
  ShowPage();
}

void CakeAlbum::NextPage() {
  if (!pages_.Next()) return;
  Click();
  ShowPage();
}

void CakeAlbum::PreviousPage() {
  if (!pages_.Previous()) return;
  Click();
  ShowPage();
}

void CakeAlbum::ShowBig(int slot) {
  if (!IndexInList(*this, "ShowBig", slot)) return;
  std::size_t picture = 0;
  if (!pages_.PictureAt(static_cast<std::size_t>(slot), picture)) return;
  // The picture is loaded before anything changes, so a file that gives no sprite leaves the view
  // as it was, without a click.
  const engine::Sprite* sprite = world().assets().PictureFromFile(pictures_[picture]);
  if (!sprite) return;
  Click();
  big_ = pictures_[picture];
  bigPicture->SetSprite(sprite);
  FitPicture(*bigPicture, *sprite, big_box_);
  // Clears the line left by an earlier save, which would otherwise seem to speak of this picture.
  savedText->SetText("");
  bigView->SetActive(true);
}

void CakeAlbum::CloseBig() {
  Click();
  bigView->SetActive(false);
  big_.clear();
}

// Reports each outcome in savedText and logs the failures. A hand_over function takes precedence,
// and when it fails the folder is not tried instead.
void CakeAlbum::KeepForFridge() {
  if (big_.empty()) return;
  engine::AppServices& app = world().app();
  if (app.keepsakes.hand_over) {
    std::string error;
    if (app.keepsakes.hand_over(big_, &error)) {
      savedText->SetText(world().catalogue().Text(kHandedOverKey));
      return;
    }
    savedText->SetText(world().catalogue().Text(kNotSavedKey));
    app.Log("The picture was not handed over: " + error);
    return;
  }
  const std::string pictures =
      app.keepsakes.pictures_folder ? app.keepsakes.pictures_folder() : std::string();
  // The filesystem calls below report through ec instead of throwing, so a missing folder, a
  // failed creation and a failed copy all end in the same message and log line.
  std::error_code ec;
  if (pictures.empty()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
  } else {
    const fs::path folder = fs::path(pictures) / kFridgeFolder;
    // Returns false without an error when the folder already exists, hence the test of ec and not
    // of the result.
    fs::create_directories(folder, ec);
    if (!ec) {
      // The file keeps its album name, so keeping the same picture twice replaces the first copy
      // instead of failing.
      fs::copy_file(big_, folder / fs::path(big_).filename(), fs::copy_options::overwrite_existing,
                    ec);
    }
    if (!ec) {
      savedText->SetText(world().catalogue().Format(kSavedKey, {{"folder", folder.string()}}));
      return;
    }
  }
  savedText->SetText(world().catalogue().Text(kNotSavedKey));
  app.Log("The picture was not saved in the pictures folder: " + ec.message());
}

std::string CakeAlbum::ShownCakes() const {
  std::string shown;
  std::size_t picture = 0;
  // Stops at the first slot without a picture, which is either past the page's end or past the
  // last picture.
  for (std::size_t slot = 0; pages_.PictureAt(slot, picture); ++slot) {
    if (!shown.empty()) shown += ' ';
    shown += std::to_string(CakeOf(pictures_[picture]));
  }
  return shown;
}

void CakeAlbum::OnPointerDown(const engine::PointerEvent& event) { press_x_ = event.world.x; }

void CakeAlbum::OnPointerUp(const engine::PointerEvent& event) {
  // In world units: a travel of -2 turns to the next page, 2 to the previous one, and 1 stays
  // under the threshold and does nothing.
  const float travel = event.world.x - press_x_;
  // A swipe to the left brings the older pictures, as a page turned.
  if (travel <= -kSwipeUnits) NextPage();
  if (travel >= kSwipeUnits) PreviousPage();
}

void CakeAlbum::ShowPage() {
  for (std::size_t slot = 0; slot < tiles.size(); ++slot) {
    engine::Object& tile = *tiles[slot];
    std::size_t picture = 0;
    // An empty slot and a picture that cannot be loaded look alike: the tile is hidden, and later
    // tiles do not move up to fill the gap.
    const engine::Sprite* sprite = pages_.PictureAt(slot, picture)
                                       ? world().assets().PictureFromFile(pictures_[picture])
                                       : nullptr;
    tile.SetActive(sprite != nullptr);
    if (!sprite) continue;
    engine::Image& image = *tile.Child(0)->GetComponent<engine::Image>();
    image.SetSprite(sprite);
    FitPicture(image, *sprite, tile_boxes_[slot]);
  }
  // Depends on the number of pictures listed, not on how many of them loaded.
  emptyShelf->SetActive(pages_.Empty());
  previousButton->SetActive(pages_.HasPrevious());
  nextButton->SetActive(pages_.HasNext());
}

void CakeAlbum::Click() {
  if (SoundManager::instance) SoundManager::instance->PlayClickSound();
}

void FitPicture(engine::Image& image, const engine::Sprite& sprite, engine::Vec2 box) {
  // Without a positive size there is no ratio to keep, and a zero would divide; the image keeps
  // its size.
  if (sprite.width_px <= 0 || sprite.height_px <= 0) return;
  // The tighter side decides: a 400 by 300 sprite in a 200 by 200 box takes min(0.5, 0.67) and
  // becomes 200 by 150.
  const float scale = std::min(box.x / sprite.width_px, box.y / sprite.height_px);
  image.SetSize({sprite.width_px * scale, sprite.height_px * scale});
}

}  // namespace game
