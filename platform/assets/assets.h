#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// A sprite: an SVG picture, drawn at its native size of width_px x height_px at 108 pixels a
// world unit. Variants of a colour template carry their substituted SVG text like any other.
struct Sprite {
  std::string name;
  float width_px = 0;
  float height_px = 0;
  std::string svg;     // the SVG document to rasterise
  std::string source;  // the file it came from, for messages
};

// A sound: a synthesiser description, turned into samples when first played.
// NOLINTNEXTLINE(bugprone-exception-escape): nlohmann::json's noexcept move asserts its invariant
struct SoundAsset {
  std::string name;
  nlohmann::json description;
  std::string source;
};

// Every sprite and sound of an asset folder, found by name.
//   art/*.svg                one sprite per file, named after the file
//   art/variants.json        colour-variant families: one template SVG, one sprite per variant
//   sounds/*.json            one sound per file, named after the file
//   prefabs/*.json           object trees that scenes place by name (the scene loader reads them)
//   assets.json              optional: {"art_and_sounds_from": "FOLDER"} loads that folder's
//                            art and sounds first, and looks there for prefabs the folder
//                            lacks (a folder of test scenes borrows the game's)
class Assets {
 public:
  // Reads the folder's catalogue. Problems (an SVG without a size, a variant missing a slot,
  // a sound file that is not JSON) are collected, each naming its file; see Problems().
  static std::unique_ptr<Assets> Load(const std::string& folder);
  // An empty catalogue that tests fill by hand.
  Assets() = default;

  const std::string& Folder() const { return folder_; }
  const Sprite* FindSprite(const std::string& name) const;
  const SoundAsset* FindSound(const std::string& name) const;
  void AddSprite(Sprite sprite);
  // A picture the game wrote at run time (a PNG file anywhere, such as its data folder), read
  // once and kept for the run at a stable address; null, with `error`, if it cannot be read.
  // Such pictures are not among Sprites(): the checker and the prefetcher know only the art.
  const Sprite* PictureFromFile(const std::string& path, std::string* error = nullptr);
  void AddSound(SoundAsset sound);
  const std::map<std::string, Sprite>& Sprites() const { return sprites_; }
  const std::map<std::string, SoundAsset>& Sounds() const { return sounds_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  // Why the file of a sprite or sound of that name could not be read (its problem line), for
  // a scene that names it; null if there is no such file, or none went wrong.
  const std::string* SpriteProblem(const std::string& name) const;
  const std::string* SoundProblem(const std::string& name) const;
  // Where prefab files are looked for, in order: the folder's own prefabs/, then the borrowed
  // folder's.
  const std::vector<std::string>& PrefabFolders() const { return prefab_folders_; }

 private:
  void LoadArtAndSounds(const std::string& folder);

  std::string folder_;
  std::map<std::string, Sprite> sprites_;
  std::map<std::string, Sprite> pictures_;  // by path
  std::map<std::string, SoundAsset> sounds_;
  std::vector<std::string> problems_;
  std::map<std::string, std::string> sprite_problems_;
  std::map<std::string, std::string> sound_problems_;
  std::vector<std::string> prefab_folders_;
};

// Scene-file scale: sprites' pixel sizes become world units at this many pixels a unit.
constexpr float kPixelsPerUnit = 108.0f;

}  // namespace engine
