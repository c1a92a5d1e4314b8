#include "platform/assets/assets.h"

namespace engine {
std::unique_ptr<Assets> Assets::Load(const std::string& folder) {
  auto assets = std::make_unique<Assets>();
  assets->folder_ = folder;
  return assets;
}
const Sprite* Assets::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}
const SoundAsset* Assets::FindSound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}
void Assets::AddSprite(Sprite sprite) { sprites_[sprite.name] = std::move(sprite); }
void Assets::AddSound(SoundAsset sound) { sounds_[sound.name] = std::move(sound); }
}  // namespace engine
