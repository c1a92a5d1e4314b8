#pragma once

#include <vector>

#include "platform/assets/assets.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/ui/fill_geometry.h"
#include "platform/ui/fill_method.h"

namespace engine {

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
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // Horizontal fills grow from the left, vertical from the bottom, radial clockwise from the top,
  // unless reversed.
  bool FillReversed() const { return fill_reversed_; }
  void SetFillReversed(bool reversed) { fill_reversed_ = reversed; }
  // Size in world units (before the object's scale).
  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  // Sets the size to the sprite's own: its pixel size at 108 pixels a unit. No sprite, no change.
  void SetNativeSize();
  // A sprite's own size in world units.
  static Vec2 NativeSizeOf(const Sprite& sprite);
  // Whether presses stop at this image (only buttons use this; plain images let them through).
  bool RaycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }

  // The image's rectangle in its object's local space, centred on the object.
  FillRect LocalRect() const;
  // The visible triangles in local space, as the fill leaves them (see BuildFillTriangles).
  void BuildTriangles(std::vector<FillVertex>& out) const;

 protected:
  void OnCreate() override;

 private:
  // What the scene file's "size" and "native_size" set: a given size keeps the image from
  // taking its sprite's, unless "native_size" says otherwise.
  void SetSizeField(Vec2 size);
  void SetNativeSizeField(bool native);
  bool NativeSizeField() const { return native_size_; }

  const Sprite* sprite_ = nullptr;
  Color color_;
  FillMethod fill_method_ = FillMethod::kNone;
  float fill_amount_ = 1;
  bool fill_reversed_ = false;
  Vec2 size_{0, 0};
  bool native_size_ = true;  // scene files size an image from its sprite unless given a size
  bool native_size_given_ = false;
  bool raycast_target_ = true;
};

}  // namespace engine
