#include "platform/assets/assets.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/json_file.h"
#include "platform/assets/svg_root.h"
#include "platform/assets/variant_families.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The regular files of `folder` (not its subfolders) ending in `extension`, sorted, so that
// problems come in the same order on every machine.
std::vector<fs::path> FilesOf(const std::string& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec) && entry.path().extension() == extension) {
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
  std::vector<std::string>& problems = assets->problems_;
  if (!fs::is_directory(folder)) {
    problems.push_back(folder + ": no such asset folder");
    return assets;
  }

  const std::string art = folder + "/art";
  for (const fs::path& file : FilesOf(art, ".svg")) {
    std::optional<std::string> svg = ReadTextFile(file.string());
    std::string error = "cannot read the file";
    std::optional<SvgSize> size = svg ? ReadSvgSize(*svg, error) : std::nullopt;
    if (!size) {
      problems.push_back(file.string() + ": " + error);
      continue;
    }
    assets->AddSprite(
        {file.stem().string(), size->width, size->height, std::move(*svg), file.string()});
  }

  const std::string variants = art + "/variants.json";
  if (fs::exists(variants)) {
    for (Sprite& sprite : ExpandVariantFamilies(variants, art, problems)) {
      if (const Sprite* clash = assets->FindSprite(sprite.name)) {
        problems.push_back(variants + ": variant \"" + sprite.name + "\" has the name of " +
                           clash->source);
        continue;
      }
      assets->AddSprite(std::move(sprite));
    }
  }

  for (const fs::path& file : FilesOf(folder + "/sounds", ".json")) {
    std::string error;
    std::optional<nlohmann::json> description = ReadJsonFile(file.string(), error);
    if (!description) {
      problems.push_back(file.string() + ": " + error);
      continue;
    }
    assets->AddSound({file.stem().string(), std::move(*description), file.string()});
  }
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
