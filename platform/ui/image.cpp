#include "platform/ui/image.h"

namespace engine {
void Image::Reflect(TypeBuilder<Image>&) {}
void Image::SetSprite(const Sprite* sprite) { sprite_ = sprite; }
void Image::SetFillAmount(float amount) { fill_amount_ = amount; }
void Image::SetNativeSize() {}
void Image::OnCreate() {}
}  // namespace engine
