#pragma once

#include <cstddef>

namespace game {

// The album's pictures laid out a page at a time, `per_page` to a page, the newest on the first.
class AlbumPages {
 public:
  AlbumPages(std::size_t pictures, std::size_t per_page)
      : pictures_(pictures), per_page_(per_page == 0 ? 1 : per_page) {}

  bool Empty() const { return pictures_ == 0; }
  // At least one page, the empty shelf's.
  std::size_t PageCount() const {
    return pictures_ == 0 ? 1 : (pictures_ + per_page_ - 1) / per_page_;
  }
  std::size_t Page() const { return page_; }
  // The index of the picture that slot `slot` of this page shows; false if the slot is empty.
  bool PictureAt(std::size_t slot, std::size_t& picture) const;
  bool HasNext() const { return page_ + 1 < PageCount(); }
  bool HasPrevious() const { return page_ > 0; }
  // Turn a page; false, with nothing changed, when there is none that way.
  bool Next();
  bool Previous();

 private:
  std::size_t pictures_;
  std::size_t per_page_;
  std::size_t page_ = 0;
};

}  // namespace game
