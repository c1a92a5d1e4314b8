#pragma once

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace engine {

enum class FillMethod { kNone, kHorizontal, kVertical, kRadial };

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, FillMethod> values[] = {{"none", FillMethod::kNone},
                                                                  {"horizontal", FillMethod::kHorizontal},
                                                                  {"vertical", FillMethod::kVertical},
                                                                  {"radial", FillMethod::kRadial}};
};

// A picture drawn at its object's placement: a sprite tinted by a colour, `size` world units
// across (centred on the object), optionally filled only in part. An image with no sprite
// draws a plain rectangle of its colour (a cover).
class Image : public Component {
 public:
  static void Reflect(TypeBuilder<Image>& type);

  const Sprite* GetSprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite);
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  FillMethod GetFillMethod() const { return fill_method_; }
  void SetFillMethod(FillMethod method) { fill_method_ = method; }
  float FillAmount() const { return fill_amount_; }
  void SetFillAmount(float amount);
  // Horizontal fills grow from the left, vertical from the bottom, radial clockwise from the top,
  // unless reversed.
  bool FillReversed() const { return fill_reversed_; }
  // Size in world units (before the object's scale).
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Sets the size to the sprite's own: its pixel size at 108 pixels a unit.
  void SetNativeSize();
  // Whether presses stop at this image (only buttons use this; plain images let them through).
  bool RaycastTarget() const { return raycast_target_; }

 protected:
  void OnCreate() override;

 private:
  const Sprite* sprite_ = nullptr;
  Color color_;
  FillMethod fill_method_ = FillMethod::kNone;
  float fill_amount_ = 1;
  bool fill_reversed_ = false;
  Vec2 size_{0, 0};
  bool native_size_ = true;  // scene files size an image from its sprite unless given a size
  bool raycast_target_ = true;
};

}  // namespace engine
