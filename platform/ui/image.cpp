/*
 * Keeps an image's sprite, size and fill state, and hands the fill geometry a rectangle centred on
 * the origin.
 */
#include "platform/ui/image.h"

#include <algorithm>

namespace engine {

void Image::Reflect(TypeBuilder<Image>& type) {
  type.Property("sprite", &Image::GetSprite, &Image::SetSprite)
      .Field("color", &Image::color_)
      .Field("fill_method", &Image::fill_method_)
      .Property("fill_amount", &Image::FillAmount, &Image::SetFillAmount)
      .Field("fill_reversed", &Image::fill_reversed_)
      .Property("size", &Image::Size, &Image::SetSizeField)
      .Property("native_size", &Image::NativeSizeField, &Image::SetNativeSizeField)
      .Field("raycast_target", &Image::raycast_target_);
}

void Image::OnCreate() {
  // Replaces a size set earlier through SetSize, which leaves native_size_ true; without a sprite
  // the size stays.
  if (native_size_) SetNativeSize();
}

void Image::SetSprite(const Sprite* sprite) { sprite_ = sprite; }

void Image::SetFillAmount(float amount) {
  // NaN fails the comparison and becomes 0, so the stored amount is always within 0 to 1.
  fill_amount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::SetNativeSize() {
  if (sprite_) size_ = NativeSizeOf(*sprite_);
}

Vec2 Image::NativeSizeOf(const Sprite& sprite) {
  // At 108 pixels a unit, a sprite 216 pixels wide is 2 units wide.
  return {sprite.width_px / kPixelsPerUnit, sprite.height_px / kPixelsPerUnit};
}

FillRect Image::LocalRect() const { return {-size_.x / 2, -size_.y / 2, size_.x / 2, size_.y / 2}; }

void Image::BuildTriangles(std::vector<FillVertex>& out) const {
  BuildFillTriangles(fill_method_, fill_amount_, fill_reversed_, LocalRect(), out);
}

void Image::SetSizeField(Vec2 size) {
  size_ = size;
  // An explicit native_size wins whichever of the two fields is set first.
  if (!native_size_given_) native_size_ = false;
}

void Image::SetNativeSizeField(bool native) {
  native_size_ = native;
  native_size_given_ = true;
}

}  // namespace engine
