/*
 * Maps a page's slots to picture indexes and turns pages: 7 pictures at 3 a page put index 6 in
 * slot 0 of page 2.
 */
#include "game/album/album_pages.h"

namespace game {

bool AlbumPages::PictureAt(std::size_t slot, std::size_t& picture) const {
  if (slot >= per_page_) return false;
  picture = page_ * per_page_ + slot;
  return picture < pictures_;
}

bool AlbumPages::Next() {
  if (!HasNext()) return false;
  ++page_;
  return true;
}

bool AlbumPages::Previous() {
  if (!HasPrevious()) return false;
  --page_;
  return true;
}

}  // namespace game
