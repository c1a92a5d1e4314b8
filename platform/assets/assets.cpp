/*
 * Builds a catalogue of sprites and sounds, keyed by name, from an asset folder and optionally
 * from one it borrows. Load reads the borrowed folder first and its own second, and since
 * AddSprite and AddSound overwrite by name, the folder's own files win. A file that fails is noted
 * in problems_ and loading goes on, so a returned catalogue may be incomplete and Problems()
 * tells. Variants are expanded after the plain SVG files, so that name clashes can be found.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/asset_file.h"
#include "platform/assets/json_file.h"
#include "platform/assets/picture_file.h"
#include "platform/assets/svg_root.h"
#include "platform/assets/variant_families.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The files of `folder` (not its subfolders) ending in `extension`, sorted, so that problems
// come in the same order on every machine. A pipe, a device or a dangling link is listed too,
// so that reading it says what it is instead of its name going missing.
std::vector<fs::path> FilesOf(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error_code a missing folder gives an empty list instead of an exception, so an asset
  // folder may lack art or sounds.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code type_ec;
    if (!entry.is_directory(type_ec) && entry.path().extension() == extension) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

std::unique_ptr<Assets> Assets::Load(const std::string& folder) {
  auto assets = std::make_unique<Assets>();
  assets->folder_ = folder;
  assets->prefab_folders_.push_back(folder + "/prefabs");
  if (!fs::is_directory(folder)) {
    assets->problems_.push_back(folder + ": no such asset folder");
    return assets;
  }
  // A folder of test or work-in-progress scenes may borrow the art and sounds of another
  // folder (the game's) instead of copying them: {"art_and_sounds_from": "../../assets"}.
  const std::string settings = folder + "/assets.json";
  if (fs::exists(settings)) {
    std::string error;
    std::optional<nlohmann::json> json = ReadJsonFile(settings, folder, error);
    if (!json) {
      assets->problems_.push_back(settings + ": " + error);
    } else if (json->is_object() && json->size() == 1 && json->contains("art_and_sounds_from") &&
               (*json)["art_and_sounds_from"].is_string()) {
      // Folder "tests/scenes" with the value "../../assets" gives "tests/scenes/../../assets"; an
      // absolute value replaces the folder altogether.
      const std::string base =
          (fs::path(folder) / (*json)["art_and_sounds_from"].get<std::string>()).string();
      if (!fs::is_directory(base)) {
        assets->problems_.push_back(settings + ": no such asset folder " + base);
      } else {
        // The borrowed folder's own assets.json is not read, so borrowing goes one level deep and
        // cannot loop.
        assets->LoadArtAndSounds(base);
        assets->prefab_folders_.push_back(base + "/prefabs");
      }
    } else {
      assets->problems_.push_back(settings + ": should be {\"art_and_sounds_from\": \"FOLDER\"}");
    }
  }
  assets->LoadArtAndSounds(folder);
  return assets;
}

void Assets::LoadArtAndSounds(const std::string& folder) {
  std::vector<std::string>& problems = problems_;
  const std::string art = folder + "/art";
  for (const fs::path& file : FilesOf(art, ".svg")) {
    std::string error;
    std::optional<std::string> svg = ReadAssetFile(file.string(), art, error);
    // `error` holds the message of whichever step failed, reading the file or finding its size.
    std::optional<SvgSize> size = svg ? ReadSvgSize(*svg, error) : std::nullopt;
    if (!size) {
      problems.push_back(file.string() + ": " + error);
      // Filed under the name a scene would use, so that SpriteProblem can explain why the sprite
      // is missing.
      sprite_problems_[file.stem().string()] = problems.back();
      continue;
    }
    AddSprite({file.stem().string(), size->width, size->height, std::move(*svg), file.string()});
  }

  const std::string variants = art + "/variants.json";
  if (fs::exists(variants)) {
    for (Sprite& sprite : ExpandVariantFamilies(variants, art, problems)) {
      // A name already taken by a sprite of this same art folder is a problem, but one from the
      // borrowed folder is simply replaced. The two are told apart by whether the source path
      // starts with `art`.
      if (const Sprite* clash = FindSprite(sprite.name);
          clash && clash->source.rfind(art, 0) == 0) {
        problems.push_back(variants + ": variant \"" + sprite.name + "\" has the name of " +
                           clash->source);
        continue;
      }
      AddSprite(std::move(sprite));
    }
  }

  const std::string sounds = folder + "/sounds";
  for (const fs::path& file : FilesOf(sounds, ".json")) {
    std::string error;
    std::optional<nlohmann::json> description = ReadJsonFile(file.string(), sounds, error);
    if (!description) {
      problems.push_back(file.string() + ": " + error);
      sound_problems_[file.stem().string()] = problems.back();
      continue;
    }
    AddSound({file.stem().string(), std::move(*description), file.string()});
  }
}

// The pointer is into a map node, so it survives later additions; adding the same name again
// changes the sprite it points to.
const Sprite* Assets::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

const SoundAsset* Assets::FindSound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

const std::string* Assets::SpriteProblem(const std::string& name) const {
  auto it = sprite_problems_.find(name);
  return it == sprite_problems_.end() ? nullptr : &it->second;
}

const std::string* Assets::SoundProblem(const std::string& name) const {
  auto it = sound_problems_.find(name);
  return it == sound_problems_.end() ? nullptr : &it->second;
}

void Assets::AddSprite(Sprite sprite) { sprites_[sprite.name] = std::move(sprite); }
const Sprite* Assets::PictureFromFile(const std::string& path, std::string* error) {
  // A hit returns the picture as first read, even if the file has changed since, and leaves
  // `error` untouched. Failures are not kept, so the next call tries the file again.
  if (auto it = pictures_.find(path); it != pictures_.end()) return &it->second;
  std::optional<Sprite> picture = SpriteFromPngFile(path, error);
  if (!picture) return nullptr;
  return &pictures_.emplace(path, std::move(*picture)).first->second;
}

void Assets::AddSound(SoundAsset sound) { sounds_[sound.name] = std::move(sound); }

}  // namespace engine
