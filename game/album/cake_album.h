#pragma once

#include <string>
#include <vector>

#include "game/album/album_pages.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace game {

// The shelf of the cakes made: the album's pictures, the newest first, a page of tiles at a
// time, turned with the arrows or a swipe across the shelf. A tap on a tile shows its picture
// big, a tap on the big picture closes it; behind the grown-ups' question the big picture can be
// kept in the user's pictures folder (or, in a page, downloaded), and a line says where it went.
// With no picture yet the empty shelf shows instead. Tile i is bound to ShowBig(i); its child 0 is
// the picture, whose size in the scene is the box the picture is fitted in.
class CakeAlbum : public engine::Component {
 public:
  static constexpr float kSwipeUnits = 1.5f;  // the least sideways travel that turns a page
  static constexpr const char* kFridgeFolder = "Cake Party";
  // The grown-up's line under the picture kept: where it went, or that it could not be kept.
  static constexpr const char* kSavedKey = "album.saved";
  static constexpr const char* kNotSavedKey = "album.not_saved";
  // Where the device keeps it its own way (a page's download).
  static constexpr const char* kHandedOverKey = "album.handed_over";
  static std::vector<std::string> CatalogueKeys() {
    return {kSavedKey, kNotSavedKey, kHandedOverKey};
  }

  static void Reflect(engine::TypeBuilder<CakeAlbum>& type);

  std::vector<engine::Ref<engine::Object>> tiles;
  engine::Ref<engine::Object> emptyShelf;
  engine::Ref<engine::Object> previousButton;
  engine::Ref<engine::Object> nextButton;
  engine::Ref<engine::Object> bigView;  // the big picture, its cover and its save button
  engine::Ref<engine::Image> bigPicture;
  engine::Ref<engine::Text> savedText;

  void NextPage();
  void PreviousPage();
  void ShowBig(int slot);
  void CloseBig();
  void KeepForFridge();

  // The cakes the page's tiles show, in order ("3 1 0"), for a look from outside.
  std::string ShownCakes() const;
  int Page() const { return static_cast<int>(pages_.Page()); }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 protected:
  void OnStart() override;

 private:
  void ShowPage();
  void Click();

  std::vector<std::string> pictures_;  // newest first
  AlbumPages pages_{0, 1};
  std::vector<engine::Vec2> tile_boxes_;
  engine::Vec2 big_box_;
  std::string big_;  // the picture shown big
  float press_x_ = 0;
};

// Sizes `image` to show `sprite` as large as fits in `box`, its shape kept.
void FitPicture(engine::Image& image, const engine::Sprite& sprite, engine::Vec2 box);

}  // namespace game
