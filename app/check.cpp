#include "app/check.h"

#include <set>

#include "app/catalogue_check.h"
#include "platform/assets/assets.h"
#include "platform/audio/synth.h"
#include "platform/core/world.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/text.h"

namespace cakeparty {
namespace {

// Every text is laid out and drawn each frame, and past the window's cache of 96 lines some are
// rasterised again each frame. The game's scenes hold 7 at most, their prefabs' included.
constexpr std::size_t kMaxTexts = 96;

std::size_t TextCount(const engine::World& world) {
  std::size_t count = 0;
  world.ForEachObject([&](const engine::Object& object) {
    if (object.GetComponent<engine::Text>()) ++count;
  });
  return count;
}

}  // namespace

std::vector<std::string> CheckAssets(engine::TypeRegistry& types, const engine::Assets& assets) {
  std::vector<std::string> problems = assets.Problems();
  auto add = [&](const std::vector<std::string>& more) {
    problems.insert(problems.end(), more.begin(), more.end());
  };

  engine::World scratch(types);
  engine::SceneManager scenes(scratch, assets);
  const std::string folder = assets.Folder() + "/scenes";
  const std::vector<std::string> list_problems = scenes.LoadSceneList(folder);
  add(list_problems);
  // The game starts in the list's first scene: with none it has nothing to show.
  if (list_problems.empty() && scenes.SceneList().empty()) {
    problems.push_back(folder + "/scenes.json: lists no scene; the game starts in the first one");
  }
  // Counts such as the number of cakes are defined in one scene and needed in others, so they
  // are compared once every scene has been read.
  std::vector<engine::CountUse> counts;
  std::set<std::string> text_ids = CodeCatalogueKeys();
  for (const engine::SceneEntry& entry : scenes.SceneList()) {
    // The list has said what is wrong with the file; reading it could hang on a pipe.
    if (!entry.file_ok) continue;
    engine::World built(types);
    engine::SceneBuildResult result =
        engine::BuildSceneFile(built, assets, folder, entry.file, /*run_lifecycle=*/false);
    add(result.problems);
    if (std::size_t texts = TextCount(built); texts > kMaxTexts) {
      problems.push_back(folder + "/" + entry.file + ": the scene holds " + std::to_string(texts) +
                         " texts; a scene may hold " + std::to_string(kMaxTexts) + " at most");
    }
    counts.insert(counts.end(), result.counts.begin(), result.counts.end());
    CollectTextIds(built, text_ids);
  }
  add(CheckCatalogues(assets.Folder() + "/locale", text_ids));
  engine::CountTable defined;
  add(engine::CheckCounts(counts, defined));
  for (const auto& [name, sound] : assets.Sounds()) {
    engine::audio::SynthResult result = engine::audio::Synthesize(sound.description);
    for (const std::string& e : result.errors) problems.push_back(sound.source + ": " + e);
  }
  return problems;
}

}  // namespace cakeparty
